import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

export default defineConfig({
  plugins: [react()],
  test: {
    root: '.',
    include: ['React/**/*.test.{ts,tsx}', 'shell/src/bridge/**/*.test.{ts,js}'],
    exclude: ['React/dist/**', 'node_modules/**'],
    environment: 'jsdom',
    setupFiles: ['React/test/setup.ts'],
    restoreMocks: true,
    // The suites share the machine with builds and browsers: allow slow real-engine tests.
    testTimeout: 20000,
    hookTimeout: 20000,
  },
});

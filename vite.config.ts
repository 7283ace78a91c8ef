import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';

// The shell embeds React/dist and serves it from its own scheme; relative asset paths
// keep the page working from any origin (the window's scheme and the dev host alike).
export default defineConfig({
  root: 'React',
  base: './',
  plugins: [react(), tailwindcss()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    sourcemap: false,
    // scripts/bench-bundle reads what the first screen loads from the manifest.
    manifest: true,
  },
});

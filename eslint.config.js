// Lint of the web application and its whole-program tests: TypeScript's recommended rules, the
// rules of hooks, and the layers of React/ (each imports only the layers below it).
import tseslint from 'typescript-eslint';
import reactHooks from 'eslint-plugin-react-hooks';
import { importX } from 'eslint-plugin-import-x';
import { createTypeScriptImportResolver } from 'eslint-import-resolver-typescript';

// From the ground up; a layer may import itself and every layer before it.
const GROUND = ['base'];
const RECORDS = [...GROUND, 'storage', 'i18n'];
const CORE = [...RECORDS, 'core'];
const SERVICES = [...CORE, 'printing'];
const AREAS = ['sales', 'catalogue', 'operations', 'reports', 'settings', 'cloud'];

const zone = (layer, allowed) => ({
  target: `./React/${layer}`,
  from: './React',
  except: [...new Set([...allowed, layer])].map((name) => `./${name}`),
  message: `${layer}/ imports only ${[...new Set([...allowed, layer])].join(', ')}.`,
});

const layerZones = (extra) => [
  zone('base', [...extra]),
  zone('storage', [...GROUND, 'storage', ...extra]),
  zone('i18n', [...GROUND, 'i18n', ...extra]),
  zone('core', [...CORE, ...extra]),
  zone('printing', [...SERVICES, ...extra]),
  ...AREAS.map((area) => zone(area, [...SERVICES, area, ...extra])),
];

const TEST_FILES = ['**/*.test.{ts,tsx}', '**/*.bench.ts', 'React/test/**', 'React/**/__fixtures__/**'];

export default tseslint.config(
  { linterOptions: { reportUnusedDisableDirectives: 'error' } },
  { ignores: ['React/dist/**', 'node_modules/**', 'build/**', 'shell/**'] },
  ...tseslint.configs.recommended,
  {
    files: ['React/**/*.{ts,tsx}', 'e2e/**/*.ts'],
    plugins: { 'import-x': importX },
    settings: {
      // Without these the cycle check reads no TypeScript module and finds nothing.
      'import-x/extensions': ['.ts', '.tsx', '.js'],
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx'] },
      'import-x/resolver-next': [createTypeScriptImportResolver({ project: './tsconfig.json' })],
    },
    rules: {
      'import-x/no-cycle': 'error',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none' }],
    },
  },
  {
    files: ['React/**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks },
    rules: { 'react-hooks/rules-of-hooks': 'error', 'react-hooks/exhaustive-deps': 'error' },
  },
  {
    files: ['React/**/*.{ts,tsx}'],
    ignores: TEST_FILES,
    rules: { 'import-x/no-restricted-paths': ['error', { zones: layerZones([]) }] },
  },
  {
    // Tests may use the shared test helpers beside the layers they check.
    files: TEST_FILES,
    ignores: ['React/test/**'],
    rules: { 'import-x/no-restricted-paths': ['error', { zones: layerZones(['test']) }] },
  },
);

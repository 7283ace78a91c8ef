// Shared test set-up: DOM matchers and a fresh IndexedDB per test file.
import '@testing-library/jest-dom/vitest';
import 'fake-indexeddb/auto';

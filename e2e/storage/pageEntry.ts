// Test entry for the whole-program storage scenarios: the page's storage module, built
// into one script and evaluated in the dev host's start page (the application's own
// entry does not reach storage yet).
import { ensureSqliteReady } from '../../React/storage/sqlitePreparation';
import { storage } from '../../React/storage/storage';

export const pageStorage = { storage, ensureSqliteReady };
export type PageStorage = typeof pageStorage;

(window as unknown as { __morvelStorage: PageStorage }).__morvelStorage = pageStorage;

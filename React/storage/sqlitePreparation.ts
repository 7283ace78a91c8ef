// Prepares the shell database once per page: schema, column upgrades, the one-time copy.
// Concurrent callers share one preparation.
import { waitForSqliteBridge } from './bridgeWait';
import { migrateIndexedDbToSqlite } from './migration';
import { applyPendingWrites } from './pendingWrites';
import { hasSqliteBridge } from './sqliteClient';
import { initSqliteSchema } from './sqliteSchema';

let preparation: Promise<void> | null = null;
let prepared: Promise<void> | null = null;

async function prepareSqlite(): Promise<'ready' | 'retry'> {
  const answer = await initSqliteSchema();
  if (!answer.success) throw new Error(answer.error || 'Failed to initialize SQLite schema');
  const migration = await migrateIndexedDbToSqlite();
  // After the copy: a change made while the shell database was unavailable replaces its older row.
  await applyPendingWrites();
  return migration === 'invalid' ? 'retry' : 'ready';
}

/**
 * Resolves once SQLite is ready, or at once without a bridge. A failed preparation stays
 * failed for the page's life (every routed operation then uses IndexedDB); an unvalidated
 * migration lets the next routed operation prepare again.
 */
export async function ensureSqliteReady(): Promise<void> {
  await waitForSqliteBridge();
  if (!hasSqliteBridge()) return;
  if (!preparation) {
    const run = prepareSqlite();
    const shared = run.then(() => undefined);
    preparation = shared;
    run.then(
      (outcome) => {
        if (outcome === 'retry' && preparation === shared) preparation = null;
        if (outcome === 'ready') prepared = shared;
      },
      () => undefined,
    );
  }
  await preparation;
}

/** True once this page's preparation has succeeded: a caller may skip awaiting it. */
export function isSqliteReady(): boolean {
  return prepared !== null && prepared === preparation && hasSqliteBridge();
}

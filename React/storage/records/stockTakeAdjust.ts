// Applying a finished stock take: every SKU's stock change, its ledger movement and the session's
// "adjusted" mark are written in one transaction, so a session is applied at most once and never
// half. Each movement records the change actually applied (stock stops at 0).
import { initDB } from '../indexedDb';
import { notePendingWrite } from '../pendingWrites';
import { buildInsert } from '../sqlBuilders';
import { batchExecSql, querySql, type BatchStatement } from '../sqliteClient';
import { ensureSqliteReady } from '../sqlitePreparation';
import { isSqliteRouted } from '../storeRouting';
import type { InventoryMovement, ProductSku, StockOpnameSession } from '../types';

export interface StockTakeChange {
  skuId: string;
  productId: string;
  productName: string;
  variantLabel: string;
  /** Counted minus the snapshot; added to the stock held now. */
  difference: number;
}

export interface AppliedStockChange {
  skuId: string;
  /** The change the stock really took (less than the difference when it stopped at 0). */
  qtyChange: number;
}

export type StockTakeAdjustResult = { status: 'applied'; applied: AppliedStockChange[] } | { status: 'already' };

export interface StockTakeAdjustMeta {
  createdBy: string;
  now: number;
  newId: () => string;
}

export const appliedChange = (stock: number, difference: number): number => Math.max(0, stock + difference) - stock;

const NOT_ADJUSTED = `NOT EXISTS (SELECT 1 FROM stock_opname_sessions WHERE id = ? AND status = 'adjusted')`;

async function sqliteUsable(): Promise<boolean> {
  try {
    await ensureSqliteReady();
    return true;
  } catch (error) {
    console.warn('[SQLite] stock take adjust: database unavailable, using IndexedDB:', error);
    return false;
  }
}

async function adjustOnSqlite(session: StockOpnameSession, changes: readonly StockTakeChange[], meta: StockTakeAdjustMeta): Promise<StockTakeAdjustResult> {
  const status = await querySql('SELECT status FROM stock_opname_sessions WHERE id = ?', [session.id]);
  if (!status.success) throw new Error(status.error || 'Could not read the stock take session');
  if (status.rows[0]?.status === 'adjusted') return { status: 'already' };

  const statements: BatchStatement[] = [];
  const movementIds = changes.map(() => meta.newId());
  changes.forEach((change, index) => {
    // The movement first: it reads the stock before the update and records what the update applies.
    statements.push({
      sql:
        'INSERT INTO inventory_movements (id, skuId, productId, productName, variantLabel, qtyChange, type, reference, createdAt, createdBy) ' +
        `SELECT ?, id, ?, ?, ?, MAX(0, COALESCE(stock, 0) + ?) - COALESCE(stock, 0), 'stock_opname', ?, ?, ? FROM product_skus ` +
        `WHERE id = ? AND MAX(0, COALESCE(stock, 0) + ?) - COALESCE(stock, 0) <> 0 AND ${NOT_ADJUSTED}`,
      params: [movementIds[index], change.productId, change.productName, change.variantLabel, change.difference, session.id, meta.now, meta.createdBy, change.skuId, change.difference, session.id],
    });
    statements.push({
      sql: `UPDATE product_skus SET stock = MAX(0, COALESCE(stock, 0) + ?), updatedAt = ? WHERE id = ? AND ${NOT_ADJUSTED}`,
      params: [change.difference, meta.now, change.skuId, session.id],
    });
  });
  // The mark is guarded too: a refused batch leaves the session as the first adjustment stored it.
  const adjusted = buildInsert('INSERT OR REPLACE', 'stock_opname_sessions', { ...session, status: 'adjusted', adjustedAt: meta.now });
  statements.push({ sql: `${adjusted.sql.replace(/ VALUES \((.*)\)$/, ' SELECT $1')} WHERE ${NOT_ADJUSTED}`, params: [...adjusted.params, session.id] });
  const answer = await batchExecSql(statements);
  if (!answer.success) throw new Error(answer.error || 'The stock take could not be applied');
  return { status: 'applied', applied: await movementsWritten(session.id, changes, movementIds) };
}

/**
 * The changes the batch really applied, read back from its movements: a batch the guard refused
 * (another adjustment marked the session first) wrote none, so it reports none.
 */
async function movementsWritten(sessionId: string, changes: readonly StockTakeChange[], movementIds: readonly string[]): Promise<AppliedStockChange[]> {
  const rows = await querySql('SELECT id, qtyChange FROM inventory_movements WHERE reference = ?', [sessionId]);
  if (!rows.success) throw new Error(rows.error || 'Could not read the stock movements');
  const written = new Map(rows.rows.map((row) => [String(row.id), Number(row.qtyChange) || 0]));
  const applied: AppliedStockChange[] = [];
  changes.forEach((change, index) => {
    const qtyChange = written.get(movementIds[index]);
    if (qtyChange !== undefined && qtyChange !== 0) applied.push({ skuId: change.skuId, qtyChange });
  });
  return applied;
}

async function adjustOnIndexedDb(session: StockOpnameSession, changes: readonly StockTakeChange[], meta: StockTakeAdjustMeta): Promise<StockTakeAdjustResult> {
  const db = await initDB();
  const transaction = db.transaction(['stockOpnameSessions', 'productSKUs', 'inventoryMovements'], 'readwrite');
  const sessions = transaction.objectStore('stockOpnameSessions');
  const skus = transaction.objectStore('productSKUs');
  const movements = transaction.objectStore('inventoryMovements');
  const applied: AppliedStockChange[] = [];
  let already = false;
  const done = new Promise<void>((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error ?? new Error('IndexedDB transaction failed'));
    transaction.onabort = () => (already ? resolve() : reject(transaction.error ?? new Error('IndexedDB transaction aborted')));
  });
  const check = sessions.get(session.id);
  check.onsuccess = () => {
    if ((check.result as StockOpnameSession | undefined)?.status === 'adjusted') {
      already = true;
      transaction.abort();
      return;
    }
    for (const change of changes) {
      const read = skus.get(change.skuId);
      read.onsuccess = () => {
        const sku = read.result as ProductSku | undefined;
        if (!sku) return;
        const stock = Number(sku.stock) || 0;
        const qtyChange = appliedChange(stock, change.difference);
        if (qtyChange === 0) return;
        skus.put({ ...sku, stock: stock + qtyChange, updatedAt: meta.now });
        const movement: InventoryMovement = {
          id: meta.newId(),
          skuId: change.skuId,
          productId: change.productId,
          productName: change.productName,
          variantLabel: change.variantLabel,
          qtyChange,
          type: 'stock_opname',
          reference: session.id,
          createdAt: meta.now,
          createdBy: meta.createdBy,
        };
        movements.put(movement);
        applied.push({ skuId: change.skuId, qtyChange });
      };
    }
    sessions.put({ ...session, status: 'adjusted', adjustedAt: meta.now });
  };
  await done;
  return already ? { status: 'already' } : { status: 'applied', applied };
}

let adjustments: Promise<unknown> = Promise.resolve();

/**
 * Applies the changes and marks the session adjusted, all or nothing. Answers "already" (and
 * writes nothing) when the stored session is adjusted; rejects when the transaction fails.
 */
export function applyStockTakeAdjustment(
  session: StockOpnameSession,
  changes: readonly StockTakeChange[],
  meta: StockTakeAdjustMeta,
): Promise<StockTakeAdjustResult> {
  // One adjustment at a time in this page: the next reads the session only after the one before
  // has marked it, so a second confirmation of the same session answers "already".
  const run = adjustments.then(() => adjustOnce(session, changes, meta));
  adjustments = run.catch(() => undefined);
  return run;
}

async function adjustOnce(session: StockOpnameSession, changes: readonly StockTakeChange[], meta: StockTakeAdjustMeta): Promise<StockTakeAdjustResult> {
  if (!isSqliteRouted('stockOpnameSessions')) return adjustOnIndexedDb(session, changes, meta);
  if (await sqliteUsable()) return adjustOnSqlite(session, changes, meta);
  // The shell database could not be prepared: the next page that prepares it applies what was written here.
  const movementIds: string[] = [];
  const newId = () => {
    const id = meta.newId();
    movementIds.push(id);
    return id;
  };
  const result = await adjustOnIndexedDb(session, changes, { ...meta, newId });
  if (result.status === 'applied') {
    for (const { skuId } of result.applied) notePendingWrite({ store: 'productSKUs', op: 'put', key: skuId });
    for (const id of movementIds) notePendingWrite({ store: 'inventoryMovements', op: 'put', key: id });
    notePendingWrite({ store: 'stockOpnameSessions', op: 'put', key: session.id });
  }
  return result;
}

// A completed sale written all-or-nothing: the stock of its SKUs, the sale itself, its
// customer's new balance and the removal of the open bill it came from. On the shell database
// it is one batch (one transaction, one commit, one call); on IndexedDB one transaction over
// the four stores. A failure leaves every record as it was.
import { idbPut, initDB } from '../indexedDb';
import { notePendingWrite } from '../pendingWrites';
import { buildInsert, quoteIdentifier } from '../sqlBuilders';
import { batchExecSql, querySql, type BatchStatement } from '../sqliteClient';
import { ensureSqliteReady, isSqliteReady } from '../sqlitePreparation';
import { isSqliteRouted, sqliteTableFor } from '../storeRouting';
import type { Customer, Draft, ProductSku } from '../types';
import { writeCustomer } from './customerRecords';
import { transactionDone } from './idbRecords';
import { flagDefaultOff } from './recordShape';
import { updateSKUStock } from './skuRecords';
import { writeTransaction, type TransactionInput } from './transactionRecords';

export interface StockDecrease {
  skuId: string;
  /** What the SKU's stock falls by; the stock never goes below 0. */
  quantity: number;
}

export interface SaleCompletion {
  transaction: TransactionInput;
  stock: readonly StockDecrease[];
  /** The selected customer with the sale's points and address applied. */
  customer?: Customer | null;
  /** The open bill the sale came from. */
  draftId?: string | null;
  /** The SKUs' new `updatedAt` (epoch ms). */
  updatedAt: number;
}

const STORES = ['productSKUs', 'transactions', 'customers', 'drafts'] as const;

/** One decrease per SKU: two lines of the same SKU lower it once by their sum. */
function summed(stock: readonly StockDecrease[]): StockDecrease[] {
  const bySku = new Map<string, number>();
  for (const { skuId, quantity } of stock) {
    if (Number.isFinite(quantity) && quantity !== 0) bySku.set(skuId, (bySku.get(skuId) ?? 0) + quantity);
  }
  return [...bySku].map(([skuId, quantity]) => ({ skuId, quantity }));
}

async function sqliteUsable(): Promise<boolean> {
  try {
    await ensureSqliteReady();
    return true;
  } catch (error) {
    console.warn('[SQLite] completeSale(transactions) failed, falling back to legacy:', error);
    return false;
  }
}

/** The batch: stock first, then the sale, the customer and the bill's removal. */
export function saleCompletionStatements(completion: SaleCompletion, stock: readonly StockDecrease[]): BatchStatement[] {
  const skus = sqliteTableFor('productSKUs');
  const statements: BatchStatement[] = stock.map(({ skuId, quantity }) => ({
    // Read and written inside the transaction: the stored stock, not the page's copy.
    sql: `UPDATE ${skus} SET ${quoteIdentifier('stock')} = MAX(0, COALESCE(${quoteIdentifier('stock')}, 0) - ?), ${quoteIdentifier('updatedAt')} = ? WHERE id = ?`,
    params: [quantity, completion.updatedAt, skuId],
  }));
  statements.push(buildInsert('INSERT OR REPLACE', sqliteTableFor('transactions'), writeTransaction(completion.transaction)));
  if (completion.customer) statements.push(buildInsert('INSERT OR REPLACE', sqliteTableFor('customers'), writeCustomer(completion.customer)));
  if (completion.draftId) statements.push({ sql: `DELETE FROM ${sqliteTableFor('drafts')} WHERE id = ?`, params: [completion.draftId] });
  return statements;
}

/** Removes the bill's IndexedDB copy in one transaction and gives back what it held. */
async function takeIdbDraft(id: string): Promise<Draft | undefined> {
  const db = await initDB();
  const transaction = db.transaction('drafts', 'readwrite');
  const done = transactionDone(transaction);
  const store = transaction.objectStore('drafts');
  const request = store.get(id);
  let held: Draft | undefined;
  request.onsuccess = () => {
    held = request.result as Draft | undefined;
    if (held !== undefined) store.delete(id);
  };
  await done;
  return held;
}

/**
 * SKUs that the shell database does not hold (their record lives only in IndexedDB after a
 * refused write) were not lowered by the batch; they are lowered where they live. Only runs
 * when the batch changed fewer rows than a fully stored shop would have.
 */
async function lowerStockOutsideSqlite(stock: readonly StockDecrease[]): Promise<void> {
  const placeholders = stock.map(() => '?').join(', ');
  const answer = await querySql(`SELECT id FROM ${sqliteTableFor('productSKUs')} WHERE id IN (${placeholders})`, stock.map((s) => s.skuId));
  if (!answer.success) {
    console.error('[Storage] completeSale: could not check which SKUs the shell database holds:', answer.error);
    return;
  }
  const held = new Set(answer.rows.map((row) => String(row.id)));
  for (const { skuId, quantity } of stock) {
    if (held.has(skuId)) continue;
    try {
      await updateSKUStock(skuId, -quantity);
    } catch (error) {
      console.error(`[Storage] completeSale: the stock of ${skuId} could not be lowered:`, error);
    }
  }
}

async function storeInSqlite(completion: SaleCompletion, stock: readonly StockDecrease[]): Promise<void> {
  // Deletions act on both databases. The IndexedDB copy goes first and comes back if the
  // batch fails, so a crash in between never leaves a paid bill that a reload lists again.
  const draftCopy = completion.draftId ? await takeIdbDraft(completion.draftId) : undefined;
  const answer = await batchExecSql(saleCompletionStatements(completion, stock));
  if (!answer.success) {
    if (draftCopy) {
      await idbPut('drafts', draftCopy).catch((error: unknown) => console.error('[Storage] completeSale: the open bill copy could not be put back:', error));
    }
    throw new Error(answer.error || 'SQLite completeSale failed');
  }
  // Each stock UPDATE and the sale and customer writes change one row when the record is there.
  const expected = stock.length + 1 + (completion.customer ? 1 : 0) + (completion.draftId ? 1 : 0);
  if (stock.length > 0 && answer.totalRowsAffected < expected) await lowerStockOutsideSqlite(stock);
}

function lowered(stored: ProductSku, quantity: number, updatedAt: number): ProductSku {
  const current = Number(stored.stock);
  const stock = Math.max(0, (Number.isFinite(current) ? current : 0) - quantity);
  return { ...stored, isUnlimited: flagDefaultOff(stored.isUnlimited), stock, updatedAt };
}

async function storeInIndexedDb(completion: SaleCompletion, stock: readonly StockDecrease[]): Promise<void> {
  const db = await initDB();
  const transaction = db.transaction([...STORES], 'readwrite');
  const done = transactionDone(transaction);
  let failure: unknown;
  const abort = (error: unknown) => {
    failure ??= error;
    try {
      transaction.abort();
    } catch {
      // Already finished: its own error is what `done` reports.
    }
  };
  try {
    const skus = transaction.objectStore('productSKUs');
    for (const { skuId, quantity } of stock) {
      const request = skus.get(skuId);
      request.onsuccess = () => {
        const stored = request.result as ProductSku | undefined;
        if (stored === undefined) return;
        try {
          skus.put(lowered(stored, quantity, completion.updatedAt));
        } catch (error) {
          abort(error);
        }
      };
    }
    transaction.objectStore('transactions').put(writeTransaction(completion.transaction));
    if (completion.customer) transaction.objectStore('customers').put(writeCustomer(completion.customer));
    if (completion.draftId) transaction.objectStore('drafts').delete(completion.draftId);
  } catch (error) {
    abort(error);
  }
  try {
    await done;
  } catch (error) {
    throw failure ?? error;
  }
}

/**
 * Stores the sale with all its changes, or nothing (and rejects). Once the shell database is
 * prepared nothing is awaited before the batch goes out, so the shell works on it while the
 * page renders the payment's first state changes.
 */
export async function storeSaleCompletion(completion: SaleCompletion): Promise<void> {
  const stock = summed(completion.stock);
  if (!isSqliteRouted('transactions')) return storeInIndexedDb(completion, stock);
  if (isSqliteReady() || (await sqliteUsable())) return storeInSqlite(completion, stock);
  await storeInIndexedDb(completion, stock);
  noteForShellDatabase(completion, stock);
}

/** The shell database could not be prepared: the next page that prepares it applies the sale's changes there. */
function noteForShellDatabase(completion: SaleCompletion, stock: readonly StockDecrease[]): void {
  for (const { skuId } of stock) notePendingWrite({ store: 'productSKUs', op: 'put', key: skuId });
  notePendingWrite({ store: 'transactions', op: 'put', key: completion.transaction.id });
  if (completion.customer) notePendingWrite({ store: 'customers', op: 'put', key: completion.customer.id });
  if (completion.draftId) notePendingWrite({ store: 'drafts', op: 'remove', key: completion.draftId });
}

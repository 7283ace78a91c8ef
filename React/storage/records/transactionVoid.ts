// Voiding a stored sale: its void mark, the stock its lines took and the loyalty points it moved
// are written in one transaction, and only while the stored sale is not voided yet, so a retry,
// a second press or a reload can never give the stock back twice.
import { initDB } from '../indexedDb';
import { buildInsert } from '../sqlBuilders';
import { batchExecSql, querySql, type BatchStatement } from '../sqliteClient';
import { ensureSqliteReady } from '../sqlitePreparation';
import { isSqliteRouted } from '../storeRouting';
import type { Customer, ProductSku, Transaction } from '../types';
import { readTransaction, writeTransaction } from './transactionRecords';

export interface StockReturn {
  skuId: string;
  /** Units given back; stock never goes below 0. */
  quantity: number;
}

export interface PointsReturn {
  customerId: string;
  /** Added to the customer's points (the redeemed points less the earned ones); never below 0. */
  delta: number;
}

export interface SaleVoid {
  /** The sale with its void fields set, as it is to be stored. */
  voided: Transaction;
  stock: readonly StockReturn[];
  points: PointsReturn | null;
  now: number;
}

/** "already": the stored sale was voided before; nothing was written. */
export type SaleVoidResult = { status: 'voided' } | { status: 'already'; stored: Transaction | null };

const NOT_VOIDED = 'NOT EXISTS (SELECT 1 FROM transactions WHERE id = ? AND isVoided = 1)';

async function sqliteUsable(): Promise<boolean> {
  try {
    await ensureSqliteReady();
    return true;
  } catch (error) {
    console.warn('[SQLite] void: database unavailable, using IndexedDB:', error);
    return false;
  }
}

async function voidOnSqlite(request: SaleVoid): Promise<SaleVoidResult> {
  const id = request.voided.id;
  const current = await querySql('SELECT * FROM transactions WHERE id = ?', [id]);
  if (!current.success) throw new Error(current.error || 'Could not read the sale');
  const row = current.rows[0];
  if (row && Number(row.isVoided) === 1) return { status: 'already', stored: readTransaction(row) };

  const statements: BatchStatement[] = [];
  for (const line of request.stock) {
    statements.push({
      sql: `UPDATE product_skus SET stock = MAX(0, COALESCE(stock, 0) + ?), updatedAt = ? WHERE id = ? AND COALESCE(isUnlimited, 0) = 0 AND ${NOT_VOIDED}`,
      params: [line.quantity, request.now, line.skuId, id],
    });
  }
  if (request.points && request.points.delta !== 0) {
    statements.push({
      sql: `UPDATE customers SET points = MAX(0, COALESCE(points, 0) + ?) WHERE id = ? AND ${NOT_VOIDED}`,
      params: [request.points.delta, request.points.customerId, id],
    });
  }
  // The mark last: its guard still sees the sale unvoided, so all of it applies or none.
  const mark = buildInsert('INSERT OR REPLACE', 'transactions', writeTransaction(request.voided, request.now));
  const selected = mark.sql.replace(/ VALUES \((.*)\)$/, ` SELECT $1 WHERE ${NOT_VOIDED}`);
  statements.push({ sql: selected, params: [...mark.params, id] });

  const answer = await batchExecSql(statements);
  if (!answer.success) throw new Error(answer.error || 'The void could not be stored');
  // Nothing changed: a void that ran between the read and the batch came first.
  if (answer.totalRowsAffected === 0) return { status: 'already', stored: null };
  return { status: 'voided' };
}

async function voidOnIndexedDb(request: SaleVoid): Promise<SaleVoidResult> {
  const db = await initDB();
  const transaction = db.transaction(['transactions', 'productSKUs', 'customers'], 'readwrite');
  const sales = transaction.objectStore('transactions');
  const skus = transaction.objectStore('productSKUs');
  const customers = transaction.objectStore('customers');
  let already: Transaction | null = null;
  const done = new Promise<void>((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error ?? new Error('IndexedDB transaction failed'));
    transaction.onabort = () => (already ? resolve() : reject(transaction.error ?? new Error('IndexedDB transaction aborted')));
  });
  const check = sales.get(request.voided.id);
  check.onsuccess = () => {
    const stored = check.result as Record<string, unknown> | undefined;
    if (stored && Boolean(stored.isVoided)) {
      already = readTransaction(stored);
      transaction.abort();
      return;
    }
    for (const line of request.stock) {
      const read = skus.get(line.skuId);
      read.onsuccess = () => {
        const sku = read.result as ProductSku | undefined;
        if (!sku || Boolean(sku.isUnlimited)) return;
        const stock = Number(sku.stock);
        skus.put({ ...sku, stock: Math.max(0, (Number.isFinite(stock) ? stock : 0) + line.quantity), updatedAt: request.now });
      };
    }
    const points = request.points;
    if (points && points.delta !== 0) {
      const read = customers.get(points.customerId);
      read.onsuccess = () => {
        const customer = read.result as Customer | undefined;
        if (!customer) return;
        const held = Number(customer.points);
        customers.put({ ...customer, points: Math.max(0, (Number.isFinite(held) ? held : 0) + points.delta) });
      };
    }
    sales.put(writeTransaction(request.voided, request.now));
  };
  await done;
  return already ? { status: 'already', stored: already } : { status: 'voided' };
}

/** Stores the void with its stock and points, all or nothing; rejects when the write fails. */
export async function applySaleVoid(request: SaleVoid): Promise<SaleVoidResult> {
  if (isSqliteRouted('transactions') && (await sqliteUsable())) return voidOnSqlite(request);
  return voidOnIndexedDb(request);
}

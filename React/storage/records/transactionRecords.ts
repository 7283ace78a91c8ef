// Completed sales. Every transaction is written with exactly the 50 fields that are the
// columns of its SQLite table, and read back into the same form from either database.
import { getDeliveryFee } from '../../base/deliveryFee';
import { getAll, put } from '../genericOps';
import type { CartLine, SplitPayment, Transaction } from '../types';
import { isNumber, newestFirst, withoutNulls } from './recordShape';

/** The 50 stored fields, in column order. */
export const TRANSACTION_FIELDS = [
  'id', 'orderNumber', 'timestamp', 'items', 'total', 'tax', 'serviceCharge', 'discount',
  'paymentMethod', 'payments', 'paymentReference', 'customerId', 'customerName', 'customerPhone',
  'customerEmail', 'tenderedAmount', 'change', 'processedBy', 'status', 'isVoided', 'voidReason',
  'voidedAt', 'voidedBy', 'pointsEarned', 'pointsRedeemed', 'pointsDiscount', 'adjustmentTotal',
  'note', 'source', 'onlineOrderRef', 'onlineDeliveryMode', 'deliveryFee', 'onlineCustomerAddress',
  'onlineCustomerLat', 'onlineCustomerLng', 'onlineLocationLabel', 'onlineCustomerNote',
  'onlineIdentifierType', 'onlineIdentifierValue', 'deliveryDispatchMethod', 'deliveryDriverName',
  'deliveryDriverPhone', 'deliveryDispatchedAt', 'deliveryDispatchBy', 'orderType', 'orderSourceId',
  'orderSourceName', 'tableNumber', 'queueNumber', 'createdAt',
] as const;

export type TransactionField = (typeof TRANSACTION_FIELDS)[number];

/** Fields copied as they are given. */
const COPIED_FIELDS = [
  'id', 'orderNumber', 'timestamp', 'total', 'tax', 'discount', 'paymentMethod', 'paymentReference',
  'customerId', 'customerName', 'customerPhone', 'customerEmail', 'tenderedAmount', 'change',
  'processedBy', 'onlineOrderRef', 'onlineDeliveryMode', 'onlineCustomerAddress', 'onlineCustomerLat',
  'onlineCustomerLng', 'onlineLocationLabel', 'onlineCustomerNote', 'onlineIdentifierType',
  'onlineIdentifierValue', 'deliveryDispatchMethod', 'deliveryDriverName', 'deliveryDriverPhone',
  'deliveryDispatchedAt', 'deliveryDispatchBy', 'orderType', 'tableNumber', 'queueNumber',
] as const satisfies readonly TransactionField[];

/** A sale as the caller holds it: the stored fields plus whatever else the cart carried. */
export type TransactionInput = Partial<Transaction> &
  Pick<Transaction, 'id'> & { onlineOrderContext?: { deliveryFee?: unknown; delivery_fee?: unknown } | null };

type StoredTransaction = Partial<Record<TransactionField, unknown>>;

const zeroIfMissing = (value: unknown): unknown => value || 0;
const textOrEmpty = (value: unknown): unknown => value || '';

/** The stored form: the 50 fields, lines and payments as JSON text. */
export function writeTransaction(transaction: TransactionInput, now = Date.now()): StoredTransaction {
  const given = transaction as Record<string, unknown>;
  const stored: StoredTransaction = {};
  for (const field of COPIED_FIELDS) {
    if (given[field] !== undefined) stored[field] = given[field];
  }
  stored.items = JSON.stringify(Array.isArray(given.items) ? given.items : []);
  if (Array.isArray(given.payments)) stored.payments = JSON.stringify(given.payments);
  stored.serviceCharge = zeroIfMissing(given.serviceCharge);
  stored.pointsEarned = zeroIfMissing(given.pointsEarned);
  stored.pointsRedeemed = zeroIfMissing(given.pointsRedeemed);
  stored.pointsDiscount = zeroIfMissing(given.pointsDiscount);
  stored.adjustmentTotal = isNumber(given.adjustmentTotal) ? given.adjustmentTotal : 0;
  stored.source = given.source || 'local';
  stored.status = given.isVoided ? 'voided' : 'completed';
  stored.isVoided = given.isVoided ?? false;
  stored.voidReason = textOrEmpty(given.voidReason);
  stored.voidedBy = textOrEmpty(given.voidedBy);
  stored.note = textOrEmpty(given.note);
  stored.voidedAt = given.voidedAt ?? null;
  stored.deliveryFee = getDeliveryFee(given);
  if (given.orderSourceId) stored.orderSourceId = given.orderSourceId;
  if (given.orderSourceName) stored.orderSourceName = given.orderSourceName;
  stored.createdAt = given.createdAt ?? now;
  return stored;
}

export function saveTransaction(transaction: TransactionInput): Promise<void> {
  return put('transactions', writeTransaction(transaction));
}

function readItems(id: unknown, value: unknown): CartLine[] {
  if (Array.isArray(value)) return value as CartLine[];
  if (typeof value !== 'string') return [];
  try {
    const parsed: unknown = JSON.parse(value);
    return Array.isArray(parsed) ? (parsed as CartLine[]) : [];
  } catch {
    console.warn(`Failed to parse transaction items for ${String(id)}:`, value);
    return [];
  }
}

function readPayments(id: unknown, value: unknown): SplitPayment[] | undefined {
  if (Array.isArray(value)) return value.length > 0 ? (value as SplitPayment[]) : undefined;
  if (typeof value !== 'string' || value.trim() === '') return undefined;
  try {
    const parsed: unknown = JSON.parse(value);
    return Array.isArray(parsed) && parsed.length > 0 ? (parsed as SplitPayment[]) : undefined;
  } catch {
    console.warn(`Failed to parse transaction payments for ${String(id)}:`, value);
    return undefined;
  }
}

/** The application's form of a stored transaction (the same from either database). */
export function readTransaction(stored: Record<string, unknown>): Transaction {
  const record: Record<string, unknown> = {};
  for (const field of TRANSACTION_FIELDS) {
    if (stored[field] !== undefined) record[field] = stored[field];
  }
  const tx = withoutNulls(record);
  tx.items = readItems(stored.id, stored.items);
  const payments = readPayments(stored.id, stored.payments);
  if (payments) tx.payments = payments;
  else delete tx.payments;
  for (const field of ['serviceCharge', 'pointsEarned', 'pointsRedeemed', 'pointsDiscount'] as const) {
    tx[field] = stored[field] ?? 0;
  }
  if (!isNumber(stored.adjustmentTotal)) delete tx.adjustmentTotal;
  for (const field of ['source', 'orderType', 'orderSourceId', 'orderSourceName', 'tableNumber'] as const) {
    if (stored[field] === '' || stored[field] == null) delete tx[field];
  }
  // A table number is a name; SQLite gives a TEXT column's value back as text, so IndexedDB does too.
  if (typeof tx.tableNumber === 'number') tx.tableNumber = String(tx.tableNumber);
  tx.status = stored.status || 'completed';
  // A voided sale reads 1 from SQLite; both databases give the boolean.
  tx.isVoided = Boolean(stored.isVoided);
  tx.voidReason = stored.voidReason ?? '';
  tx.voidedBy = stored.voidedBy ?? '';
  tx.note = stored.note ?? '';
  tx.voidedAt = stored.voidedAt ?? null;
  if (!isNumber(stored.queueNumber)) delete tx.queueNumber;
  tx.createdAt = stored.createdAt ?? stored.timestamp;
  if (tx.createdAt === undefined || tx.createdAt === null) delete tx.createdAt;
  return tx as unknown as Transaction;
}

/** Every sale, newest timestamp first. */
export async function getTransactions(): Promise<Transaction[]> {
  const stored = await getAll<Record<string, unknown>>('transactions');
  return newestFirst(stored, 'timestamp').map(readTransaction);
}

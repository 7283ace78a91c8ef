// Completed sales. Every transaction is written with exactly the 50 fields that are the
// columns of its SQLite table, and read back into the same form from either database.
import { getDeliveryFee } from '../../base/deliveryFee';
import { getAll, put } from '../genericOps';
import type { CartLine, SplitPayment, Transaction } from '../types';
import { isNumber, newestFirst } from './recordShape';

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

/** Fields left out when they hold an empty text (or nothing). */
const DROPPED_WHEN_EMPTY = new Set<string>(['source', 'orderType', 'orderSourceId', 'orderSourceName']);

/**
 * The value a present stored field (neither null nor missing) reads as, or undefined when the
 * field is left out. Each field is set once, in column order, so a sale read from 100,000 rows
 * builds its record without copies or deletions.
 */
function readPresentField(field: TransactionField, value: unknown, stored: Record<string, unknown>): unknown {
  switch (field) {
    case 'items':
      return readItems(stored.id, value);
    case 'payments':
      return readPayments(stored.id, value);
    case 'adjustmentTotal':
    case 'queueNumber':
      return isNumber(value) ? value : undefined;
    case 'status':
      return value || 'completed';
    // A voided sale reads 1 from SQLite; both databases give the boolean.
    case 'isVoided':
      return Boolean(value);
    // A table number is a name; SQLite gives a TEXT column's value back as text, so IndexedDB does too.
    case 'tableNumber':
      return value === '' ? undefined : typeof value === 'number' ? String(value) : value;
    default:
      return DROPPED_WHEN_EMPTY.has(field) && value === '' ? undefined : value;
  }
}

/**
 * The application's form of a stored transaction (the same from either database): the stored
 * fields that hold a value in column order, then the defaults of those that hold none.
 */
export function readTransaction(stored: Record<string, unknown>): Transaction {
  const tx: Record<string, unknown> = {};
  for (const field of TRANSACTION_FIELDS) {
    const value = stored[field];
    if (value === null || value === undefined) continue;
    const read = readPresentField(field, value, stored);
    if (read !== undefined) tx[field] = read;
  }
  if (!('items' in tx)) tx.items = [];
  for (const field of ['serviceCharge', 'pointsEarned', 'pointsRedeemed', 'pointsDiscount'] as const) {
    if (!(field in tx)) tx[field] = 0;
  }
  if (!('status' in tx)) tx.status = 'completed';
  if (!('isVoided' in tx)) tx.isVoided = false;
  for (const field of ['voidReason', 'voidedBy', 'note'] as const) {
    if (!(field in tx)) tx[field] = '';
  }
  if (!('voidedAt' in tx)) tx.voidedAt = null;
  if (!('createdAt' in tx) && stored.timestamp !== undefined && stored.timestamp !== null) tx.createdAt = stored.timestamp;
  return tx as unknown as Transaction;
}

/** Every sale, newest timestamp first. */
export async function getTransactions(): Promise<Transaction[]> {
  return newestFirst(await getAll('transactions', readTransaction), 'timestamp');
}

// Stock takes (sessions with their counted lines) and the stock corrections they cause.
import { getAll, getById, put, remove } from '../genericOps';
import { encodeSqlValue, quoteIdentifier } from '../sqlBuilders';
import { execSql, type SqlValue } from '../sqliteClient';
import { isSqliteReady } from '../sqlitePreparation';
import { isSqliteRouted } from '../storeRouting';
import type { InventoryMovement, StockOpnameItem, StockOpnameSession } from '../types';
import { readInSlices } from '../readInSlices';
import { newestFirst, readJsonList, withoutNulls } from './recordShape';
import { jsonTextInSlices, storeSessionFromValues } from './stockTakeWholeWrite';

export function readStockOpnameSession(stored: StockOpnameSession): StockOpnameSession {
  return { ...withoutNulls(stored), items: readJsonList<StockOpnameItem>((stored as { items?: unknown }).items) };
}

/** Every session, newest first, its lines read a session per task; an empty list on any failure. */
export async function getStockOpnameSessions(): Promise<StockOpnameSession[]> {
  try {
    const sessions = newestFirst(await getAll<StockOpnameSession>('stockOpnameSessions'), 'createdAt');
    return await readInSlices(sessions, (row) => readStockOpnameSession(row as unknown as StockOpnameSession), 1);
  } catch (error) {
    console.warn('[Storage] getStockOpnameSessions failed:', error);
    return [];
  }
}

/** One session, or undefined (also on any failure). */
export async function getStockOpnameSessionById(id: string): Promise<StockOpnameSession | undefined> {
  try {
    const stored = await getById<StockOpnameSession>('stockOpnameSessions', id);
    return stored ? readStockOpnameSession(stored) : undefined;
  } catch (error) {
    console.warn('[Storage] getStockOpnameSessionById failed:', error);
    return undefined;
  }
}

export function saveStockOpnameSession(session: StockOpnameSession): Promise<void> {
  return put('stockOpnameSessions', session);
}

/**
 * Stores the whole session. On the shell's database its lines go as their values (else as
 * their text, written in slices beforehand), so the write's own task only carries them.
 */
async function saveWholeSession(session: StockOpnameSession): Promise<void> {
  if (!isSqliteRouted('stockOpnameSessions') || !isSqliteReady()) return saveStockOpnameSession(session);
  if (await storeSessionFromValues(session)) return;
  // The items column holds this same text; an IndexedDB copy written instead is read the same way.
  return put('stockOpnameSessions', { ...session, items: await jsonTextInSlices(session.items) });
}

/** The session's fields besides its items, each a column of the sessions table. */
const SESSION_FIELDS = new Set(['status', 'createdAt', 'completedAt', 'adjustedAt', 'createdBy', 'notes']);
/** More changed lines than this are stored as a whole session (and keep the statement's arguments few). */
export const MAX_CHANGED_LINES = 50;

export interface SessionChanges {
  fields: [string, SqlValue][];
  counts: { index: number; skuId: string; actualStock: number | null }[];
}

const sameFieldsBut = (a: StockOpnameItem, b: StockOpnameItem): boolean =>
  a.skuId === b.skuId && a.productId === b.productId && a.productName === b.productName && a.variantLabel === b.variantLabel &&
  a.barcode === b.barcode && a.isActive === b.isActive && a.systemStock === b.systemStock;

/**
 * What changed from `stored` to `next`: fields of the session and the counts of its lines, or
 * null when more changed than that (another session, lines added, removed or reordered, a field
 * dropped, too many lines), which is stored as a whole.
 */
export function sessionChanges(stored: StockOpnameSession, next: StockOpnameSession): SessionChanges | null {
  if (stored.id !== next.id || stored.items.length !== next.items.length) return null;
  const fields: [string, SqlValue][] = [];
  for (const key of new Set([...Object.keys(stored), ...Object.keys(next)])) {
    if (key === 'id' || key === 'items') continue;
    const before = (stored as unknown as Record<string, unknown>)[key];
    const after = (next as unknown as Record<string, unknown>)[key];
    if (before === after) continue;
    if (!SESSION_FIELDS.has(key) || after === undefined || (after !== null && typeof after === 'object')) return null;
    fields.push([key, encodeSqlValue(after)]);
  }
  const counts: SessionChanges['counts'] = [];
  for (let index = 0; index < next.items.length; index += 1) {
    const before = stored.items[index];
    const after = next.items[index];
    if (before === after || (sameFieldsBut(before, after) && before.actualStock === after.actualStock)) continue;
    if (!sameFieldsBut(before, after) || counts.length === MAX_CHANGED_LINES) return null;
    counts.push({ index, skuId: after.skuId, actualStock: after.actualStock ?? null });
  }
  return { fields, counts };
}

/**
 * Stores `session`, whose state the store held as `stored`. The stored session is the whole
 * session after every change; on the shell's database only what changed travels: the fields and
 * the counts set in the stored items text (each as the text `JSON.stringify` gives it, as a whole
 * write stores it), guarded by each line's SKU and the number of lines.
 * Anything else (no stored state, more changed, the stored row not matching) stores the whole record.
 */
export async function saveStockOpnameChanges(session: StockOpnameSession, stored: StockOpnameSession | null): Promise<void> {
  const changes = stored ? sessionChanges(stored, session) : null;
  if (changes && changes.fields.length === 0 && changes.counts.length === 0) return;
  if (changes && isSqliteRouted('stockOpnameSessions') && isSqliteReady()) {
    const sets = changes.fields.map(([key]) => `${quoteIdentifier(key)} = ?`);
    const params: SqlValue[] = changes.fields.map(([, value]) => value);
    if (changes.counts.length > 0) {
      // Each count goes as its JSON text: bound as a number it would be set as SQLite writes a
      // REAL (15 digits, "1.0e+21"), not as the text a whole write of the same session stores.
      sets.push(`items = json_set(items${', ?, json(?)'.repeat(changes.counts.length)})`);
      for (const { index, actualStock } of changes.counts) params.push(`$[${index}].actualStock`, JSON.stringify(actualStock));
    }
    const guards = changes.counts.map(() => 'json_extract(items, ?) = ?');
    params.push(session.id, session.items.length);
    for (const { index, skuId } of changes.counts) params.push(`$[${index}].skuId`, skuId);
    const answer = await execSql(
      `UPDATE stock_opname_sessions SET ${sets.join(', ')} WHERE id = ? AND json_valid(items) AND json_array_length(items) = ?${guards.map((guard) => ` AND ${guard}`).join('')}`,
      params,
    );
    if (answer.success && answer.rowsAffected === 1) return;
  }
  return saveWholeSession(session);
}

export function deleteStockOpnameSession(id: string): Promise<void> {
  return remove('stockOpnameSessions', id);
}

/** Every movement, newest first; an empty list on any failure. */
export async function getInventoryMovements(): Promise<InventoryMovement[]> {
  try {
    return newestFirst(await getAll<InventoryMovement>('inventoryMovements'), 'createdAt').map(withoutNulls);
  } catch (error) {
    console.warn('[Storage] getInventoryMovements failed:', error);
    return [];
  }
}

export function saveInventoryMovement(movement: InventoryMovement): Promise<void> {
  return put('inventoryMovements', movement);
}

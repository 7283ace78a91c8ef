// Stock takes (sessions with their counted lines) and the stock corrections they cause.
import { getAll, getById, put, remove } from '../genericOps';
import type { InventoryMovement, StockOpnameItem, StockOpnameSession } from '../types';
import { newestFirst, readJsonList, withoutNulls } from './recordShape';

export function readStockOpnameSession(stored: StockOpnameSession): StockOpnameSession {
  return { ...withoutNulls(stored), items: readJsonList<StockOpnameItem>((stored as { items?: unknown }).items) };
}

/** Every session, newest first; an empty list on any failure. */
export async function getStockOpnameSessions(): Promise<StockOpnameSession[]> {
  try {
    return newestFirst(await getAll<StockOpnameSession>('stockOpnameSessions'), 'createdAt').map(readStockOpnameSession);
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

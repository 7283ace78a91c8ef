import { beforeEach, describe, expect, it } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, sqliteRows } from '../../test/recordModules';
import type { StockOpnameItem, StockOpnameSession } from '../types';
import { MAX_CHANGED_LINES, sessionChanges } from './stockTakeRecords';

beforeEach(() => {
  quietStorageLogs();
});

const line = (index: number, actualStock: number | null = null): StockOpnameItem => ({
  skuId: `P-${index}_default`, productId: `P-${index}`, productName: `Barang ${index}`, variantLabel: '', barcode: `B${index}`, isActive: true, systemStock: index % 7, actualStock,
});
const running = (count: number): StockOpnameSession => ({ id: 'S-1', status: 'in_progress', items: Array.from({ length: count }, (_, index) => line(index)), createdAt: 1, createdBy: 'Sari' });
const counted = (session: StockOpnameSession, counts: Record<number, number | null>): StockOpnameSession => ({
  ...session,
  items: session.items.map((item, index) => (index in counts ? { ...item, actualStock: counts[index] } : item)),
});

describe('what changed in a stock take session', () => {
  const base = running(200);
  it.each<[string, StockOpnameSession, ReturnType<typeof sessionChanges>]>([
    ['nothing', { ...base, items: [...base.items] }, { fields: [], counts: [] }],
    ['two counts, one cleared', counted(counted(base, { 3: 5, 150: 0 }), { 3: null }), { fields: [], counts: [{ index: 150, skuId: 'P-150_default', actualStock: 0 }] }],
    ['the finish', { ...counted(base, { 9: 2 }), status: 'completed', completedAt: 5 }, { fields: [['status', 'completed'], ['completedAt', 5]], counts: [{ index: 9, skuId: 'P-9_default', actualStock: 2 }] }],
    ['another session', { ...base, id: 'S-2' }, null],
    ['a line more', { ...base, items: [...base.items, line(200)] }, null],
    ['lines in another order', { ...base, items: [base.items[1], base.items[0], ...base.items.slice(2)] }, null],
    ['a line whose snapshot changed', { ...base, items: base.items.map((item, index) => (index === 4 ? { ...item, systemStock: 99 } : item)) }, null],
    ['a field dropped', { ...base, createdBy: undefined } as unknown as StockOpnameSession, null],
    ['a field the table has no column for', { ...base, note: 'x' } as unknown as StockOpnameSession, null],
    ['too many lines', counted(base, Object.fromEntries(Array.from({ length: MAX_CHANGED_LINES + 1 }, (_, index) => [index, 1]))), null],
  ])('%s', (_, next, expected) => {
    expect(sessionChanges(base, next)).toEqual(expected);
  });
});

describe.each(BACKENDS)('storing a running stock take on %s', (backend) => {
  const cases: [string, (stored: StockOpnameSession) => StockOpnameSession][] = [
    ['counts typed', (stored) => counted(stored, { 0: 4, 1999: 0, 1000: 12 })],
    ['a count cleared', (stored) => counted(stored, { 7: null })],
    ['the finish', (stored) => ({ ...counted(stored, { 5: 1 }), status: 'completed', completedAt: 99 })],
    ['a line more (stored whole)', (stored) => ({ ...stored, items: [...stored.items, line(2000, 3)] })],
  ];
  it.each(cases)('keeps the whole session after %s', async (_, change) => {
    const r = await freshRecords(backend);
    const stored = counted(running(2000), { 7: 3 });
    await r.stockTake.saveStockOpnameSession(stored);
    const next = change(stored);
    await r.stockTake.saveStockOpnameChanges(next, stored);
    expect(await r.stockTake.getStockOpnameSessionById('S-1')).toEqual(next);
  });

  it('stores the whole session when the stored row is not the state it was told of', async () => {
    const r = await freshRecords(backend);
    const told = running(50);
    // The stored session has other lines in this place (another page started it again), or none at all.
    await r.stockTake.saveStockOpnameSession({ ...told, items: [...told.items].reverse() });
    const next = counted(told, { 2: 8 });
    await r.stockTake.saveStockOpnameChanges(next, told);
    expect(await r.stockTake.getStockOpnameSessionById('S-1')).toEqual(next);
    await r.stockTake.deleteStockOpnameSession('S-1');
    await r.stockTake.saveStockOpnameChanges(counted(next, { 3: 1 }), next);
    expect(await r.stockTake.getStockOpnameSessionById('S-1')).toEqual(counted(next, { 3: 1 }));
  });
});

describe('a count stored on the shell database', () => {
  it('sends the changed counts, not the session’s other lines', async () => {
    const r = await freshRecords('sqlite');
    const stored = running(2000);
    await r.stockTake.saveStockOpnameSession(stored);
    const sent = r.fake!.calls.length;
    await r.stockTake.saveStockOpnameChanges(counted(stored, { 1500: 6 }), stored);
    const calls = r.fake!.calls.slice(sent);
    expect(calls.map((call) => call.method)).toEqual(['sqliteExec']);
    expect(`${calls[0].text}${calls[0].paramsJson}`).not.toContain('Barang 1499');
    expect(`${calls[0].text}${calls[0].paramsJson}`.length).toBeLessThan(1_000);
  });
});

describe('a changed count stored on the shell database', () => {
  const COUNTS: [string, number | null][] = [
    ['0', 0],
    ['7', 7],
    ['2^53 + 1', 2 ** 53 + 1],
    ['1e21', 1e21],
    ['12345678901234567890', 12345678901234567890],
    ['a cleared count', null],
  ];
  const stored = counted(running(8), { 2: 5, 6: 1 });
  const cases: [string, StockOpnameSession][] = [
    ...COUNTS.map(([name, count]): [string, StockOpnameSession] => [name, counted(stored, { 2: count })]),
    ['every count at once', counted(stored, Object.fromEntries(COUNTS.map(([, count], index) => [index + 1, count])))],
  ];

  it.each(cases)('of %s is stored as the text a whole write of the session stores', async (_, next) => {
    const r = await freshRecords('sqlite');
    await r.stockTake.saveStockOpnameSession(stored);
    const sent = r.fake!.calls.length;
    await r.stockTake.saveStockOpnameChanges(next, stored);
    // The change went as counts set in the stored text, not as a whole session.
    const writes = r.fake!.calls.slice(sent);
    expect(writes.map((call) => call.method)).toEqual(['sqliteExec']);
    expect(writes[0].text).toContain('json_set(items');
    const changed = sqliteRows(r, 'stock_opname_sessions')[0].items;
    const readBack = await r.stockTake.getStockOpnameSessionById('S-1');

    await r.stockTake.saveStockOpnameChanges(next, null);
    const whole = sqliteRows(r, 'stock_opname_sessions')[0].items;
    expect(changed).toBe(whole);
    expect(changed).toBe(JSON.stringify(next.items));
    expect(readBack).toEqual(next);
    expect(readBack!.items.map((item) => item.actualStock)).toEqual(next.items.map((item) => item.actualStock));
  });
});

describe('the stored sessions read from the shell database', () => {
  it('come a few sessions a call, not all in one answer, newest first as stored', async () => {
    const r = await freshRecords('sqlite');
    const sessions = Array.from({ length: 6 }, (_, index): StockOpnameSession => ({ ...counted(running(300), { [index]: index }), id: `S-${index}`, status: 'completed', createdAt: 10 + index }));
    for (const session of sessions) await r.stockTake.saveStockOpnameSession(session);
    const sent = r.fake!.calls.length;
    const read = await r.stockTake.getStockOpnameSessions();
    expect(read).toEqual([...sessions].reverse());
    const reads = r.fake!.calls.slice(sent).filter((call) => call.text.startsWith('SELECT * FROM stock_opname_sessions'));
    // One session a range; the first two calls are asked before their width is known.
    expect(reads.length).toBeGreaterThanOrEqual(2);
    expect(reads[0].text).toContain('rowid <= ?');
  });
});

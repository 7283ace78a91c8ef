import { describe, expect, it } from 'vitest';
import { computeShiftSummary, shiftSummaryOf } from '../../core/shift/shiftSummary';
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import { nextTask } from '../../storage/readInSlices';
import type { CartLine, CashMovement, PaymentMethod, Shift, SplitPayment, Transaction } from '../../storage/types';
import { cartLine, transaction } from '../../test/stateFixtures';
import { readShiftSales, shiftSaleOf } from './shiftSales';

const HOUR = 3_600_000;
const NOW = new Date(2024, 4, 15, 18, 0).getTime();
const YEAR_AGO = NOW - 365 * 24 * HOUR;

/** A small generator, so the fixture is the same on every run. */
function random(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 1_103_515_245 + 12_345) % 2_147_483_648;
    return state / 2_147_483_648;
  };
}

const METHODS: PaymentMethod[] = [...DEFAULT_PAYMENT_METHODS, { id: 'kas-kecil', name: 'Kas Kecil', type: 'cash', icon: '', isActive: true } as PaymentMethod];

/**
 * A year of sales, newest first as the store gives them: amounts with cents (so that a sum
 * taken in another order would differ), cash under several ids, card and QR, split sales with
 * change, voids of the same and of later days, voids without a time, and sales with their lines.
 */
function yearOfSales(count: number): Transaction[] {
  const next = random(7);
  const pick = <T,>(list: readonly T[]) => list[Math.floor(next() * list.length)];
  const lines: CartLine[] = [cartLine('S-1', { quantity: 2, price: 1_250.5 }), cartLine('S-2', { quantity: 1, price: 999.99 })];
  return Array.from({ length: count }, (_, index) => {
    const timestamp = NOW - Math.floor((index / count) * (NOW - YEAR_AGO)) - Math.floor(next() * 60_000);
    const total = Math.round(next() * 500_000) / 100;
    const kind = next();
    const fields: Partial<Transaction> = { timestamp, total, discount: kind < 0.3 ? Math.round(next() * 1_000) / 100 : 0, items: lines, paymentMethod: pick(['cash', 'CASH', 'kas-kecil', 'card', 'qris', '']) };
    if (kind > 0.85) {
      const cash = Math.round(total * 60) / 100;
      const payments: SplitPayment[] = [{ methodId: pick(['cash', 'card']), amount: cash }, { methodId: pick(['card', 'qris', 'kas-kecil']), amount: Math.round((total - cash) * 100) / 100 }];
      Object.assign(fields, { paymentMethod: 'split', payments, change: next() < 0.5 ? Math.round(next() * 500) / 100 : 0 });
    }
    if (next() < 0.08) Object.assign(fields, { isVoided: next() < 0.5 ? true : 1, voidedAt: next() < 0.1 ? null : timestamp + Math.floor(next() * 30 * HOUR) });
    const sale = transaction(`T-${index}`, fields);
    // An older sale stored without its discount.
    if (index % 997 === 0) delete (sale as Partial<Transaction>).discount;
    return sale;
  });
}

const shift = (id: string, openedAt: number, closedAt?: number): Shift => ({
  id, cashierId: 'U-1', cashierName: 'Sari', status: closedAt === undefined ? 'open' : 'closed', openedAt, startingCash: 150_000.25, ...(closedAt === undefined ? {} : { closedAt }),
});
const SALES = yearOfSales(24_000);
const MOVEMENTS: Pick<CashMovement, 'type' | 'amount'>[] = [{ type: 'paid_in', amount: 20_000.1 }, { type: 'paid_out', amount: 5_000.05 }, { type: 'paid_in', amount: 0.3 }];
const SHIFTS: [string, Shift][] = [
  ['an open shift of the last two days', shift('SH-open', NOW - 48 * HOUR)],
  ['an open shift opened a week ago', shift('SH-week', NOW - 7 * 24 * HOUR)],
  ['a closed shift of one day half a year ago', shift('SH-day', NOW - 180 * 24 * HOUR, NOW - 179 * 24 * HOUR)],
  ['a closed shift over the whole year', shift('SH-year', YEAR_AGO - HOUR, NOW)],
  ['a shift before every sale', shift('SH-before', YEAR_AGO - 10 * HOUR, YEAR_AGO - 9 * HOUR)],
];

describe('the shift screen sales', () => {
  it.each(SHIFTS)("count a shift's sales as one pass over the full sales does, in slices: %s", async (_name, open) => {
    const plain = computeShiftSummary(open, SALES, MOVEMENTS, METHODS, NOW);
    expect(plain.transactionCount).toBeGreaterThanOrEqual(0);
    for (const slice of [997, 5_000, 30_000]) {
      const read = await readShiftSales(structuredClone(SALES), open, METHODS, NOW, slice);
      expect(shiftSummaryOf(open, read.openTotals!, MOVEMENTS)).toStrictEqual(plain);
      // The history's cards count any window over the kept fields alone.
      for (const [, other] of SHIFTS) {
        expect(computeShiftSummary(other, read.sales, MOVEMENTS, METHODS, NOW)).toStrictEqual(computeShiftSummary(other, SALES, MOVEMENTS, METHODS, NOW));
      }
    }
  });

  it('counts sales in the windows the fixture was made for', () => {
    const [openWeek, yearLong] = [SHIFTS[1][1], SHIFTS[3][1]];
    const week = computeShiftSummary(openWeek, SALES, MOVEMENTS, METHODS, NOW);
    const year = computeShiftSummary(yearLong, SALES, MOVEMENTS, METHODS, NOW);
    expect(week.transactionCount).toBeGreaterThan(300);
    expect(week.cashRefunds).toBeGreaterThan(0);
    expect(year.transactionCount).toBeGreaterThan(20_000);
    expect(year.cashPayments % 1).not.toBe(0);
  });

  it('keeps the summary fields of every sale, in the same list and order, without their lines', async () => {
    const list = structuredClone(SALES.slice(0, 12_000));
    const read = await readShiftSales(list, null, METHODS, NOW, 5_000);
    expect(read.openTotals).toBeNull();
    expect(read.sales).toBe(list);
    expect(read.sales).toStrictEqual(SALES.slice(0, 12_000).map(shiftSaleOf));
    expect(read.sales.some((sale) => 'items' in sale || 'id' in sale)).toBe(false);
  });

  it('lets the page take its turn between slices', async () => {
    let done = false;
    const reading = readShiftSales(structuredClone(SALES.slice(0, 3_000)), SHIFTS[0][1], METHODS, NOW, 1_000).then(() => (done = true));
    // A task asked for after the first slice comes before the pass ends.
    await nextTask();
    expect(done).toBe(false);
    await reading;
    expect(done).toBe(true);
  });
});

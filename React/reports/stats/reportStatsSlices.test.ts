// The figures taken in slices are the figures taken in one task, to the last digit, over a
// generated year of sales; and the slices give the page its turn.
import { describe, expect, it } from 'vitest';
import { yearOfSales } from '../__fixtures__/yearOfSales';
import { computeReportStats, computeReportStatsInSlices, type SliceOptions } from './reportStats';

const END = new Date(2026, 11, 16, 20).getTime();
const year = yearOfSales(60, END);

/** A clock that moves on by one millisecond at every reading. */
function ticking(): () => number {
  let time = 0;
  return () => (time += 1);
}

describe('computeReportStatsInSlices', () => {
  const oneTask = computeReportStats(year.transactions, year.expenses, year.catalogue);

  it('covers the awkward records of the year', () => {
    expect(year.transactions.length).toBe(366 * 60);
    expect(oneTask.adjustmentSummary.adjustedTransactionCount).toBeGreaterThan(0);
    expect(oneTask.deliveryStats.totalDeliveries).toBeGreaterThan(0);
    expect(Object.keys(oneTask.deliveryStats.byMode).sort()).toEqual(['both', 'internal', 'morvel_go', 'pickup']);
    expect(oneTask.qtyDiscountSum).toBeGreaterThan(0);
    expect(oneTask.topSuppliers.map((row) => row.name)).toEqual(expect.arrayContaining(['Toko Setahun', 'Pemasok A', 'Unknown']));
    expect(oneTask.sourceSummary.map((row) => row.id)).toEqual(expect.arrayContaining(['walk_in', 'gofood', 'grab', 'shopee_food']));
    expect(oneTask.revenueChartData.length).toBeGreaterThan(360);
  });

  it.each<[string, SliceOptions]>([
    ['a slice per clock check', { sliceMs: 0 }],
    ['slices of several clock checks', { sliceMs: 5, now: ticking() }],
    ['slices longer than the work', { sliceMs: 60_000 }],
  ])('gives every figure of the one-task computation with %s', async (_name, options) => {
    let turns = 0;
    const sliced = await computeReportStatsInSlices(year.transactions, year.expenses, year.catalogue, {
      ...options,
      yieldToPage: async () => {
        turns += 1;
      },
    });
    expect(sliced).toEqual(oneTask);
    // Byte for byte: every sum added in the same order, every list in the same order.
    expect(JSON.stringify(sliced)).toBe(JSON.stringify(oneTask));
    expect(sliced!.deliveryStats.transactions.every((sale, index) => sale === oneTask.deliveryStats.transactions[index])).toBe(true);
    if (options.sliceMs === 0) expect(turns).toBe(Math.ceil(year.transactions.length / 128) - 1);
    if (options.sliceMs === 60_000) expect(turns).toBe(0);
  });

  it('gives the figures of an empty selection without a turn', async () => {
    let turns = 0;
    const sliced = await computeReportStatsInSlices([], year.expenses, year.catalogue, { sliceMs: 0, yieldToPage: async () => void (turns += 1) });
    expect(sliced).toEqual(computeReportStats([], year.expenses, year.catalogue));
    expect(turns).toBe(0);
  });

  it('stops at the next slice once aborted and answers null', async () => {
    const controller = new AbortController();
    let turns = 0;
    const sliced = await computeReportStatsInSlices(year.transactions, year.expenses, year.catalogue, {
      sliceMs: 0,
      signal: controller.signal,
      yieldToPage: async () => {
        turns += 1;
        if (turns === 3) controller.abort();
      },
    });
    expect(sliced).toBeNull();
    expect(turns).toBe(3);
  });
});

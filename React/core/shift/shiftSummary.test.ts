import { describe, expect, it } from 'vitest';
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import type { CashMovement, SplitPayment, Transaction } from '../../storage/types';
import { computeShiftSummary, type ShiftSummary } from './shiftSummary';

const OPENED = 1_000;
const CLOSED = 2_000;
const shift = { openedAt: OPENED, closedAt: CLOSED, startingCash: 100 };

type Sale = Pick<Transaction, 'timestamp' | 'total' | 'discount' | 'paymentMethod' | 'payments' | 'isVoided' | 'voidedAt'> & Partial<Pick<Transaction, 'change'>>;

function sale(timestamp: number, total: number, paymentMethod = 'cash', extra: Partial<Sale> = {}): Sale {
  return { timestamp, total, discount: 0, paymentMethod, isVoided: false, voidedAt: null, ...extra };
}
const voided = (s: Sale, voidedAt: number | null): Sale => ({ ...s, isVoided: true, voidedAt });
const split = (timestamp: number, parts: SplitPayment[]): Sale =>
  sale(timestamp, parts.reduce((sum, p) => sum + p.amount, 0), 'split', { payments: parts });
const move = (type: CashMovement['type'], amount: number) => ({ type, amount });

const ZERO: ShiftSummary = {
  startingCash: 100, cashPayments: 0, cashRefunds: 0, paidIn: 0, paidOut: 0, expectedCash: 100, grossSales: 0,
  totalRefunds: 0, totalDiscounts: 0, netSales: 0, transactionCount: 0, cashTransactionCount: 0,
};

type Case = [name: string, sales: Sale[], movements: ReturnType<typeof move>[], expected: Partial<ShiftSummary>];

const CASES: Case[] = [
  ['no sales: the drawer holds the starting cash', [], [], {}],
  [
    'a cash and a card sale: only the cash one is in the drawer',
    [sale(1_100, 50, 'cash', { discount: 5 }), sale(1_200, 30, 'card')],
    [],
    { cashPayments: 50, expectedCash: 150, grossSales: 80, totalDiscounts: 5, netSales: 80, transactionCount: 2, cashTransactionCount: 1 },
  ],
  [
    'a split sale half cash, half card adds the cash half and counts as a cash sale',
    [split(1_100, [{ methodId: 'cash', amount: 20 }, { methodId: 'card', amount: 20 }])],
    [],
    { cashPayments: 20, expectedCash: 120, grossSales: 40, netSales: 40, transactionCount: 1, cashTransactionCount: 1 },
  ],
  [
    'a split sale whose cash part gave change adds only the cash that stayed in the drawer',
    [{ ...sale(1_100, 30, 'split', { payments: [{ methodId: 'card', amount: 15 }, { methodId: 'cash', amount: 20 }] }), change: 5 }],
    [],
    { cashPayments: 15, expectedCash: 115, grossSales: 30, netSales: 30, transactionCount: 1, cashTransactionCount: 1 },
  ],
  [
    'a split sale whose cash part is 0 is no cash sale',
    [split(1_100, [{ methodId: 'cash', amount: 0 }, { methodId: 'digital', amount: 40 }])],
    [],
    { grossSales: 40, netSales: 40, transactionCount: 1 },
  ],
  [
    'a cash sale of an earlier shift voided in this one is this shift\'s refund',
    [voided(sale(500, 70), 1_500)],
    [],
    { cashRefunds: 70, expectedCash: 30, totalRefunds: 70, netSales: -70 },
  ],
  [
    'a sale made and voided inside the shift nets out',
    [voided(sale(1_100, 60), 1_300), sale(1_400, 10)],
    [],
    { cashPayments: 10, expectedCash: 110, grossSales: 10, netSales: 10, transactionCount: 1, cashTransactionCount: 1 },
  ],
  [
    'a sale of the shift voided after it closed still counts as taken in',
    [voided(sale(1_100, 60), 2_500)],
    [],
    { cashPayments: 60, expectedCash: 160, grossSales: 60, netSales: 60, transactionCount: 1, cashTransactionCount: 1 },
  ],
  ['a void before and after the shift of a sale outside it is no part of it', [voided(sale(500, 70), 900), voided(sale(500, 70), 2_100)], [], {}],
  ['a voided sale without a void time counts nowhere', [voided(sale(1_100, 60), null)], [], {}],
  ['a back-dated sale before the opening is not part of the shift', [sale(999, 45)], [], {}],
  [
    'both ends of the window are inside it',
    [sale(OPENED, 1), sale(CLOSED, 2), sale(CLOSED + 1, 4)],
    [],
    { cashPayments: 3, expectedCash: 103, grossSales: 3, netSales: 3, transactionCount: 2, cashTransactionCount: 2 },
  ],
  [
    'a voided split sale of an earlier shift refunds no cash but counts as a refund',
    [voided(split(500, [{ methodId: 'cash', amount: 10 }, { methodId: 'card', amount: 15 }]), 1_500)],
    [],
    { totalRefunds: 25, netSales: -25 },
  ],
  [
    'paid in and paid out move the expected cash',
    [],
    [move('paid_in', 25), move('paid_out', 10), move('paid_in', 5)],
    { paidIn: 30, paidOut: 10, expectedCash: 120 },
  ],
  [
    'an older upper-case cash id is a cash method',
    [sale(1_100, 12, 'CASH')],
    [],
    { cashPayments: 12, expectedCash: 112, grossSales: 12, netSales: 12, transactionCount: 1, cashTransactionCount: 1 },
  ],
  [
    'discounts are reported but not taken off totals that already exclude them',
    [sale(1_100, 90, 'card', { discount: 10 }), sale(1_200, 45, 'card', { discount: 5 })],
    [],
    { grossSales: 135, totalDiscounts: 15, netSales: 135, transactionCount: 2 },
  ],
];

const FIGURES = Object.keys(ZERO) as (keyof ShiftSummary)[];

describe('computeShiftSummary', () => {
  it.each(CASES)('%s', (_name, transactions, movements, expected) => {
    expect(computeShiftSummary(shift, transactions, movements, DEFAULT_PAYMENT_METHODS)).toEqual({ ...ZERO, ...expected });
  });

  it('sums the figures of every case above when their sales and movements come in one list', () => {
    const allSales = CASES.flatMap(([, sales]) => sales);
    const allMovements = CASES.flatMap(([, , movements]) => movements);
    const expected = { ...ZERO };
    for (const [, , , figures] of CASES) {
      for (const figure of FIGURES) if (figure !== 'startingCash') expected[figure] += (figures[figure] ?? ZERO[figure]) - ZERO[figure];
    }
    expect(expected.transactionCount).toBeGreaterThan(5);
    expect(computeShiftSummary(shift, allSales, allMovements, DEFAULT_PAYMENT_METHODS)).toEqual(expected);
  });

  it('counts an open shift up to now', () => {
    const open = { openedAt: OPENED, closedAt: null, startingCash: 0 };
    const summary = computeShiftSummary(open, [sale(2_500, 40), sale(3_500, 40)], [], DEFAULT_PAYMENT_METHODS, 3_000);
    expect(summary).toMatchObject({ cashPayments: 40, transactionCount: 1 });
  });

  it('takes the cash methods from the shop, not from the names', () => {
    const methods = [
      { id: 'tunai', type: 'cash' as const },
      { id: 'cash', type: 'non_cash' as const },
    ];
    const summary = computeShiftSummary(shift, [sale(1_100, 10, 'tunai'), sale(1_200, 20, 'cash')], [], methods);
    expect(summary).toMatchObject({ cashPayments: 10, cashTransactionCount: 1, grossSales: 30 });
  });
});

// The report summary and item files, cell by cell.
import { describe, expect, it } from 'vitest';
import { readCsvRows } from '../core/files/csv';
import { cartLine, source, transaction } from '../test/stateFixtures';
import type { CartLine, Customer, Expense, Transaction } from '../storage/types';
import { ITEMS_HEADER, SUMMARY_HEADER, reportCsvName, reportItemsCsv, reportSummaryCsv, type ReportCsvInput } from './reportCsv';

const time = new Date(2025, 2, 5, 9, 7, 3).getTime();
const customers: Customer[] = [{ id: 'CU-1', name: 'Budi', phone: '0811', email: 'budi@example.com', isMember: true, points: 0 }];
const input = (transactions: Transaction[], expenses: Expense[] = []): ReportCsvInput => ({ transactions, expenses, customers, sources: [source('walk_in', 0)] });

const byHeader = (header: readonly string[], row: string[]): Record<string, string> => Object.fromEntries(header.map((name, i) => [name, row[i]]));
const summaryRows = (sales: Transaction[], expenses: Expense[] = []) => readCsvRows(reportSummaryCsv(input(sales, expenses))).slice(1).map((row) => byHeader(SUMMARY_HEADER, row));
const itemRows = (sales: Transaction[]) => readCsvRows(reportItemsCsv(input(sales))).slice(1).map((row) => byHeader(ITEMS_HEADER, row));

const sale = transaction('T-1', {
  orderNumber: 'ORD-1', timestamp: time, total: 31500, tax: 2000, serviceCharge: 500, discount: 1000, customerId: 'CU-1',
  paymentMethod: 'cash', tenderedAmount: 50000, change: 18500, processedBy: 'Ani', orderType: 'Dine_In', orderSourceId: 'walk_in',
  tableNumber: 'A1', queueNumber: 7, pointsEarned: 3, pointsRedeemed: 2, pointsDiscount: 200,
  items: [
    cartLine('s1', { productName: 'Kopi', variantLabel: 'Large', quantity: 3, price: 10000, activePrice: 9000, discount: 10, discountType: 'percentage', note: 'less sugar, "hot"' }),
    cartLine('adj', { isAdjustment: true, productName: 'Ongkir', productId: '', quantity: 1, price: -2000, activePrice: -2000 }),
  ],
});

describe('file names', () => {
  it.each([
    ['summary', 'all', false, 'report-summary-all.csv'],
    ['summary', 'range', true, 'report-summary-range-with-voided.csv'],
    ['items', 'week', false, 'report-items-week.csv'],
    ['items', 'today', true, 'report-items-today-with-voided.csv'],
  ] as const)('%s %s voided:%s is %s', (kind, period, voided, name) => {
    expect(reportCsvName(kind, period, voided)).toBe(name);
  });
});

describe('report summary', () => {
  it('has 33 header cells and only the header without sales or expenses', () => {
    expect(SUMMARY_HEADER).toHaveLength(33);
    expect(reportSummaryCsv(input([]))).toBe(SUMMARY_HEADER.join(','));
  });

  it('writes a sale with its discounts, customer from the record, source and normalised order type', () => {
    const [row] = summaryRows([sale]);
    expect(row).toEqual({
      row_type: 'transaction', order_no: 'ORD-1', tx_id: 'T-1', datetime: '2025-03-05T09:07:03', status: 'active', void_reason: '',
      cashier: 'Ani', customer_name: 'Budi', customer_phone: '0811', customer_email: 'budi@example.com', payment_method: 'cash',
      order_source: 'walk_in', order_type: 'dine_in', table_number: 'A1', queue_number: '7',
      // 3 units and the adjustment line; list prices 3 × 10,000 and −2,000.
      items_count: '4', subtotal: '28000',
      // Order discount 1,000 + tier 3,000; manual 1,000 + 9,000 × 10 % × 3.
      discount: '4000', discount_member: '0', discount_manual: '3700', discount_qty: '3000',
      tax: '2000', service_charge: '500', total: '31500', points_earned: '3', points_redeemed: '2', points_discount: '200',
      paid: '50000', change: '18500', expense_id: '', expense_note: '', expense_amount: '', expense_user: '',
    });
  });

  it('writes a voided sale with its reason and items count and 0 in every amount', () => {
    const [row] = summaryRows([{ ...sale, isVoided: true, voidReason: 'wrong table' }]);
    expect(row).toMatchObject({ status: 'voided', void_reason: 'wrong table', items_count: '4' });
    const amounts = SUMMARY_HEADER.slice(16, 29).map((name) => row[name]);
    expect(amounts).toEqual(Array(13).fill('0'));
  });

  it.each<[string, Partial<Transaction>, Partial<Record<string, string>>]>([
    ['the total is paid when nothing was tendered', { tenderedAmount: undefined as unknown as number, total: 900 }, { paid: '900', change: '0' }],
    ['a sale without order number gets one from its id', { orderNumber: '', id: 'T-1700-x' }, { order_no: 'ORD-1700-x' }],
    ['the sale\'s own customer texts come first', { customerName: 'Walk-in Budi', customerId: 'CU-1' }, { customer_name: 'Walk-in Budi', customer_phone: '0811' }],
    ['an unknown source and type are empty', { orderSourceId: 'nope', orderType: 'retail' }, { order_source: '', order_type: '' }],
    ['a zero quantity counts 1 item', { items: [cartLine('s', { quantity: 0, price: 100 })] }, { items_count: '1', subtotal: '100' }],
  ])('%s', (_what, fields, expected) => {
    const [row] = summaryRows([transaction('T-9', { customerId: null, ...fields })]);
    expect(row).toMatchObject(expected);
  });

  it('adds the expenses after the sales, the amount negative and the id as an order number', () => {
    const expenses: Expense[] = [
      { id: 'E-17', timestamp: time, amount: 150000, note: 'Gas, 2 tabung', processedBy: 'Sri' },
      { id: 'E-18', timestamp: time, amount: undefined as unknown as number, note: '', processedBy: '' },
    ];
    const rows = summaryRows([sale], expenses);
    expect(rows.map((row) => row.row_type)).toEqual(['transaction', 'expense', 'expense']);
    expect(rows[1]).toEqual({
      ...Object.fromEntries(SUMMARY_HEADER.map((name) => [name, ''])),
      row_type: 'expense', datetime: '2025-03-05T09:07:03', status: 'active', cashier: 'Sri',
      expense_id: 'ORD-E-17', expense_note: 'Gas, 2 tabung', expense_amount: '-150000', expense_user: 'Sri',
    });
    expect(rows[2].expense_amount).toBe('0');
  });
});

describe('report items', () => {
  it('has 20 header cells and only the header without sales', () => {
    expect(ITEMS_HEADER).toHaveLength(20);
    expect(reportItemsCsv(input([]))).toBe(ITEMS_HEADER.join(','));
  });

  it('writes one row per line at the discounted price, an adjustment line with its signed amount', () => {
    const rows = itemRows([sale]);
    expect(rows.map((row) => [row.item_name, row.item_variant, row.item_note, row.item_qty, row.item_unit_price, row.item_line_total])).toEqual([
      ['Kopi', 'Large', 'less sugar, "hot"', '3', '8100', '24300'],
      ['Ongkir', '', '', '1', '-2000', '-2000'],
    ]);
    expect(rows[0]).toMatchObject({ order_no: 'ORD-1', customer_name: 'Budi', order_type: 'dine_in', queue_number: '7', status: 'active' });
  });

  it.each<[string, CartLine, string[]]>([
    ['a positive adjustment', cartLine('a', { isAdjustment: true, price: 2000, activePrice: 2000 }), ['1', '2000', '2000']],
    ['an amount discount above the price stops at 0', cartLine('a', { price: 500, activePrice: 500, discount: 900, quantity: 2 }), ['2', '0', '0']],
    ['an older line with qty and a name', { name: 'Teh', qty: 2, price: 3000 } as unknown as CartLine, ['2', '3000', '6000']],
  ])('%s', (_what, item, expected) => {
    const [row] = itemRows([transaction('T-2', { items: [item] })]);
    expect([row.item_qty, row.item_unit_price, row.item_line_total]).toEqual(expected);
  });

  it('keeps quantity and price of a voided sale with line totals of 0', () => {
    const rows = itemRows([{ ...sale, status: 'voided' }]);
    expect(rows.map((row) => [row.status, row.item_qty, row.item_unit_price, row.item_line_total])).toEqual([
      ['voided', '3', '8100', '0'],
      ['voided', '1', '-2000', '0'],
    ]);
  });
});

describe('text form', () => {
  it('quotes only cells with a comma, a quote or a line break, and never leaves a formula', () => {
    const odd = transaction('T-3', { processedBy: '=HYPERLINK("x")', items: [cartLine('s', { productName: '+62 Kopi', note: 'two\nlines' })] });
    const text = reportItemsCsv(input([odd]));
    const line = text.split('\n').slice(1).join('\n');
    expect(line).toContain(`"'=HYPERLINK(""x"")"`);
    expect(line).toContain(`,'+62 Kopi,`);
    expect(line).toContain(`,"two\nlines",`);
    expect(text.endsWith('\n')).toBe(false);
    expect(text.includes('\r')).toBe(false);
  });
});

import { describe, expect, it } from 'vitest';
import { cartLine, paymentMethod, source, transaction, user } from '../../test/stateFixtures';
import type { Transaction } from '../../storage/types';
import {
  INITIAL_HISTORY_FILTERS, cashierList, filterHistory, historyPage, historySourceResolver, historySources, paymentOptions, type HistoryFilters,
} from './historyFilters';

const at = (y: number, m: number, d: number, h = 0): number => new Date(y, m - 1, d, h).getTime();
// Wednesday 5 March 2025, noon.
const now = at(2025, 3, 5, 12);

const settings = {
  locale: 'en',
  orderSources: [source('walk_in', 0), source('gofood', 1), source('old', 2, false)],
  paymentMethods: [paymentMethod('cash', { name: 'Cash' }), paymentMethod('PM-1', { name: 'BCA Transfer', sortOrder: 1 }), paymentMethod('PM-2', { name: 'Off', isActive: false })],
};

const sales: Transaction[] = [
  transaction('T-1', { orderNumber: 'ORD-100', timestamp: at(2025, 3, 5, 9), processedBy: 'Ani', customerName: 'Budi Santoso', orderType: 'dine_in', orderSourceId: ' walk_in ', paymentMethod: 'cash' }),
  transaction('T-2', { orderNumber: 'ORD-200', timestamp: at(2025, 3, 3, 0), processedBy: 'Sri', orderType: 'DINE_IN', orderSourceName: 'Grab Food', paymentMethod: 'PM-1', adjustmentTotal: -500 }),
  transaction('T-3', { orderNumber: '', timestamp: at(2025, 3, 2, 23), processedBy: 'Ani', paymentMethod: 'split', isVoided: true, items: [cartLine('a', { isAdjustment: true, price: 0 })] }),
  transaction('T-4', { orderNumber: 'ORD-400', timestamp: at(2025, 2, 20), processedBy: 'Ani', customerPhone: '0811', paymentMethod: 'Tunai', status: 'voided', orderSourceId: 'gofood' }),
];

const context = { resolveSource: historySourceResolver(historySources(settings)), payments: paymentOptions(settings), now };
const ids = (patch: Partial<HistoryFilters>) => filterHistory(sales, { ...INITIAL_HISTORY_FILTERS, ...patch }, context).map((sale) => sale.id);

describe('history filters', () => {
  it.each<[string, Partial<HistoryFilters>, string[]]>([
    ['nothing chosen keeps every sale in order', {}, ['T-1', 'T-2', 'T-3', 'T-4']],
    ['search by part of a customer name, any case', { search: 'santo' }, ['T-1']],
    ['search by order number, else the id', { search: 't-3' }, ['T-3']],
    ['search by cashier', { search: 'SRI' }, ['T-2']],
    ['a customer phone is not searched', { search: '0811' }, []],
    ['today', { period: 'today' }, ['T-1']],
    ['"7 days" is the calendar week from Monday 00:00', { period: '7days' }, ['T-1', 'T-2']],
    ['month', { period: 'month' }, ['T-1', 'T-2', 'T-3']],
    ['range of whole days', { period: 'range', from: '2025-03-02', to: '2025-03-03' }, ['T-2', 'T-3']],
    ['range with one end filters nothing', { period: 'range', from: '2025-03-04' }, ['T-1', 'T-2', 'T-3', 'T-4']],
    ['order type matches exactly', { orderType: 'dine_in' }, ['T-1']],
    ['source by trimmed id', { source: 'walk_in' }, ['T-1']],
    ['source made from the name', { source: 'grab_food' }, ['T-2']],
    ['source by id, a voided sale included', { source: 'gofood' }, ['T-4']],
    ['payment by the stored method id', { payment: 'bca transfer' }, ['T-2']],
    ['payment "cash" also finds an older "Tunai"', { payment: 'cash' }, ['T-1', 'T-4']],
    ['split', { payment: 'split' }, ['T-3']],
    ['cashier', { cashier: 'Ani' }, ['T-1', 'T-3', 'T-4']],
    ['with adjustments: a net or an adjustment line', { adjustment: 'with' }, ['T-2', 'T-3']],
    ['without adjustments', { adjustment: 'without' }, ['T-1', 'T-4']],
    ['voided by flag or by status', { status: 'voided' }, ['T-3', 'T-4']],
    ['active', { status: 'active' }, ['T-1', 'T-2']],
  ])('%s', (_what, patch, expected) => {
    expect(ids(patch)).toEqual(expected);
  });

  it('lists payment options by the active methods then Split, and sources as the shop has them', () => {
    expect(paymentOptions(settings).map((option) => [option.value, option.label])).toEqual([['cash', 'Cash'], ['bca transfer', 'BCA Transfer'], ['split', 'Split']]);
    expect(historySources(settings).map((s) => s.id)).toEqual(['walk_in', 'gofood']);
    expect(historySources({ locale: 'en', orderSources: [] })).toEqual([]);
    expect(historySources({ locale: 'en' }).length).toBeGreaterThan(0);
  });

  it('lists every cashier of the sales, then the users not yet listed, once each', () => {
    expect(cashierList(sales, [user('U-1', { name: 'Sri' }), user('U-2', { name: 'Dewi' })])).toEqual(['Ani', 'Sri', 'Dewi']);
  });

  it.each([
    [25, 1, 10, 3, 1, 10],
    [25, 3, 5, 3, 21, 25],
    [25, 9, 5, 3, 21, 25],
    [0, 1, 0, 1, 1, 0],
  ])('%i sales, page %i: %i shown of %i pages, %i–%i', (count, page, shown, pages, first, last) => {
    const result = historyPage(Array.from({ length: count }, (_, i) => i), page);
    expect([result.items.length, result.pages, result.first, result.last]).toEqual([shown, pages, first, last]);
  });
});

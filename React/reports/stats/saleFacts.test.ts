import { describe, expect, it } from 'vitest';
import { cartLine, source, transaction } from '../../test/stateFixtures';
import type { CartLine } from '../../storage/types';
import { getReportDeliveryModeLabel, normalizeReportDeliveryMode } from './deliveryMode';
import {
  formatOrderNumber, getActiveReportSources, getAdjustmentNet, getListPriceSubtotal, getOrderTypeLabel,
  isVoidedTransaction, normalizeOrderType, resolveTransactionSource,
} from './saleFacts';

const loose = (fields: Record<string, unknown>): CartLine => fields as unknown as CartLine;

describe('sale facts', () => {
  it.each([
    [{ isVoided: true, status: 'completed' }, true],
    [{ isVoided: false, status: 'voided' }, true],
    [{ isVoided: 1, status: 'completed' }, false],
    [{ isVoided: false, status: 'completed' }, false],
  ])('isVoidedTransaction(%o) is %s', (sale, expected) => {
    expect(isVoidedTransaction(sale)).toBe(expected);
  });

  it.each([
    [' Dine_In ', 'dine_in'], ['take_away', 'take_away'], ['DELIVERY', 'delivery'], ['takeaway', null], [null, null], [undefined, null],
  ])('normalizeOrderType(%s) is %s', (value, expected) => {
    expect(normalizeOrderType(value)).toBe(expected);
  });

  it.each([
    ['dine_in', 'id', 'Dine-in'], ['take_away', 'en', 'Take Away'], ['delivery', 'id', 'Delivery'], ['', 'en', 'Retail'],
  ])('getOrderTypeLabel(%s, %s) is %s', (value, locale, expected) => {
    expect(getOrderTypeLabel(value, locale)).toBe(expected);
  });

  it.each([
    ['ORD-123', 'T-1', 'ORD-123'], ['', 'T-1700-abc', 'ORD-1700-abc'], [null, 'X-T-1', 'ORD-X-T-1'], [undefined, 'E-5', 'ORD-E-5'],
  ])('formatOrderNumber(%s, %s) is %s', (orderNumber, id, expected) => {
    expect(formatOrderNumber(orderNumber, id)).toBe(expected);
  });

  it.each<[string, CartLine[], number | undefined, number]>([
    ['the stored net', [cartLine('a', { isAdjustment: true, price: 500 })], -3, -3],
    ['a stored 0 wins too', [cartLine('a', { isAdjustment: true, price: 500 })], 0, 0],
    ['lines: quantity, zero falling through to 1, active price before price', [
      loose({ isAdjustment: true, quantity: 0, activePrice: -2000, price: 9 }),
      loose({ is_adjustment: true, qty: 2, price: 300 }),
      loose({ isAdjustment: true }),
    ], undefined, -1400],
  ])('getAdjustmentNet: %s', (_what, items, adjustmentTotal, expected) => {
    expect(getAdjustmentNet(transaction('t', { items, adjustmentTotal }))).toBe(expected);
  });

  it('getListPriceSubtotal takes list prices of regular lines, zeros falling through', () => {
    const items = [
      cartLine('a', { quantity: 2, price: 1000, activePrice: 800 }),
      loose({ quantity: 0, qty: 3, price: 0, unitPrice: 50 }),
      cartLine('adj', { isAdjustment: true, price: 99999 }),
    ];
    expect(getListPriceSubtotal(transaction('t', { items }))).toBe(2000 + 150);
  });

  it('lists the active sources by sort order, the locale defaults when the shop has none', () => {
    expect(getActiveReportSources({ orderSources: [source('b', 2), source('a', 1), source('c', 0, false)] }).map((s) => s.id)).toEqual(['a', 'b']);
    expect(getActiveReportSources({ locale: 'en', orderSources: [] })[0].name).toBe('Walk-in');
    expect(getActiveReportSources({}).length).toBeGreaterThan(0);
  });

  it.each([
    [{ orderSourceId: 'a' }, { id: 'a', name: 'a', icon: 'store', color: '#000000' }],
    [{ orderSourceId: 'gone', orderSourceName: '  Old  ' }, { id: 'gone', name: 'Old', icon: '🏷️', color: '#7C3AED' }],
    [{ orderSourceName: 'Go Food / 2' }, { id: 'go_food_2', name: 'Go Food / 2', icon: '🏷️', color: '#7C3AED' }],
    [{ orderSourceId: 'gone', orderSourceName: '   ' }, null],
    [{}, null],
  ])('resolveTransactionSource(%o)', (sale, expected) => {
    expect(resolveTransactionSource(sale, [source('a', 0)])).toEqual(expected);
  });
});

describe('report delivery modes', () => {
  it.each([
    ['', 'unknown', 'Standar', 'Standard'],
    ['  PICKUP ', 'pickup', 'Ambil Sendiri', 'Pickup'],
    ['ambil di toko', 'pickup', 'Ambil Sendiri', 'Pickup'],
    ['both', 'both', 'Kurir Toko / Morvel Delivery', 'Internal / Morvel Delivery'],
    ['morvel_go', 'morvel_go', 'Morvel Delivery', 'Morvel Delivery'],
    ['morvel internal', 'morvel_go', 'Morvel Delivery', 'Morvel Delivery'],
    ['Kurir Toko', 'internal', 'Kurir Toko', 'Internal Courier'],
    ['own courier', 'internal', 'Kurir Toko', 'Internal Courier'],
    ['drone', 'unknown', 'drone', 'drone'],
  ])('%j is %s', (text, mode, id, en) => {
    expect(normalizeReportDeliveryMode(text)).toBe(mode);
    expect(getReportDeliveryModeLabel(text, 'id')).toBe(id);
    expect(getReportDeliveryModeLabel(text, 'en')).toBe(en);
  });
});

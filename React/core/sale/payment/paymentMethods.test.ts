import { describe, expect, it } from 'vitest';
import { DEFAULT_PAYMENT_METHODS } from '../../../storage/defaults';
import type { PaymentMethod } from '../../../storage/types';
import { paymentMethod as method } from '../../../test/stateFixtures';
import { findPaymentMethod, givesChange, paymentMethodsOf, takesChange } from './paymentMethods';
import { nextQueueNumber } from './queueNumber';

describe('finding a payment method', () => {
  const methods = [method('cash', { type: 'cash' }), method('card'), method('digital'), method('Gopay')];
  it.each<[string | null, string | null]>([
    ['card', 'card'],
    ['Gopay', 'Gopay'],
    ['CARD', 'card'],
    ['CASH', 'cash'],
    ['QRIS', 'digital'],
    ['TRANSFER', 'card'],
    ['split', null],
    ['', null],
    [null, null],
  ])('%s finds %s', (id, found) => {
    expect(findPaymentMethod(id, methods)?.id ?? null).toBe(found);
  });

  it('uses the default methods when the settings hold none', () => {
    expect(paymentMethodsOf({ paymentMethods: [] })).toBe(DEFAULT_PAYMENT_METHODS);
    expect(paymentMethodsOf({})).toBe(DEFAULT_PAYMENT_METHODS);
    expect(paymentMethodsOf({ paymentMethods: methods })).toBe(methods);
  });
});

describe('change', () => {
  it.each<[string, PaymentMethod | null, boolean, boolean]>([
    ['cash that allows change', method('c', { type: 'cash', allowChange: true }), true, true],
    ['cash that allows none', method('c', { type: 'cash', allowChange: false }), true, false],
    ['non-cash that allows change', method('v', { allowChange: true }), true, true],
    ['non-cash without change', method('v'), false, false],
    ['cash with the flag unset', { ...method('c', { type: 'cash' }), allowChange: undefined } as unknown as PaymentMethod, true, true],
    ['no method', null, false, false],
  ])('%s: gives change %s, takes the typed tender %s', (_label, m, gives, takes) => {
    expect(givesChange(m)).toBe(gives);
    expect(takesChange(m)).toBe(takes);
  });
});

describe('the next queue number', () => {
  const now = new Date(2026, 11, 15, 8, 0).getTime();
  const on = { diningEnabled: true, diningConfig: { defaultOrderType: 'take_away' as const, autoQueueNumber: true, areas: [], tables: [] } };
  it.each<[string, object, string | null, number | null]>([
    ['a new day', { ...on, queueCounter: 40, queueCounterDate: '2026-12-14' }, 'take_away', 1],
    ['the same day', { ...on, queueCounter: 40, queueCounterDate: '2026-12-15' }, 'dine_in', 41],
    ['an unset counter on the same day', { ...on, queueCounterDate: '2026-12-15' }, null, 1],
    ['a delivery order', { ...on, queueCounter: 4, queueCounterDate: '2026-12-15' }, 'delivery', null],
    ['numbering off', { ...on, diningConfig: { ...on.diningConfig, autoQueueNumber: false } }, 'take_away', null],
    ['dining off', { ...on, diningEnabled: false }, 'take_away', null],
  ])('%s', (_label, settings, orderType, number) => {
    const ticket = nextQueueNumber(settings, orderType as never, now);
    expect(ticket?.queueNumber ?? null).toBe(number);
    if (ticket) expect(ticket.patch).toEqual({ queueCounter: number, queueCounterDate: '2026-12-15' });
  });
});

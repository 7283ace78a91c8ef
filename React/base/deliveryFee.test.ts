import { describe, expect, it } from 'vitest';
import { getDeliveryFee, type DeliveryFeeSource } from './deliveryFee';

describe('getDeliveryFee', () => {
  it.each<[string, DeliveryFeeSource | null | undefined, number]>([
    ['number', { deliveryFee: 7000 }, 7000],
    ['numeric text', { deliveryFee: '5000' }, 5000],
    ['snake-case key', { delivery_fee: 4000 }, 4000],
    ['camel-case key wins', { deliveryFee: 3000, delivery_fee: 9000 }, 3000],
    ['null skips to the next key', { deliveryFee: null, delivery_fee: 9000 }, 9000],
    ['context camel-case', { onlineOrderContext: { deliveryFee: 2500 } }, 2500],
    ['context snake-case', { onlineOrderContext: { delivery_fee: 5000 } }, 5000],
    ['own key before the context', { delivery_fee: 1000, onlineOrderContext: { deliveryFee: 2500 } }, 1000],
    ['negative', { deliveryFee: -1 }, 0],
    ['zero', { deliveryFee: 0 }, 0],
    ['non-numeric text', { deliveryFee: 'free' }, 0],
    ['infinite', { deliveryFee: Number.POSITIVE_INFINITY }, 0],
    ['NaN', { deliveryFee: Number.NaN }, 0],
    ['present but invalid stops the search', { deliveryFee: 'x', delivery_fee: 5000 }, 0],
    ['boolean', { deliveryFee: true }, 0],
    ['nothing', {}, 0],
    ['no record', undefined, 0],
  ])('%s → %s', (_label, record, expected) => {
    expect(getDeliveryFee(record)).toBe(expected);
  });
});

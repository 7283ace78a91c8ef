import { describe, expect, it } from 'vitest';
import { getTierPrice } from '../../state/tierPrice';
import type { PriceTier } from '../../../storage/types';
import { clampItemDiscount, getDiscountAmount, getDiscountedPrice } from './itemDiscount';
import {
  getAdjustmentItems,
  getItemQuantity,
  getItemUnitPrice,
  getRegularItems,
  hasAdjustments,
  isAdjustmentItem,
  sumAdjustments,
  type LooseLine,
} from './lineItems';
import { TIER_MESSAGES, validatePriceTiers } from './tierValidation';

const tier = (minQty: number, price: number, id = `T${minQty}-${price}`): PriceTier => ({ id, skuId: 'S', minQty, price });

describe('quantity tier price', () => {
  const ascending = [tier(3, 9000), tier(5, 8000)];
  const descending = [tier(5, 8000), tier(3, 9000)];
  it.each([
    [1, 10000],
    [2, 10000],
    [3, 9000],
    [4, 9000],
    [5, 8000],
    [40, 8000],
  ])('quantity %i costs %i per unit whichever order the tiers are stored in', (quantity, price) => {
    expect(getTierPrice(10000, quantity, ascending)).toBe(price);
    expect(getTierPrice(10000, quantity, descending)).toBe(price);
  });

  it('uses the list price without tiers, the later of equal tiers, and a tier above the list price', () => {
    expect(getTierPrice(10000, 9, [])).toBe(10000);
    expect(getTierPrice(10000, 9, undefined)).toBe(10000);
    expect(getTierPrice(10000, 2, [tier(2, 9500, 'a'), tier(2, 9400, 'b')])).toBe(9400);
    expect(getTierPrice(10000, 2, [tier(2, 12000)])).toBe(12000);
  });
});

describe('item discounts', () => {
  it.each([
    // unit, value, type, amount off, unit left
    [9999, 10, 'percentage', 999, 9000],
    [10000, 150, 'percentage', 10000, 0],
    [10000, 25, 'percentage', 2500, 7500],
    [10000, 2500, 'nominal', 2500, 7500],
    [10000, 12000, 'nominal', 10000, 0],
    [10000, -5, 'nominal', 0, 10000],
    [10000, -5, 'percentage', 0, 10000],
    [10000, 0, 'percentage', 0, 10000],
    [10000, 300, 'anything else', 300, 9700],
    [333, 33.3, 'percentage', 110, 223],
  ] as const)('unit %d with %d %s takes %d off and leaves %d', (unit, value, type, off, left) => {
    expect(getDiscountAmount(unit, value, type)).toBe(off);
    expect(getDiscountedPrice(unit, value, type)).toBe(left);
  });

  it('floors per unit, before multiplying by the quantity', () => {
    expect(getDiscountedPrice(9999, 10, 'percentage') * 3).toBe(27000);
  });

  it.each([
    [10000, -3, 'percentage', 0],
    [10000, 140, 'percentage', 100],
    [10000, 55.5, 'percentage', 55.5],
    [10000, 15000, 'nominal', 10000],
    [10000, -1, 'nominal', 0],
    [10000, 4000, 'nominal', 4000],
    [10000, Number.NaN, 'nominal', 0],
  ] as const)('the dialog applies unit %d, typed %d %s as %d', (unit, typed, type, applied) => {
    expect(clampItemDiscount(unit, typed, type)).toBe(applied);
  });
});

describe('validatePriceTiers', () => {
  const valid = (n: number) => Array.from({ length: n }, (_, i) => tier(i + 2, 1000 - i));
  it.each<[string, { minQty: number; price: number }[], string | null]>([
    ['an empty list', [], null],
    ['five ascending tiers', valid(5), null],
    ['six valid tiers, before any tier is read', valid(6), TIER_MESSAGES.tooMany],
    ['six tiers of which the first is broken', [tier(1, 0), ...valid(5)], TIER_MESSAGES.tooMany],
    ['a minimum of 1', [tier(1, 100)], TIER_MESSAGES.minQty],
    ['a price of 0', [tier(2, 0)], TIER_MESSAGES.price],
    ['a negative price', [tier(2, -4)], TIER_MESSAGES.price],
    ['equal minimums', [tier(2, 100), tier(2, 90)], TIER_MESSAGES.order],
    ['descending minimums', [tier(5, 100), tier(3, 90)], TIER_MESSAGES.order],
    ['a bad minimum after a bad order, in entered order', [tier(4, 100), tier(3, 90), tier(1, 5)], TIER_MESSAGES.order],
    ['a bad price before a bad order on the same tier', [tier(3, 100), tier(2, 0)], TIER_MESSAGES.price],
    ['a minimum that is not a number', [{ minQty: Number.NaN, price: 5 }], TIER_MESSAGES.minQty],
  ])('%s', (_label, tiers, message) => {
    expect(validatePriceTiers(tiers)).toBe(message);
  });

  it('uses the texts the product form shows', () => {
    expect(TIER_MESSAGES).toEqual({
      tooMany: 'Maximum 5 tiers allowed',
      minQty: 'Minimum quantity must be at least 2',
      price: 'Tier price must be greater than 0',
      order: 'Minimum quantities must be in ascending order with no duplicates',
    });
  });
});

describe('line helpers', () => {
  const product: LooseLine = { skuId: 'S1', quantity: 2, activePrice: 5000, price: 6000 };
  const adjustment: LooseLine = { skuId: 'ADJ-1', isAdjustment: true, quantity: 1, activePrice: -2000, price: -2000 };
  const olderAdjustment = { skuId: 'ADJ-2', is_adjustment: true, qty: 2, unitPrice: 750 } as LooseLine;
  const notQuite = { skuId: 'X', isAdjustment: 'true', quantity: 1, price: 10 } as unknown as LooseLine;

  it('tells adjustment lines by an exact true in either field name', () => {
    expect([product, adjustment, olderAdjustment, notQuite].map(isAdjustmentItem)).toEqual([false, true, true, false]);
    expect(isAdjustmentItem(null)).toBe(false);
  });

  it.each<[string, LooseLine, number, number]>([
    ['the cart fields', { quantity: 3, activePrice: 90, price: 100 }, 3, 90],
    ['older field names', { qty: '4', unitPrice: '12.5' }, 4, 12.5],
    ['a count and a price', { count: 2, price: 7 }, 2, 7],
    ['nothing', {}, 1, 0],
    ['zeros, which are present', { quantity: 0, qty: 5, activePrice: 0, price: 9 }, 0, 0],
    ['nulls, which are not', { quantity: null, qty: 6, activePrice: null, price: 8 } as unknown as LooseLine, 6, 8],
  ])('reads quantity and unit price from %s', (_label, line, quantity, unit) => {
    expect(getItemQuantity(line)).toBe(quantity);
    expect(getItemUnitPrice(line)).toBe(unit);
  });

  it('splits, sums and detects adjustment lines, and answers [] for what is not a list', () => {
    const items = [product, adjustment, olderAdjustment, notQuite];
    expect(getRegularItems(items)).toEqual([product, notQuite]);
    expect(getAdjustmentItems(items)).toEqual([adjustment, olderAdjustment]);
    expect(sumAdjustments(items)).toBe(-2000 + 1500);
    expect(hasAdjustments(items)).toBe(true);
    expect(hasAdjustments([product])).toBe(false);
    for (const notAList of [null, undefined, 'lines', { 0: product }]) {
      expect(getRegularItems(notAList)).toEqual([]);
      expect(getAdjustmentItems(notAList)).toEqual([]);
      expect(sumAdjustments(notAList)).toBe(0);
    }
  });
});

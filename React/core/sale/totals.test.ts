import { describe, expect, it } from 'vitest';
import { createInitialState } from '../state/initialState';
import { posReducer } from '../state/reducer';
import type { POSState } from '../state/stateTypes';
import type { BaseProduct, CartLine, Customer, ShopSettings } from '../../storage/types';
import { cartLine, sku, tier } from '../../test/stateFixtures';
import { computeSaleTotals, maxRedeemablePoints, type SaleTotals } from './totals';

/** Settings with every charge off, so each case switches on only what it tests. */
const plain: ShopSettings = {
  taxRate: 0,
  serviceChargeRate: 0,
  serviceChargeType: 'percentage',
  memberDiscountRate: 0,
  loyaltyEnabled: false,
};

const loyalty = { loyaltyEnabled: true, loyaltySettings: { spendingRequirement: 10000, pointsEarned: 1, redeemValue: 10 } };

const member = (points: number): Customer => ({ id: 'CU-1', name: 'Ani', isMember: true, points });
const walkIn = (points: number): Customer => ({ id: 'CU-2', name: 'Budi', isMember: false, points });

const adjustment = (amount: number, id = `ADJ-${amount}`): CartLine =>
  cartLine(id, { productId: 'adjustment', price: amount, activePrice: amount, isAdjustment: true, adjustmentType: 'manual_adjustment' });

type Sale = Partial<Pick<POSState, 'cart' | 'selectedCustomer' | 'manualDiscount' | 'manualDiscountType' | 'pointsToRedeem' | 'tenderedAmount' | 'onlineOrderContext'>>;

function totalsOf(sale: Sale, settings: ShopSettings = {}): SaleTotals {
  const state = createInitialState();
  return computeSaleTotals({ ...state, ...sale, shopSettings: { ...plain, ...settings } });
}

const twoLines = [
  cartLine('S1', { price: 10000, activePrice: 9999, quantity: 3, discount: 10, discountType: 'percentage' }),
  cartLine('S2', { price: 5000, activePrice: 5000, quantity: 2, discount: 1500, discountType: 'nominal' }),
];

describe('sale totals', () => {
  it.each<[string, Sale, ShopSettings, Partial<SaleTotals>]>([
    [
      'percentage and nominal item discounts, tax, percentage service, member and manual discounts, change',
      { cart: twoLines, selectedCustomer: member(0), manualDiscount: 2000, tenderedAmount: '50000' },
      { taxRate: 11, serviceChargeRate: 5, memberDiscountRate: 5 },
      // 9000 × 3 + 3500 × 2 = 34,000; tax 3,740; service 1,700; member 1,700 + manual 2,000
      { subtotal: 34000, tax: 3740, serviceCharge: 1700, memberDiscount: 1700, manualDiscountValue: 2000, discount: 3700, total: 35740, change: 14260 },
    ],
    [
      'the same cart for someone who is not a member',
      { cart: twoLines, selectedCustomer: walkIn(0), tenderedAmount: '50000' },
      { taxRate: 11, serviceChargeRate: 5, memberDiscountRate: 5 },
      { subtotal: 34000, memberDiscount: 0, discount: 0, total: 39440, change: 10560 },
    ],
    [
      'a percentage manual discount of the subtotal',
      { cart: [cartLine('S1', { activePrice: 20000 })], manualDiscount: 10, manualDiscountType: 'percentage' },
      {},
      { subtotal: 20000, manualDiscountValue: 2000, discount: 2000, total: 18000 },
    ],
    [
      'an amount service charge on an empty cart',
      { cart: [] },
      { serviceChargeType: 'nominal', serviceChargeRate: 2000 },
      { subtotal: 0, serviceCharge: 2000, total: 2000 },
    ],
    [
      'a service charge of unset type counts as an amount, whatever the subtotal',
      { cart: [cartLine('S1', { activePrice: 50000 })] },
      { serviceChargeType: undefined, serviceChargeRate: 1500 },
      { serviceCharge: 1500, total: 51500 },
    ],
    [
      'a manual discount of 150 % stops the net at 0; the delivery fee and adjustments still count',
      {
        cart: [cartLine('S1', { activePrice: 10000 }), adjustment(3000)],
        manualDiscount: 150,
        manualDiscountType: 'percentage',
        onlineOrderContext: { deliveryFee: 5000 },
      },
      { taxRate: 10 },
      { subtotal: 10000, tax: 1000, manualDiscountValue: 15000, adjustmentTotal: 3000, total: 8000 },
    ],
    [
      'adjustment lines only: no subtotal, tax or member discount; a fixed service charge counts',
      { cart: [adjustment(4000)], selectedCustomer: member(0) },
      { taxRate: 10, memberDiscountRate: 5, serviceChargeType: 'nominal', serviceChargeRate: 1000 },
      { subtotal: 0, tax: 0, memberDiscount: 0, adjustmentTotal: 4000, total: 5000 },
    ],
    [
      'negative adjustments never take the total below 0',
      { cart: [cartLine('S1', { activePrice: 3000 }), adjustment(-5000)] },
      {},
      { subtotal: 3000, adjustmentTotal: -5000, total: 0 },
    ],
    [
      'points redeemed and earned; the delivery fee earns nothing',
      { cart: [cartLine('S1', { activePrice: 50000 })], selectedCustomer: member(120), pointsToRedeem: 100, onlineOrderContext: { deliveryFee: '7000' } },
      loyalty,
      { pointsDiscount: 1000, pointsEarned: 4, total: 56000 },
    ],
    [
      'points never beyond the member\'s balance',
      { cart: [cartLine('S1', { activePrice: 50000 })], selectedCustomer: member(30), pointsToRedeem: 100 },
      loyalty,
      { pointsDiscount: 300, pointsRedeemed: 30, total: 49700 },
    ],
    [
      'no points for a customer who is not a member',
      { cart: [cartLine('S1', { activePrice: 50000 })], selectedCustomer: walkIn(80), pointsToRedeem: 20 },
      loyalty,
      { pointsDiscount: 0, pointsRedeemed: 0, pointsEarned: 0, total: 50000 },
    ],
    [
      'no points without a customer',
      { cart: [cartLine('S1', { activePrice: 50000 })], selectedCustomer: null, pointsToRedeem: 20 },
      loyalty,
      { pointsDiscount: 0, pointsRedeemed: 0, total: 50000 },
    ],
    [
      'loyalty off: points to redeem change nothing and nothing is earned',
      { cart: [cartLine('S1', { activePrice: 50000 })], selectedCustomer: member(120), pointsToRedeem: 100 },
      { ...loyalty, loyaltyEnabled: false },
      { pointsDiscount: 0, pointsEarned: 0, total: 50000 },
    ],
    [
      'a spending requirement and a rate of 0 count as 10,000 and 1',
      { cart: [cartLine('S1', { activePrice: 25000 })], selectedCustomer: member(0) },
      { loyaltyEnabled: true, loyaltySettings: { spendingRequirement: 0, pointsEarned: 0, redeemValue: 10 } },
      { pointsEarned: 2 },
    ],
    [
      'a negative spending requirement earns nothing',
      { cart: [cartLine('S1', { activePrice: 25000 })], selectedCustomer: member(0) },
      { loyaltyEnabled: true, loyaltySettings: { spendingRequirement: -5, pointsEarned: 3, redeemValue: 10 } },
      { pointsEarned: 0 },
    ],
    ['an empty tender gives no change', { cart: [cartLine('S1', { activePrice: 47500 })], tenderedAmount: '' }, {}, { total: 47500, change: 0 }],
    ['a tender that is not a number gives no change', { cart: [cartLine('S1', { activePrice: 47500 })], tenderedAmount: 'abc' }, {}, { change: 0 }],
    ['a tender below the total gives no change', { cart: [cartLine('S1', { activePrice: 47500 })], tenderedAmount: '40000' }, {}, { change: 0 }],
    ['a decimal tender', { cart: [cartLine('S1', { activePrice: 10.25 })], tenderedAmount: '20.5' }, {}, { change: 10.25 }],
  ])('%s', (_label, sale, settings, expected) => {
    expect(totalsOf(sale, settings)).toMatchObject(expected);
  });

  it('rounds nothing: a percentage tax keeps its fraction', () => {
    const totals = totalsOf({ cart: [cartLine('S1', { activePrice: 999 })] }, { taxRate: 11 });
    expect(totals.tax).toBeCloseTo(109.89, 10);
    expect(totals.total).toBeCloseTo(1108.89, 10);
  });

  it.each([
    ['ascending', [tier('A', 'S1', 3, 9000), tier('B', 'S1', 5, 8000)]],
    ['descending', [tier('B', 'S1', 5, 8000), tier('A', 'S1', 3, 9000)]],
  ])('prices a cart built by adds from tiers stored %s', (_order, tiers) => {
    const product: BaseProduct = { id: 'P1', name: 'Kopi', category: 'c', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [] };
    let state = posReducer(createInitialState(), { type: 'SET_PRICE_TIERS', payload: tiers });
    const subtotals: number[] = [];
    for (let i = 0; i < 5; i += 1) {
      state = posReducer(state, { type: 'ADD_TO_CART', payload: { sku: sku('S1', 'P1', { price: 10000 }), product } });
      subtotals.push(computeSaleTotals({ ...state, shopSettings: plain }).subtotal);
    }
    expect(subtotals).toEqual([10000, 20000, 27000, 36000, 40000]);
  });
});

describe('points a member may redeem on the cart', () => {
  it.each([
    [50000, 10, 120, 120],
    [500, 10, 120, 50],
    [5, undefined, 900, 500],
    [5, 0, 300, 300],
    [0, 10, 40, 0],
  ])('subtotal %d at %s per point with %d held: %d', (subtotal, value, held, points) => {
    expect(maxRedeemablePoints(subtotal, value, held)).toBe(points);
  });
});

// Figures for the sale engine's per-render and per-key work: the totals of a long cart, an add
// into it with many tiers, and the dialog's open-bill list. Run with `npx vitest bench --run React/sales`.
import { bench, describe } from 'vitest';
import { createInitialState } from '../state/initialState';
import { posReducer } from '../state/reducer';
import type { BaseProduct, Draft } from '../../storage/types';
import { cartLine, sku, tier } from '../../test/stateFixtures';
import { groupEntries, openBillEntries } from './openBills/openBillList';
import { computeSaleTotals } from './totals';

const base = createInitialState();
const settings = { ...base.shopSettings, taxRate: 11, serviceChargeRate: 5, loyaltyEnabled: true, loyaltySettings: { spendingRequirement: 10000, pointsEarned: 1, redeemValue: 10 } };
const lines = Array.from({ length: 60 }, (_, i) =>
  i % 10 === 9
    ? cartLine(`ADJ-${i}`, { isAdjustment: true, price: -500, activePrice: -500 })
    : cartLine(`S${i}`, { quantity: (i % 7) + 1, discount: i % 3 === 0 ? 10 : 500, discountType: i % 3 === 0 ? 'percentage' : 'nominal' }),
);
const bigCart = {
  ...base,
  shopSettings: settings,
  cart: lines,
  selectedCustomer: { id: 'C', name: 'Ani', isMember: true, points: 500 },
  pointsToRedeem: 40,
  tenderedAmount: '2000000',
  priceTiers: Array.from({ length: 300 }, (_, i) => tier(`t${i}`, `S${i % 60}`, 2 + (i % 5), 9000 - i)),
};
const product: BaseProduct = { id: 'P', name: 'Kopi', category: 'c', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [] };
const drafts: Draft[] = Array.from({ length: 200 }, (_, i) => ({
  id: `D-${i}`,
  timestamp: i,
  items: lines.slice(0, 5),
  name: `Bill ${i}`,
  manualDiscount: 0,
  manualDiscountType: 'nominal',
  source: 'local',
  orderType: (['dine_in', 'take_away', 'delivery'] as const)[i % 3],
  tableNumber: i % 3 === 0 ? String(i % 40) : null,
}));

describe('sale engine', () => {
  bench('computeSaleTotals: 60 lines, tax, service, member, points', () => {
    computeSaleTotals(bigCart);
  });
  bench('ADD_TO_CART into a 60-line cart with 300 tiers', () => {
    posReducer(bigCart, { type: 'ADD_TO_CART', payload: { sku: sku('S30', 'P'), product } });
  });
  bench('open-bill list: 200 bills grouped, with a live cart', () => {
    groupEntries(openBillEntries({ ...bigCart, drafts, activeDraftId: 'D-7' }, 1), 'id');
  });
});

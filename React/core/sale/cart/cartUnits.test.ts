// Adding several units of a SKU in one step reaches the cart that adding them one at a time
// reaches: the same line, quantity, stored price and tier price.
import { describe, expect, it } from 'vitest';
import { createInitialState } from '../../state/initialState';
import { posReducer } from '../../state/reducer';
import type { POSState } from '../../state/stateTypes';
import type { CartLine } from '../../../storage/types';
import { baseProduct, cartLine, sku, tier } from '../../../test/stateFixtures';

const product = baseProduct('P1', { name: 'Kopi Susu', category: 'drinks' });
const s1 = sku('S1', 'P1', { price: 10_000, cost: 4000, stock: 7 });
const TIERS = [tier('T1', 'S1', 3, 9000), tier('T2', 'S1', 5, 8000), tier('T3', 'S1', 1_000_000, 5000)];

const startingCarts: Array<[string, CartLine[]]> = [
  ['an empty cart', []],
  ['a cart holding another SKU', [cartLine('S9', { price: 3000, activePrice: 3000 })]],
  ['a cart already holding the SKU at an older price', [cartLine('S1', { price: 9500, activePrice: 9500, quantity: 2 }), cartLine('S9', { price: 3000 })]],
];

const stateWith = (cart: CartLine[]): POSState => ({ ...createInitialState(), priceTiers: TIERS, cart });
const addOne = (state: POSState) => posReducer(state, { type: 'ADD_TO_CART', payload: { sku: s1, product } });

describe('adding units in one step', () => {
  const cases = startingCarts.flatMap(([label, cart]) => [1, 2, 3, 4, 5, 6].map((units) => [label, units, cart] as const));

  it.each(cases)('%s, %i unit(s): the same cart as one unit at a time', (_label, units, cart) => {
    let oneByOne = stateWith(cart);
    for (let unit = 0; unit < units; unit += 1) oneByOne = addOne(oneByOne);
    const atOnce = posReducer(stateWith(cart), { type: 'ADD_TO_CART', payload: { sku: s1, product, units } });
    expect(atOnce.cart).toEqual(oneByOne.cart);
  });

  it.each([
    ['no units', 0],
    ['a negative count', -3],
    ['a count that is not a number', Number.NaN],
  ])('adds nothing for %s', (_label, units) => {
    const state = stateWith(startingCarts[2][1]);
    expect(posReducer(state, { type: 'ADD_TO_CART', payload: { sku: s1, product, units } }).cart).toBe(state.cart);
  });

  it('adds ten million units as one line at the tier of that quantity', () => {
    const next = posReducer(stateWith([]), { type: 'ADD_TO_CART', payload: { sku: s1, product, units: 10_000_000 } });
    expect(next.cart.map((line) => [line.skuId, line.quantity, line.price, line.activePrice])).toEqual([['S1', 10_000_000, 10_000, 5000]]);
  });
});

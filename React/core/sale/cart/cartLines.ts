// The reducer cases that edit the cart's lines and the sale date. Pure: the ids of new
// adjustment lines and the clock are the only outside values they read.
import { generateId } from '../../../base/ids';
import type { POSAction } from '../../state/actions';
import type { POSState } from '../../state/stateTypes';
import { getTierPrice, isAdjustmentLine } from '../../state/tierPrice';
import type { AdjustmentType, BaseProduct, CartLine, PriceTier, ProductSku } from '../../../storage/types';

const tiersOf = (tiers: readonly PriceTier[], skuId: string): PriceTier[] => tiers.filter((tier) => tier.skuId === skuId);

const firstNumber = (...values: unknown[]): number => {
  const found = values.find((value) => typeof value === 'number' && Number.isFinite(value));
  return typeof found === 'number' ? found : 0;
};

/** A new product line for `quantity` units of `sku` (one by default). */
export function newProductLine(sku: ProductSku, product: BaseProduct, tiers: readonly PriceTier[], quantity = 1): CartLine {
  return {
    skuId: sku.id,
    productId: product.id,
    productName: product.name,
    variantLabel: sku.variantLabel ?? '',
    price: sku.price,
    cost: typeof sku.cost === 'number' ? sku.cost : 0,
    stock: sku.stock,
    image_url_1: product.image_url_1 ?? '',
    quantity,
    note: '',
    activePrice: getTierPrice(sku.price, quantity, tiersOf(tiers, sku.id)),
    discount: 0,
    discountType: 'nominal',
  };
}

/** The adjustment line of a label and a signed amount; null when the label is blank or the amount 0 or not finite. */
export function newAdjustmentLine(label: unknown, amount: unknown, adjustmentType: unknown): CartLine | null {
  const text = typeof label === 'string' ? label.trim() : '';
  const value = amount === undefined || amount === null ? 0 : Number(amount);
  if (text === '' || !Number.isFinite(value) || value === 0) return null;
  return {
    skuId: generateId('ADJ'),
    productId: 'adjustment',
    productName: text,
    variantLabel: '',
    price: value,
    cost: 0,
    stock: 0,
    image_url_1: '',
    quantity: 1,
    note: '',
    activePrice: value,
    discount: 0,
    discountType: 'nominal',
    isAdjustment: true,
    adjustmentType: adjustmentType === 'platform_adjustment' ? 'platform_adjustment' : ('manual_adjustment' satisfies AdjustmentType),
    adjustmentLabel: text,
  };
}

/**
 * Adds `units` units in one step. The line reached is the one adding them one at a time gives:
 * a new line takes the SKU's price and the tier of its quantity, an existing line keeps its
 * stored price and gets the tier of its new quantity from the SKU's current price (each single
 * add re-prices from that, so only the last one counts).
 */
function addToCart(state: POSState, sku: ProductSku, product: BaseProduct, units: number): CartLine[] {
  if (units < 1) return state.cart;
  const existing = state.cart.find((line) => line.skuId === sku.id && !isAdjustmentLine(line));
  if (!existing) return [...state.cart, newProductLine(sku, product, state.priceTiers, units)];
  return state.cart.map((line) => {
    if (line !== existing) return line;
    const quantity = line.quantity + units;
    // A repeated add prices from the SKU's current price; the line's stored price stays.
    return { ...line, quantity, activePrice: getTierPrice(sku.price, quantity, tiersOf(state.priceTiers, sku.id)) };
  });
}

const wholeUnits = (units: number | undefined): number => (units === undefined ? 1 : Number.isFinite(units) ? Math.floor(units) : 0);

function updateLine(line: CartLine, updates: Partial<CartLine>, tiers: readonly PriceTier[]): CartLine {
  const merged: CartLine = { ...line, ...updates };
  if (isAdjustmentLine(merged)) {
    return {
      ...merged,
      quantity: 1,
      discount: 0,
      discountType: 'nominal',
      activePrice: firstNumber(updates.activePrice, updates.price, merged.activePrice, line.activePrice, line.price),
    };
  }
  if (updates.quantity === undefined) return merged;
  return { ...merged, activePrice: getTierPrice(merged.price, merged.quantity, tiersOf(tiers, merged.skuId)) };
}

/** The cart slice's line cases; undefined for every other action. */
export function cartLineCases(state: POSState, action: POSAction): POSState | undefined {
  switch (action.type) {
    case 'ADD_TO_CART':
      return { ...state, cart: addToCart(state, action.payload.sku, action.payload.product, wholeUnits(action.payload.units)) };
    case 'ADD_ADJUSTMENT': {
      const { label, amount, adjustmentType } = action.payload;
      const line = newAdjustmentLine(label, amount, adjustmentType);
      return line ? { ...state, cart: [...state.cart, line] } : state;
    }
    case 'UPDATE_CART_ITEM': {
      const { skuId, updates } = action.payload;
      return {
        ...state,
        cart: state.cart.map((line) => (line.skuId === skuId ? updateLine(line, updates, state.priceTiers) : line)),
      };
    }
    case 'REMOVE_FROM_CART':
      return { ...state, cart: state.cart.filter((line) => line.skuId !== action.payload) };
    case 'APPLY_ITEM_DISCOUNT': {
      const { skuId, discount, discountType } = action.payload;
      return {
        ...state,
        cart: state.cart.map((line) => (line.skuId === skuId ? { ...line, discount, discountType } : line)),
      };
    }
    case 'REMOVE_ITEM_DISCOUNT':
      return {
        ...state,
        cart: state.cart.map((line) => (line.skuId === action.payload ? { ...line, discount: 0, discountType: 'nominal' } : line)),
      };
    case 'SET_TRANSACTION_DATE':
      return { ...state, transactionDate: action.payload };
    default:
      return undefined;
  }
}

// Quantity price tiers: the unit price a cart line gets for its quantity. The reducer re-prices
// the cart with it when lines are restored or the tier list is reloaded, so it lives beside the
// state; every other user of tier prices imports it from here.
import type { CartLine, PriceTier } from '../../storage/types';

/** The price of the highest tier reached by `quantity`; the list price below every tier. */
export function getTierPrice(listPrice: number, quantity: number, tiers: readonly PriceTier[] | null | undefined): number {
  if (!tiers || tiers.length === 0) return listPrice;
  // Array sort is stable: tiers with equal minQty keep their stored order, so the later one wins.
  const sorted = [...tiers].sort((a, b) => a.minQty - b.minQty);
  let price = listPrice;
  for (const tier of sorted) {
    if (quantity < tier.minQty) break;
    price = tier.price;
  }
  return price;
}

export const isAdjustmentLine = (line: Pick<CartLine, 'isAdjustment' | 'is_adjustment'>): boolean =>
  line.isAdjustment === true || line.is_adjustment === true;

/** An adjustment line's fixed amount: its active price, else its price, else 0. */
const adjustmentAmount = (line: CartLine): number => line.activePrice ?? line.price ?? 0;

function tiersBySku(tiers: readonly PriceTier[]): Map<string, PriceTier[]> {
  const map = new Map<string, PriceTier[]>();
  for (const tier of tiers) {
    const list = map.get(tier.skuId);
    if (list) list.push(tier);
    else map.set(tier.skuId, [tier]);
  }
  return map;
}

/**
 * The cart re-priced against `tiers`: product lines get the tier price of their quantity,
 * adjustment lines quantity 1 at their fixed amount. `resetAdjustmentDiscount` also clears an
 * adjustment line's discount (restoring lines does; reloading tiers does not).
 */
export function repriceCart(cart: readonly CartLine[], tiers: readonly PriceTier[], resetAdjustmentDiscount: boolean): CartLine[] {
  const bySku = tiersBySku(tiers);
  return cart.map((line) => {
    if (isAdjustmentLine(line)) {
      const repriced: CartLine = { ...line, quantity: 1, activePrice: adjustmentAmount(line) };
      return resetAdjustmentDiscount ? { ...repriced, discount: 0, discountType: 'nominal' } : repriced;
    }
    return { ...line, activePrice: getTierPrice(line.price, line.quantity, bySku.get(line.skuId)) };
  });
}

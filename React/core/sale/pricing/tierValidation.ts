// The checks a SKU's tier list must pass before the product form stores it.
import { MAX_PRICE_TIERS } from '../../../storage/records/skuRecords';
import type { PriceTier } from '../../../storage/types';

export const TIER_MESSAGES = Object.freeze({
  tooMany: `Maximum ${MAX_PRICE_TIERS} tiers allowed`,
  minQty: 'Minimum quantity must be at least 2',
  price: 'Tier price must be greater than 0',
  order: 'Minimum quantities must be in ascending order with no duplicates',
});

type TierInput = Pick<PriceTier, 'minQty' | 'price'>;

/** null when the list is valid, else the first failure in entered order. */
export function validatePriceTiers(tiers: readonly TierInput[]): string | null {
  if (tiers.length > MAX_PRICE_TIERS) return TIER_MESSAGES.tooMany;
  for (let i = 0; i < tiers.length; i += 1) {
    const { minQty, price } = tiers[i];
    // Written as negated comparisons so a NaN typed into the form fails too.
    if (!(minQty >= 2)) return TIER_MESSAGES.minQty;
    if (!(price > 0)) return TIER_MESSAGES.price;
    if (i > 0 && !(minQty > tiers[i - 1].minQty)) return TIER_MESSAGES.order;
  }
  return null;
}

// Item discounts: what one unit of a line loses, and the unit price left.
import type { DiscountType } from '../../../storage/types';

const isPercentage = (type: DiscountType | string | null | undefined): boolean => type === 'percentage';

/** The amount taken off one unit: a floored share for "percentage" (at most 100 %), else at most the unit. */
export function getDiscountAmount(unitPrice: number, value: number, type: DiscountType | string | null | undefined): number {
  if (!(value > 0)) return 0;
  if (isPercentage(type)) return Math.floor((unitPrice * Math.min(value, 100)) / 100);
  return Math.min(value, unitPrice);
}

/** The unit price after the discount, never below 0. */
export function getDiscountedPrice(unitPrice: number, value: number, type: DiscountType | string | null | undefined): number {
  return Math.max(0, unitPrice - getDiscountAmount(unitPrice, value, type));
}

/** The value the discount dialog applies: 0 … 100 for a percentage, 0 … the unit price otherwise. */
export function clampItemDiscount(unitPrice: number, value: number, type: DiscountType | string | null | undefined): number {
  const typed = Number.isFinite(value) ? Math.max(0, value) : 0;
  return isPercentage(type) ? Math.min(typed, 100) : Math.min(typed, Math.max(0, unitPrice));
}

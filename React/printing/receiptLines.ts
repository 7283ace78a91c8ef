// What one stored sale line was charged. A completed sale keeps the list price (`price`), the
// unit price after quantity tiers (`activePrice`) and the line discount, and its total was
// computed from the discounted unit price × quantity with the discount floored per unit; a
// printed line must show that same amount or the receipt would not add up to its total.
import type { CartLine } from '../storage/types';

export interface ChargedLine {
  /** `quantity`, 1 when missing or 0. */
  quantity: number;
  /** The unit price charged: tier price less the per-unit discount (adjustments: their amount). */
  unitPrice: number;
  /** Amount taken off each unit by the line discount. */
  discountPerUnit: number;
  discountValue: number;
  discountType: string;
  lineTotal: number;
}

type LooseLine = Partial<CartLine> & { unitPrice?: unknown };

const num = (value: unknown): number | null => {
  if (value === null || value === undefined || value === '') return null;
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? n : null;
};

export function isAdjustmentLine(line: LooseLine): boolean {
  return line.isAdjustment === true || line.is_adjustment === true;
}

export function chargedLine(line: LooseLine): ChargedLine {
  const quantity = num(line.quantity) || 1;
  const unit = num(line.activePrice) ?? num(line.price) ?? num(line.unitPrice) ?? 0;
  const discountValue = num(line.discount) ?? 0;
  const discountType = line.discountType === 'percentage' ? 'percentage' : 'nominal';
  let discountPerUnit = 0;
  // Adjustment lines are summed at their fixed amount; a discount on them never applied.
  if (!isAdjustmentLine(line) && discountValue > 0) {
    discountPerUnit = discountType === 'percentage'
      ? Math.floor((unit * Math.min(discountValue, 100)) / 100)
      : Math.min(discountValue, unit);
    discountPerUnit = Math.max(0, Math.min(discountPerUnit, Math.max(0, unit)));
  }
  const unitPrice = isAdjustmentLine(line) ? unit : Math.max(0, unit - discountPerUnit);
  return { quantity, unitPrice, discountPerUnit, discountValue, discountType, lineTotal: quantity * unitPrice };
}

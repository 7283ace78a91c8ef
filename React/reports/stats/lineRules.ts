// How reports read the quantity, price and cost of one sale line.
import { getDiscountedPrice } from '../../core/sale/pricing/itemDiscount';
import type { ProductSku } from '../../storage/types';
import type { ReportLine } from './saleFacts';

const present = (value: unknown): boolean => value !== undefined && value !== null;

const numberOr = (value: unknown, fallback: number): number => {
  const n = Number(value);
  return Number.isFinite(n) ? n : fallback;
};

/** `quantity`, else `qty`, else `count`, else 0. */
export function quantityOrZero(line: ReportLine): number {
  if (present(line.quantity)) return numberOr(line.quantity, 0);
  if (present(line.qty)) return numberOr(line.qty, 0);
  if (present(line.count)) return numberOr(line.count, 0);
  return 0;
}

/** `quantity`, else `qty`, else 1 (a zero stays zero). */
export function quantityOrOne(line: ReportLine): number {
  if (present(line.quantity)) return numberOr(line.quantity, 0);
  if (present(line.qty)) return numberOr(line.qty, 0);
  return 1;
}

/**
 * The price a line was sold at: `activePrice`, else `price`, else `unitPrice`, else 0 (zero
 * counts as present), as the sale's own pricing reads it; without a list per line, as reports
 * read it for every line of every sale.
 */
function soldUnitPrice(line: ReportLine): number {
  if (present(line.activePrice)) return Number(line.activePrice);
  if (present(line.price)) return Number(line.price);
  if (present(line.unitPrice)) return Number(line.unitPrice);
  return 0;
}

/** The unit price after quantity tiers, less the line's item discount ("nominal" when untyped). */
export function discountedUnitPrice(line: ReportLine): number {
  const unit = numberOr(soldUnitPrice(line), 0);
  return getDiscountedPrice(unit, numberOr(line.discount ?? 0, 0), line.discountType ?? 'nominal');
}

/** The cost of one unit: the line's own `cost` (0 included), else its SKU's current cost, else 0. */
export function unitCost(line: ReportLine, skusById: ReadonlyMap<string, ProductSku>): number {
  return unitCostWith(line, line.skuId === undefined ? undefined : skusById.get(line.skuId));
}

/** `unitCost` with the line's SKU already looked up. */
export function unitCostWith(line: ReportLine, sku: ProductSku | undefined): number {
  if (present(line.cost)) return numberOr(line.cost, 0);
  return sku ? numberOr(sku.cost, 0) : 0;
}

export interface LineDiscounts {
  /** What quantity tiers took off the list price. */
  qty: number;
  /** The line's item discount, neither floored nor capped. */
  manual: number;
}

/** The tier discount and the item discount of a line over `quantityOrOne` units. */
export function lineDiscounts(line: ReportLine): LineDiscounts {
  const q = quantityOrOne(line);
  const list = numberOr(line.price, 0) || 0;
  const active = numberOr(line.activePrice, 0) || list;
  const d = numberOr(line.discount ?? 0, 0);
  const qty = list > active ? (list - active) * q : 0;
  const manual = line.discountType === 'percentage' ? ((active * d) / 100) * q : d * q;
  return { qty, manual };
}

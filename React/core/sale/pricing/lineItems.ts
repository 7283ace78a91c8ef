// Product lines and adjustment lines of a cart, an open bill or a stored sale.
import { isAdjustmentLine } from '../../state/tierPrice';
import type { CartLine } from '../../../storage/types';

/** Any line as readers meet it: the cart's form, or an older record with other field names. */
export type LooseLine = Partial<CartLine> & {
  qty?: number | string | null;
  count?: number | string | null;
  unitPrice?: number | string | null;
};

const present = (value: unknown): boolean => value !== undefined && value !== null;

/** true when `isAdjustment` or the older `is_adjustment` is exactly true. */
export function isAdjustmentItem(line: LooseLine | null | undefined): boolean {
  return Boolean(line) && isAdjustmentLine(line as CartLine);
}

function firstPresentNumber(values: readonly unknown[], fallback: number): number {
  const found = values.find(present);
  return found === undefined ? fallback : Number(found);
}

/** `quantity`, else `qty`, else `count`, else 1; zero counts as present. */
export function getItemQuantity(line: LooseLine): number {
  return firstPresentNumber([line.quantity, line.qty, line.count], 1);
}

/** `activePrice`, else `price`, else `unitPrice`, else 0; zero counts as present. */
export function getItemUnitPrice(line: LooseLine): number {
  return firstPresentNumber([line.activePrice, line.price, line.unitPrice], 0);
}

/** The product lines; [] for anything that is not a list. */
export function getRegularItems<T extends LooseLine>(items: readonly T[]): T[];
export function getRegularItems(items: unknown): LooseLine[];
export function getRegularItems(items: unknown): LooseLine[] {
  return Array.isArray(items) ? (items as LooseLine[]).filter((line) => !isAdjustmentItem(line)) : [];
}

/** The adjustment lines; [] for anything that is not a list. */
export function getAdjustmentItems<T extends LooseLine>(items: readonly T[]): T[];
export function getAdjustmentItems(items: unknown): LooseLine[];
export function getAdjustmentItems(items: unknown): LooseLine[] {
  return Array.isArray(items) ? (items as LooseLine[]).filter((line) => isAdjustmentItem(line)) : [];
}

/** The signed sum of the adjustment lines. */
export function sumAdjustments(items: unknown): number {
  return getAdjustmentItems(items).reduce((sum, line) => sum + getItemQuantity(line) * getItemUnitPrice(line), 0);
}

export function hasAdjustments(items: unknown): boolean {
  return getAdjustmentItems(items).length > 0;
}

// Values the cart panel derives from the state: its lines with prices, the order types it
// offers, the queue-number preview and the payment tiles.
import { toDateKey } from '../../core/format';
import { getActiveOrderSources } from '../../core/state/orderSources';
import { DEFAULT_PAYMENT_METHODS, getDefaultOrderSources } from '../../storage/defaults';
import type { CartLine, OrderSource, OrderType, PaymentMethod, SaleSource, ShopSettings } from '../../storage/types';
import { getDiscountedPrice } from '../../core/sale/pricing/itemDiscount';
import { isAdjustmentItem } from '../../core/sale/pricing/lineItems';

export interface PanelLine extends CartLine {
  finalUnitPrice: number;
  lineTotal: number;
  noteText: string;
  detailText: string;
  adjustment: boolean;
}

export function panelLines(cart: readonly CartLine[], adjustmentWord: string): PanelLine[] {
  return cart.map((line) => {
    const adjustment = isAdjustmentItem(line);
    // An adjustment line keeps its sign; only product lines take a discount.
    const finalUnitPrice = adjustment ? Number(line.activePrice ?? line.price) || 0 : getDiscountedPrice(line.activePrice, line.discount, line.discountType);
    return {
      ...line,
      adjustment,
      finalUnitPrice,
      lineTotal: finalUnitPrice * line.quantity,
      noteText: (line.note ?? '').trim(),
      detailText: adjustment ? line.adjustmentLabel || adjustmentWord : (line.variantLabel ?? '').trim(),
    };
  });
}

export const cartItemCount = (lines: readonly Pick<CartLine, 'quantity'>[]): number => lines.reduce((sum, line) => sum + (Number(line.quantity) || 0), 0);

export const deliveryAvailable = (settings: ShopSettings, cartSource: SaleSource): boolean => settings.deliveryEnabled === true && cartSource === 'local';

export function orderTypeOptions(settings: ShopSettings, cartSource: SaleSource): OrderType[] {
  const delivery = deliveryAvailable(settings, cartSource);
  const options: OrderType[] = settings.diningEnabled ? ['take_away', 'dine_in'] : delivery ? ['take_away'] : [];
  if (delivery) options.push('delivery');
  return options;
}

export const defaultDeliveryMode = (settings: ShopSettings): string =>
  settings.morvelDeliveryEnabled === true && settings.deliveryEnabled === true ? 'both' : 'internal';

/** The number the next completed sale will take; null when numbering is off. */
export function previewQueueNumber(settings: ShopSettings, now: number = Date.now()): number | null {
  if (!settings.diningEnabled || settings.diningConfig?.autoQueueNumber !== true) return null;
  const counter = typeof settings.queueCounter === 'number' && Number.isFinite(settings.queueCounter) ? settings.queueCounter : 0;
  return settings.queueCounterDate === toDateKey(now) ? counter + 1 : 1;
}

/** The settings' order sources (the shop language's defaults when none is stored), active ones by `sortOrder`. */
export function activeOrderSources(settings: ShopSettings): OrderSource[] {
  const stored = Array.isArray(settings.orderSources) && settings.orderSources.length > 0 ? settings.orderSources : null;
  return getActiveOrderSources(stored ?? getDefaultOrderSources(settings.locale === 'en' ? 'en' : 'id'));
}

export function optionsGridColumns(hasSources: boolean, type: OrderType | null, queueShown: boolean): number {
  const count = [hasSources, type === 'dine_in', queueShown && type !== 'delivery'].filter(Boolean).length;
  return Math.min(3, Math.max(1, count));
}

export type PaymentTile = Pick<PaymentMethod, 'id' | 'name' | 'icon'>;

export const SPLIT_TILE: PaymentTile = { id: 'split', icon: '✂️', name: 'Split' };

/** With more than 4 entries the first 3 are tiles and the rest go to the "More" sheet. */
export function paymentTiles(settings: Pick<ShopSettings, 'paymentMethods'>): { primary: PaymentTile[]; more: PaymentTile[] } {
  const methods = Array.isArray(settings.paymentMethods) && settings.paymentMethods.length > 0 ? settings.paymentMethods : DEFAULT_PAYMENT_METHODS;
  const active = methods
    .filter((method) => method.isActive !== false)
    .sort((a, b) => (a.sortOrder ?? 0) - (b.sortOrder ?? 0))
    .map(({ id, name, icon }) => ({ id, name, icon }));
  const all = [...active, SPLIT_TILE];
  return all.length > 4 ? { primary: all.slice(0, 3), more: all.slice(3) } : { primary: all, more: [] };
}

/** The quantity a typed text gives: a whole number of at least 1, else 1. */
export function typedQuantity(text: string): number {
  const trimmed = text.trim();
  if (!/^\d+$/.test(trimmed)) return 1;
  return Math.max(1, Number(trimmed));
}

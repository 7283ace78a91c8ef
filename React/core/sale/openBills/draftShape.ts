// Open bills built from the cart, and carts rebuilt from open bills.
import { getDeliveryFee } from '../../../base/deliveryFee';
import type { OnlineOrderContext, POSState } from '../../state/stateTypes';
import type { CartLine, Draft, ProductSku } from '../../../storage/types';
import { onlineContextFields } from '../onlineContextFields';

const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** The loaded bill: the stored bill whose id is the cart's `activeDraftId`. */
export const loadedBillOf = (state: Pick<POSState, 'drafts' | 'activeDraftId'>): Draft | null =>
  (state.activeDraftId && state.drafts.find((draft) => draft.id === state.activeDraftId)) || null;

/** The bill of the cart as it stands. */
export function draftFromCart(state: POSState, id: string, name: string, now: number): Draft {
  const draft: Draft = {
    id,
    timestamp: now,
    items: state.cart,
    customerId: state.selectedCustomer?.id,
    name,
    manualDiscount: state.manualDiscount,
    manualDiscountType: state.manualDiscountType,
    source: state.cartSource,
    onlineOrderRef: state.onlineOrderRef,
    ...onlineContextFields(state.onlineOrderContext),
  };
  if (state.orderType) draft.orderType = state.orderType;
  if (state.orderSourceId) draft.orderSourceId = state.orderSourceId;
  if (state.tableNumber) draft.tableNumber = state.tableNumber;
  if (state.queueNumber !== null && state.queueNumber !== undefined) draft.queueNumber = state.queueNumber;
  const fee = getDeliveryFee({ onlineOrderContext: state.onlineOrderContext });
  if (fee > 0) draft.deliveryFee = fee;
  return draft;
}

type StoredLine = Partial<CartLine> & { id?: unknown; name?: unknown; imageUrl?: unknown };

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

/** A bill's lines rebuilt field by field; a missing cost comes from the SKU the state holds. */
export function cartLinesOfDraft(draft: Pick<Draft, 'items'>, skus: readonly ProductSku[]): CartLine[] {
  const lines = Array.isArray(draft.items) ? (draft.items as StoredLine[]) : [];
  return lines
    .filter((line) => line !== null && typeof line === 'object')
    .map((line) => {
      const skuId = typeof line.skuId === 'string' ? line.skuId : text(line.id);
      const price = isNumber(line.price) ? line.price : 0;
      const cost = isNumber(line.cost) ? line.cost : (skus.find((sku) => sku.id === skuId)?.cost ?? 0);
      const rebuilt: CartLine = {
        skuId,
        productId: text(line.productId),
        productName: text(line.productName) || text(line.name) || 'Unknown',
        variantLabel: text(line.variantLabel),
        price,
        cost: isNumber(cost) ? cost : 0,
        stock: isNumber(line.stock) ? line.stock : 0,
        image_url_1: typeof line.image_url_1 === 'string' ? line.image_url_1 : text(line.imageUrl),
        quantity: isNumber(line.quantity) ? line.quantity : 1,
        note: text(line.note),
        activePrice: isNumber(line.activePrice) ? line.activePrice : price,
        discount: isNumber(line.discount) ? line.discount : 0,
        discountType: line.discountType === 'percentage' ? 'percentage' : 'nominal',
      };
      if (typeof line.sendToKitchen === 'boolean') rebuilt.sendToKitchen = line.sendToKitchen;
      if (line.isAdjustment === true || line.is_adjustment === true) {
        rebuilt.isAdjustment = true;
        if (line.adjustmentType) rebuilt.adjustmentType = line.adjustmentType;
        if (line.adjustmentLabel !== undefined) rebuilt.adjustmentLabel = line.adjustmentLabel;
      }
      return rebuilt;
    });
}

/** The cart's delivery data from a bill, or null when the bill carries none. */
export function contextOfDraft(draft: Draft): OnlineOrderContext | null {
  const carries = Boolean(draft.onlineOrderRef || draft.onlineDeliveryMode || draft.onlineCustomerAddress || draft.deliveryFee);
  if (!carries) return null;
  return {
    deliveryMode: draft.onlineDeliveryMode ?? null,
    deliveryFee: draft.deliveryFee ?? null,
    customerAddress: draft.onlineCustomerAddress ?? null,
    customerLat: draft.onlineCustomerLat ?? null,
    customerLng: draft.onlineCustomerLng ?? null,
    locationLabel: draft.onlineLocationLabel ?? null,
    customerNote: draft.onlineCustomerNote ?? null,
    identifierType: draft.onlineIdentifierType ?? null,
    identifierValue: draft.onlineIdentifierValue ?? null,
  };
}

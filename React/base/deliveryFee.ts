// The delivery fee of an order, a cart or an open bill, whichever key carries it.

export interface DeliveryFeeSource {
  deliveryFee?: unknown;
  delivery_fee?: unknown;
  onlineOrderContext?: { deliveryFee?: unknown; delivery_fee?: unknown } | null;
}

const present = (value: unknown): boolean => value !== undefined && value !== null;

/** The first present of deliveryFee, delivery_fee and the same two in onlineOrderContext; 0 unless finite and above 0. */
export function getDeliveryFee(record: DeliveryFeeSource | null | undefined): number {
  if (!record) return 0;
  const context = record.onlineOrderContext ?? undefined;
  const candidates = [record.deliveryFee, record.delivery_fee, context?.deliveryFee, context?.delivery_fee];
  const raw = candidates.find(present);
  if (raw === undefined || typeof raw === 'boolean') return 0;
  const fee = typeof raw === 'number' ? raw : Number(raw);
  return Number.isFinite(fee) && fee > 0 ? fee : 0;
}

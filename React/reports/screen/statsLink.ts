// The report figures and helpers the screen, its sections and the invoice dialog read.
import { getAdjustmentItems, getRegularItems, type LooseLine } from '../../core/sale/pricing/lineItems';
import { translate } from '../../i18n/translate';
import type { Transaction } from '../../storage/types';

export function formatOrderNumber(orderNumber: string | null | undefined, id: string): string {
  return orderNumber ? orderNumber : `ORD-${String(id).replace(/^T-/, '')}`;
}

export function isVoidedTransaction(sale: Pick<Transaction, 'isVoided' | 'status'>): boolean {
  return sale.isVoided === true || sale.status === 'voided';
}

export function normalizeOrderType(value: unknown): 'dine_in' | 'take_away' | 'delivery' | null {
  const text = String(value ?? '').trim().toLowerCase();
  return text === 'dine_in' || text === 'take_away' || text === 'delivery' ? text : null;
}

export function getOrderTypeLabel(value: unknown, locale: string): string {
  const type = normalizeOrderType(value);
  if (type === 'dine_in') return translate('dining', 'dineIn', locale);
  if (type === 'take_away') return translate('dining', 'takeAway', locale);
  if (type === 'delivery') return translate('dining', 'delivery', locale);
  return 'Retail';
}

export type ReportDeliveryMode = 'pickup' | 'both' | 'morvel_go' | 'internal' | 'unknown';

export function normalizeReportDeliveryMode(mode: string | null | undefined): ReportDeliveryMode {
  const m = String(mode ?? '').trim().toLowerCase();
  if (m === '') return 'unknown';
  if (m.includes('pickup') || m.includes('ambil')) return 'pickup';
  if (m.includes('both')) return 'both';
  if (m.includes('morvel')) return 'morvel_go';
  if (m.includes('internal') || m.includes('kurir') || m.includes('courier')) return 'internal';
  return 'unknown';
}

export function getReportDeliveryModeLabel(mode: string | null | undefined, locale: string): string {
  const en = locale === 'en';
  switch (normalizeReportDeliveryMode(mode)) {
    case 'pickup':
      return en ? 'Pickup' : 'Ambil Sendiri';
    case 'internal':
      return en ? 'Internal Courier' : 'Kurir Toko';
    case 'morvel_go':
      return 'Morvel Delivery';
    case 'both':
      return en ? 'Internal / Morvel Delivery' : 'Kurir Toko / Morvel Delivery';
    default:
      return String(mode ?? '') || (en ? 'Standard' : 'Standar');
  }
}

const qtyOrOne = (line: LooseLine): number => Number(line.quantity) || Number(line.qty) || 1;

export function getAdjustmentNet(sale: Pick<Transaction, 'adjustmentTotal' | 'items'>): number {
  if (typeof sale.adjustmentTotal === 'number') return sale.adjustmentTotal;
  return getAdjustmentItems(sale.items).reduce((sum, line) => sum + qtyOrOne(line) * Number(line.activePrice ?? line.price ?? 0), 0);
}

export function getListPriceSubtotal(sale: Pick<Transaction, 'items'>): number {
  return getRegularItems(sale.items as LooseLine[]).reduce((sum, line) => sum + qtyOrOne(line) * (Number(line.price) || Number(line.unitPrice) || 0), 0);
}

// The invoice view's totals: list-price subtotal (adjustment lines inside), the order's
// deductions and charges, the total, what was paid and the split parts.
import { getDeliveryFee } from '../../base/deliveryFee';
import { normalizePaymentMethodName } from '../../core/paymentMethods';
import { translate } from '../../i18n/translate';
import { readPrintSettings } from '../../printing/printRouting';
import type { PaymentMethod, Transaction } from '../../storage/types';
import { findMethod, invoiceParts, viewSubtotal } from './invoiceModel';

export interface TotalsRow {
  key: string;
  label: string;
  value: string;
  strong?: boolean;
  ruled?: boolean;
}

const has = (value: unknown): boolean => value !== undefined && value !== null;
const above0 = (value: unknown): boolean => Number(value) > 0;

/** The split rows' names come from the settings copy of the print layer, else the shop's list. */
function splitPartName(methodId: string, fallback: readonly PaymentMethod[] | undefined): string {
  const copy = readPrintSettings().paymentMethods;
  const method = findMethod(Array.isArray(copy) && copy.length > 0 ? copy : fallback, methodId);
  return method ? `${method.icon} ${normalizePaymentMethodName(method.name)}` : normalizePaymentMethodName(methodId);
}

export function viewTotalsRows(sale: Transaction, locale: string, money: (n: number) => string, methods?: readonly PaymentMethod[]): TotalsRow[] {
  const t = (section: string, key: string) => translate(section, key, locale);
  const rows: TotalsRow[] = [{ key: 'subtotal', label: t('report', 'subtotal'), value: money(viewSubtotal(sale)) }];
  if (has(sale.discount) && above0(sale.discount)) rows.push({ key: 'discount', label: t('report', 'discount'), value: `-${money(sale.discount)}` });
  if (above0(sale.tax)) rows.push({ key: 'tax', label: t('report', 'tax'), value: money(sale.tax) });
  if (above0(sale.serviceCharge)) rows.push({ key: 'service', label: t('report', 'serviceCharge'), value: money(sale.serviceCharge) });
  const fee = getDeliveryFee(sale);
  if (fee > 0) rows.push({ key: 'fee', label: locale === 'en' ? 'Delivery Fee' : 'Ongkir', value: money(fee) });
  if (above0(sale.pointsRedeemed)) {
    rows.push({ key: 'points', label: `${t('loyalty', 'pointRedeemed')} (${sale.pointsRedeemed} PTS)`, value: `-${money(Number(sale.pointsDiscount) || 0)}` });
  }
  if (above0(sale.pointsEarned)) rows.push({ key: 'earned', label: t('loyalty', 'earnPoints'), value: `+${sale.pointsEarned} PTS` });
  rows.push({ key: 'total', label: t('cart', 'total'), value: money(sale.total), strong: true, ruled: true });
  if (has(sale.tenderedAmount)) rows.push({ key: 'paid', label: t('payment', 'paid'), value: money(Number(sale.tenderedAmount) || 0) });
  if (has(sale.change) && above0(sale.change)) rows.push({ key: 'change', label: t('payment', 'change'), value: money(sale.change) });
  const parts = invoiceParts(sale);
  if (parts.length > 0) {
    rows.push({ key: 'split', label: 'Split Payment', value: '' });
    parts.forEach((part, index) => rows.push({ key: `part-${index}`, label: splitPartName(part.methodId, methods), value: money(part.amount) }));
  }
  return rows;
}

export function TotalsBlock({ rows }: { rows: TotalsRow[] }) {
  return (
    <dl className="space-y-1.5 text-sm" data-testid="invoice-totals">
      {rows.map((row) => (
        <div
          key={row.key}
          data-row={row.key}
          className={`flex justify-between gap-4 ${row.ruled ? 'mt-2 border-t border-gray-200 pt-2' : ''} ${row.strong ? 'text-base font-bold text-gray-900' : 'text-gray-700'}`}
        >
          <dt>{row.label}</dt>
          <dd className="tabular-nums">{row.value}</dd>
        </div>
      ))}
    </dl>
  );
}

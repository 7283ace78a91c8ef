// Pieces both invoices show: the facts grid, the order chips and the delivery block.
import { MapPin } from 'lucide-react';
import type { ReactNode } from 'react';
import { getDeliveryFee } from '../../base/deliveryFee';
import { CourierChooser } from '../../core/couriers/CourierChooser';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import { openExternalUrl } from '../../printing/nativeBridge';
import type { Transaction } from '../../storage/types';
import { dispatchPatch } from './courierDispatch';
import { coordinatesOf, coordinatesText, deliveryTitle, hasDeliveryBlock, mapsUrl, queueText } from './invoiceModel';

export function Fact({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="min-w-0">
      <p className="text-[11px] font-medium uppercase tracking-wide text-gray-500">{label}</p>
      <div className="text-sm font-medium text-gray-900 break-words">{children}</div>
    </div>
  );
}

/** Order type, queue and table; `typeLabel` null leaves the type chip out. */
export function OrderChips({ sale, typeLabel, locale }: { sale: Transaction; typeLabel: string | null; locale: string }) {
  const t = (key: string) => translate('dining', key, locale);
  const hasQueue = sale.queueNumber !== undefined && sale.queueNumber !== null && String(sale.queueNumber) !== '';
  if (!sale.orderType && !hasQueue && !sale.tableNumber) return null;
  const chip = 'rounded-full bg-purple-50 px-3 py-1 text-xs font-semibold text-purple-700';
  return (
    <div className="flex flex-wrap gap-2" data-testid="invoice-chips">
      {typeLabel && <span className={chip}>{typeLabel}</span>}
      {hasQueue && <span className={chip}>{`${t('queueNumber')} #${queueText(sale.queueNumber!)}`}</span>}
      {sale.tableNumber && <span className={chip}>{`${t('tableNumber')}: ${sale.tableNumber}`}</span>}
    </div>
  );
}

function openMaps(url: string): void {
  if (!openExternalUrl(url)) window.open(url, '_blank', 'noopener,noreferrer');
}

export interface DeliveryBlockProps {
  sale: Transaction;
  locale: string;
  money: (amount: number) => string;
  modeLabel: (mode: string) => string;
}

export function DeliveryBlock({ sale, locale, money, modeLabel }: DeliveryBlockProps) {
  const { state, patchTransaction } = usePOS();
  if (!hasDeliveryBlock(sale)) return null;
  const en = locale === 'en';
  const fee = getDeliveryFee(sale);
  const point = coordinatesOf(sale);
  return (
    <section className="rounded-2xl border border-sky-100 bg-sky-50/60 p-4 text-sm text-gray-800" data-testid="invoice-delivery">
      <h3 className="mb-2 font-semibold text-sky-800">{deliveryTitle(sale, locale)}</h3>
      <div className="space-y-1">
        {sale.onlineOrderRef && <p>{`Ref: #${sale.onlineOrderRef}`}</p>}
        {sale.onlineDeliveryMode && <p>{`${en ? 'Method' : 'Metode'}: ${modeLabel(sale.onlineDeliveryMode)}`}</p>}
        {fee > 0 && <p>{`${en ? 'Delivery Fee' : 'Ongkir'}: ${money(fee)}`}</p>}
        {sale.onlineCustomerAddress && <p>{sale.onlineCustomerAddress}</p>}
        {point && <p>{coordinatesText(point)}</p>}
        {sale.onlineLocationLabel && <p>{sale.onlineLocationLabel}</p>}
        {sale.onlineCustomerNote && <p>{`${en ? 'Note' : 'Catatan'}: ${sale.onlineCustomerNote}`}</p>}
      </div>
      <div className="mt-3 flex flex-wrap gap-2">
        <CourierChooser
          tx={sale}
          locale={locale}
          onDispatch={(sent) => void patchTransaction(sale.id, dispatchPatch(sent, state.currentUser?.name))}
        />
        {point && (
          <button
            type="button"
            className="inline-flex items-center gap-1 rounded-xl border border-sky-200 bg-white px-3 py-1.5 text-xs font-semibold text-sky-700"
            onClick={() => openMaps(mapsUrl(point))}
          >
            <MapPin size={14} aria-hidden="true" /> Maps
          </button>
        )}
      </div>
    </section>
  );
}

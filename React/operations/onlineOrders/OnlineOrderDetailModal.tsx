// One online order in full: items, delivery information, the customer's note, status and
// customer, with "Open to Cart" and cancel for a pending order.
import { X } from 'lucide-react';
import { getDeliveryFee } from '../../base/deliveryFee';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import { localTexts } from '../../i18n/localTexts';
import type { OnlineOrder } from '../../storage/types';
import { formatOnlineDeliveryMode, orderAddress, orderCustomerName, orderDeliveryMode, parseOnlineOrderNote, readOrderItems } from './onlineOrderFields';
import { formatOrderTime } from './orderTime';

const detailText = localTexts({
  deliveryInfo: { id: 'Informasi Pengiriman', en: 'Delivery Information' },
  deliveryFee: { id: 'Ongkir', en: 'Delivery Fee' },
  customerNote: { id: 'Catatan Pelanggan', en: 'Customer Note' },
  orderStatus: { id: 'Status Pesanan', en: 'Order Status' },
  customer: { id: 'Pelanggan', en: 'Customer' },
});

export interface OnlineOrderDetailModalProps {
  order: OnlineOrder;
  /** The status as shown (local override, or processed once sold). */
  status: string;
  locale: string;
  currencySymbol?: string;
  onClose: () => void;
  onOpenToCart: (order: OnlineOrder) => void;
  onCancelOrder: (order: OnlineOrder) => void;
}

export function OnlineOrderDetailModal({ order, status, locale, currencySymbol, onClose, onOpenToCart, onCancelOrder }: OnlineOrderDetailModalProps) {
  const t = (key: string) => translate('onlineOrders', key, locale);
  const number = (value: number) => new Intl.NumberFormat(locale === 'en' ? 'en-US' : 'id-ID').format(value);
  const symbol = currencySymbol || 'Rp';
  const { customerNote, locationLabel } = parseOnlineOrderNote(order.note);
  const fee = getDeliveryFee(order);
  const deliveryMode = orderDeliveryMode(order);
  const address = orderAddress(order);
  const hasDelivery = !!deliveryMode || !!address || !!locationLabel;
  return (
    <div className="fixed inset-0 z-[150] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={`#${order.order_ref}`} className={`${MODAL_CARD_CLASS} max-w-lg`}>
        <div className="flex items-start justify-between border-b border-gray-100 p-5">
          <div>
            <h2 className={MODAL_TITLE_CLASS}>#{order.order_ref}</h2>
            <p className="text-xs text-gray-500">{formatOrderTime(order, locale)}</p>
          </div>
          <button type="button" aria-label={translate('common', 'close', locale)} className="rounded-lg p-1 text-gray-500 hover:bg-gray-100" onClick={onClose}>
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        <div className="max-h-[60vh] space-y-4 overflow-y-auto p-5 text-sm">
          <section>
            <h3 className="mb-2 font-semibold text-gray-800">{t('items')}</h3>
            <ul className="space-y-1">
              {readOrderItems(order).map((item, index) => {
                const qty = item.qty ?? 1;
                const price = item.price ?? 0;
                return (
                  <li key={`${item.productId}-${index}`} className="flex justify-between gap-3">
                    <span>
                      {item.name || item.productName || '-'}
                      {item.variantLabel ? <span className="text-gray-500"> {item.variantLabel}</span> : null} × {qty}
                    </span>
                    {price > 0 && <span>{`${symbol} ${number(price * qty)}`}</span>}
                  </li>
                );
              })}
            </ul>
          </section>
          {hasDelivery && (
            <section>
              <h3 className="mb-1 font-semibold text-gray-800">{detailText('deliveryInfo', locale)}</h3>
              {deliveryMode && <p>{formatOnlineDeliveryMode(deliveryMode, locale)}</p>}
              {address && <p>{address}</p>}
              {fee > 0 && <p>{`${detailText('deliveryFee', locale)}: ${symbol} ${number(fee)}`}</p>}
              {locationLabel && <p>{locationLabel}</p>}
            </section>
          )}
          {customerNote && (
            <section>
              <h3 className="mb-1 font-semibold text-gray-800">{detailText('customerNote', locale)}</h3>
              <p className="whitespace-pre-line">{customerNote}</p>
            </section>
          )}
          <section className="flex justify-between">
            <span className="text-gray-500">{detailText('orderStatus', locale)}</span>
            <span data-testid="online-order-detail-status">{t(status) || status}</span>
          </section>
          <section className="flex justify-between">
            <span className="text-gray-500">{detailText('customer', locale)}</span>
            <span>{orderCustomerName(order) || 'Guest'}</span>
          </section>
        </div>
        <div className="flex gap-3 border-t border-gray-100 p-5">
          {status === 'pending' ? (
            <>
              <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={() => onCancelOrder(order)}>
                {translate('common', 'cancel', locale)}
              </button>
              <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`} onClick={() => onOpenToCart(order)}>
                {t('openToCart')}
              </button>
            </>
          ) : (
            <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onClose}>
              {translate('common', 'close', locale)}
            </button>
          )}
        </div>
      </div>
    </div>
  );
}

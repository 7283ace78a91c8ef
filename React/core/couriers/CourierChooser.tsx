// "Send Courier": the dialog beside a sale that needs delivery, offering the shop's own
// couriers (WhatsApp) and the courier service broadcast, as the sale's delivery mode allows.
import { MessageCircle, Radio, Truck, X } from 'lucide-react';
import { useState } from 'react';
import { storage } from '../../storage/storage';
import type { OnlineOrder, Transaction } from '../../storage/types';
import { MODAL_CARD_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS, PRIMARY_BUTTON_CLASS, SECONDARY_BUTTON_CLASS } from '../chrome/classLists';
import { usePOS } from '../provider/usePOS';
import { courierText } from './courierTexts';
import { type DeliveryMode, type DispatchSale, firstText, normalizeDeliveryMode } from './deliveryPayload';
import { sendToInternalDriver } from './driverMessage';
import { queueDelivery } from './queueDelivery';

export interface CourierDispatch {
  method: 'whatsapp' | 'app';
  driverId?: string;
  driverName?: string;
  driverPhone?: string;
  dispatchedAt: number;
}

export interface CourierChooserProps {
  tx: Transaction | DispatchSale;
  locale: string;
  className?: string;
  /** Only the icon on the button. */
  compact?: boolean;
  onDispatch: (dispatch: CourierDispatch) => void;
  /** Writes a field patch onto the stored sale; the store and the state by default. */
  patchTransaction?: (transaction: DispatchSale, patch: Partial<Transaction>) => Promise<void>;
}

export interface CourierSections {
  modeText: string;
  mode: DeliveryMode;
  own: boolean;
  service: boolean;
}

/** Which sections the dialog shows for a sale. */
export function courierSections(sale: DispatchSale, onlineOrders: readonly OnlineOrder[], morvelDeliveryEnabled: boolean): CourierSections {
  const ref = firstText(sale.onlineOrderRef, sale.order_ref);
  const order = ref ? onlineOrders.find((known) => String(known.order_ref) === ref) : undefined;
  const modeText = firstText(
    sale.onlineDeliveryMode,
    sale.delivery_mode,
    (sale.onlineOrderContext as { deliveryMode?: unknown } | null | undefined)?.deliveryMode,
    order?.delivery_mode ?? order?.deliveryMode,
  );
  const mode = normalizeDeliveryMode(modeText);
  const online = sale.source === 'online' || !!sale.onlineOrderRef || !!order;
  const deliverable = (online || mode !== 'unknown') && mode !== 'pickup';
  const service =
    deliverable && (mode === 'morvel_go' || mode === 'both' || modeText.toLowerCase().includes('morvel') || (online && morvelDeliveryEnabled && mode === 'unknown'));
  return { modeText, mode, own: deliverable, service };
}

async function patchStoredTransaction(dispatch: (action: { type: 'PATCH_TRANSACTION'; payload: { transactionId: string; patch: Partial<Transaction> } }) => void, sale: DispatchSale, patch: Partial<Transaction>) {
  const id = String(sale.id ?? '');
  if (!id) return;
  await storage.saveTransaction({ ...(sale as Transaction), ...patch });
  dispatch({ type: 'PATCH_TRANSACTION', payload: { transactionId: id, patch } });
}

export function CourierChooser({ tx, locale, className, compact, onDispatch, patchTransaction }: CourierChooserProps) {
  const { state, dispatch } = usePOS();
  const [open, setOpen] = useState(false);
  const [sending, setSending] = useState(false);
  const sale = tx as DispatchSale;
  const sections = courierSections(sale, state.onlineOrders, !!state.shopSettings.morvelDeliveryEnabled);
  const couriers = state.deliveryDrivers.filter((courier) => courier.isActive !== false);
  const t = (key: Parameters<typeof courierText>[0]) => courierText(key, locale);
  const ref = firstText(sale.order_ref) || String(sale.id ?? '').slice(0, 8);

  const broadcast = async () => {
    setSending(true);
    try {
      const result = await queueDelivery(sale);
      if (result.ok) {
        if (result.deliveryFee !== undefined && result.deliveryFee > 0) {
          const patch = { deliveryFee: result.deliveryFee };
          try {
            await (patchTransaction ? patchTransaction(sale, patch) : patchStoredTransaction(dispatch, sale, patch));
          } catch (error) {
            console.warn('[Delivery] Failed to store the delivery fee:', error instanceof Error ? error.message : String(error));
          }
        }
        onDispatch({ method: 'app', dispatchedAt: Date.now() });
      }
    } catch (error) {
      // A failed broadcast records nothing and shows nothing; the dialog closes.
      console.warn('[Delivery] Broadcast failed:', error instanceof Error ? error.message : String(error));
    } finally {
      setSending(false);
      setOpen(false);
    }
  };

  return (
    <>
      <button
        type="button"
        className={`${SECONDARY_BUTTON_CLASS} ${className ?? ''}`.trim()}
        title={t('sendCourier')}
        aria-label={t('sendCourier')}
        onClick={() => setOpen(true)}
      >
        <Truck size={16} aria-hidden="true" />
        {!compact && t('sendCourier')}
      </button>
      {open && (
        <div className="fixed inset-0 z-[160] flex items-center justify-center bg-black/50 p-4">
          <div role="dialog" aria-modal="true" aria-label={t('selectCourier')} className={`${MODAL_CARD_CLASS} max-w-md`}>
            <div className="flex items-start justify-between border-b border-gray-100 p-5">
              <div>
                <h2 className={MODAL_TITLE_CLASS}>{t('selectCourier')}</h2>
                <p className="text-xs text-gray-500">{`Ref: #${ref}`}</p>
              </div>
              <button type="button" aria-label={t('close')} className="rounded-lg p-1 text-gray-500 hover:bg-gray-100" onClick={() => setOpen(false)}>
                <X size={18} aria-hidden="true" />
              </button>
            </div>
            <div className="space-y-5 p-5 text-sm">
              {sections.own && (
                <section data-testid="courier-own-section">
                  <h3 className="font-semibold text-gray-800">{t('internalCourier')}</h3>
                  <p className="mb-2 text-xs text-gray-500">{t('internalFallback')}</p>
                  {couriers.length === 0 ? (
                    <p className="text-gray-500">{t('noActiveCouriers')}</p>
                  ) : (
                    <ul className="space-y-2">
                      {couriers.map((courier) => (
                        <li key={courier.id} className="flex items-center justify-between gap-2 rounded-xl border border-gray-100 p-2">
                          <span>
                            <span className="block font-medium">{courier.name}</span>
                            <span className="text-xs text-gray-500">{courier.whatsapp}</span>
                          </span>
                          <button
                            type="button"
                            className={PRIMARY_BUTTON_CLASS}
                            aria-label={`WhatsApp ${courier.name}`}
                            onClick={() => {
                              const filled = firstText(sale.onlineDeliveryMode) ? sale : { ...sale, onlineDeliveryMode: sections.modeText || sale.onlineDeliveryMode };
                              sendToInternalDriver(filled, locale, courier, state.shopSettings);
                              onDispatch({ method: 'whatsapp', driverId: courier.id, driverName: courier.name, driverPhone: courier.whatsapp, dispatchedAt: Date.now() });
                              setOpen(false);
                            }}
                          >
                            <MessageCircle size={16} aria-hidden="true" />
                            WhatsApp
                          </button>
                        </li>
                      ))}
                    </ul>
                  )}
                </section>
              )}
              {sections.service && (
                <section data-testid="courier-service-section">
                  <h3 className="font-semibold text-gray-800">Morvel Delivery</h3>
                  <p className="mb-2 text-xs text-gray-500">{t('serviceDesc')}</p>
                  <button type="button" className={`${PRIMARY_BUTTON_CLASS} w-full`} disabled={sending} onClick={() => void broadcast()}>
                    <Radio size={16} aria-hidden="true" />
                    {t('broadcast')}
                  </button>
                  <p className="mt-2 text-xs text-gray-500">{t('broadcastHint')}</p>
                </section>
              )}
            </div>
            <div className="border-t border-gray-100 p-5">
              <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} w-full`} onClick={() => setOpen(false)}>
                {t('close')}
              </button>
            </div>
          </div>
        </div>
      )}
    </>
  );
}

/** The dispatch fields a caller writes onto the sale for a chosen courier. */
export function courierDispatchPatch(dispatch: CourierDispatch, dispatchedBy: string): Partial<Transaction> {
  return {
    deliveryDispatchMethod: dispatch.method,
    deliveryDriverName: dispatch.driverName,
    deliveryDriverPhone: dispatch.driverPhone,
    deliveryDispatchedAt: dispatch.dispatchedAt,
    deliveryDispatchBy: dispatchedBy,
  };
}

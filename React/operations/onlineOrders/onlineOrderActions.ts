// What the shop does with an online order: move its status (kept locally, reported to the
// service) and open it into the cart for checkout.
import { getDeliveryFee } from '../../base/deliveryFee';
import { OPEN_CART_EVENT, OPEN_CUSTOMER_FORM_EVENT, REFRESH_ONLINE_COUNT_EVENT } from '../../core/appShell/windowHooks';
import type { ToastType } from '../../core/toast/toastList';
import { translate } from '../../i18n/translate';
import type { OnlineOrder, ProductSku } from '../../storage/types';
import { sendOnlineOrderStatus } from '../onlineOrderStatus';
import { buildPlaceholderProduct, coordinate, matchOnlineOrderCustomer, parseOnlineOrderNote } from './onlineOrderFields';
import type { OnlineOrderHost } from './onlineOrderHost';

export type LocalOrderStatus = 'opened' | 'processed' | 'cancelled';

const raise = (name: string, detail?: unknown) => window.dispatchEvent(new CustomEvent(name, detail === undefined ? undefined : { detail }));

/**
 * Stores the order with its new local status and reports it to the service. The local change
 * stays when the report fails; the failure is logged by the report itself.
 */
export async function setOnlineOrderStatus(host: OnlineOrderHost, order: OnlineOrder, status: LocalOrderStatus): Promise<void> {
  const now = new Date().toISOString();
  const next: OnlineOrder = { ...order, order_ref: String(order.order_ref), localStatusOverride: status, localStatusUpdatedAt: now, updated_at: now };
  try {
    await host.store.saveOnlineOrder(next);
  } catch (error) {
    console.warn('[OnlineOrders] Failed to store the order status:', error instanceof Error ? error.message : String(error));
  }
  host.dispatch({ type: 'UPSERT_ONLINE_ORDER', payload: next });
  raise(REFRESH_ONLINE_COUNT_EVENT);
  await sendOnlineOrderStatus(next.order_ref, status, host.getState().shopSettings);
}

export interface OpenInCartDeps {
  host: OnlineOrderHost;
  locale: string;
  showToast: (message: string, type?: ToastType) => void;
}

/** Loads a pending order's items into a fresh cart, picks or offers its customer, marks it opened. */
export async function openOnlineOrderInCart(order: OnlineOrder, { host, locale, showToast }: OpenInCartDeps): Promise<boolean> {
  const t = (key: string) => translate('onlineOrders', key, locale);
  try {
    const state = host.getState();
    const lines: Array<{ sku: ProductSku; product: ReturnType<typeof buildPlaceholderProduct>; qty: number }> = [];
    for (const item of order.items ?? []) {
      const productId = String(item.productId ?? '');
      const ofProduct = state.skus.filter((sku) => String(sku.productId) === productId);
      const sku = ofProduct.find((candidate) => candidate.variantLabel === item.variantLabel) ?? ofProduct[0];
      if (!sku) continue;
      const product = state.baseProducts.find((known) => String(known.id) === productId) ?? buildPlaceholderProduct(item);
      const qty = Math.max(0, Math.floor(Number(item.qty ?? 1)));
      lines.push({ sku, product, qty: Number.isFinite(qty) ? qty : 1 });
    }
    if (lines.length === 0) {
      showToast(t('loadCartError'), 'error');
      return false;
    }

    const ref = String(order.order_ref);
    const { customerNote, locationLabel } = parseOnlineOrderNote(order.note);
    const identifierValue = String(order.identifier_value ?? '');
    host.dispatch({ type: 'CLEAR_CART' });
    host.dispatch({ type: 'SET_CART_SOURCE', payload: { source: 'online', ref } });
    host.dispatch({
      type: 'SET_ONLINE_ORDER_CONTEXT',
      payload: {
        deliveryMode: order.delivery_mode || null,
        deliveryFee: getDeliveryFee(order),
        customerAddress: order.customer_address || null,
        customerLat: coordinate(order.customer_lat),
        customerLng: coordinate(order.customer_lng),
        locationLabel: locationLabel || null,
        customerNote: customerNote || null,
        identifierType: order.identifier_type === 'email' ? 'email' : 'phone',
        identifierValue,
      },
    });
    for (const line of lines) {
      for (let unit = 0; unit < line.qty; unit += 1) host.dispatch({ type: 'ADD_TO_CART', payload: { sku: line.sku, product: line.product } });
    }

    const customer = matchOnlineOrderCustomer(order, state.customers);
    if (customer) {
      host.dispatch({ type: 'SET_SELECTED_CUSTOMER', payload: customer });
      showToast(`${t('customerMatched')}: ${customer.name}`, 'success');
    } else {
      raise(OPEN_CUSTOMER_FORM_EVENT, {
        name: order.customer_name ?? '',
        phone: order.identifier_type === 'phone' ? identifierValue : '',
        email: order.identifier_type === 'email' ? identifierValue : '',
        address: order.customer_address ?? '',
        latitude: order.customer_lat,
        longitude: order.customer_lng,
      });
    }

    raise(OPEN_CART_EVENT);
    showToast(t('loadCartSuccess'), 'success');
    await setOnlineOrderStatus(host, order, 'opened');
    raise(REFRESH_ONLINE_COUNT_EVENT);
    host.dispatch({ type: 'SET_VIEW', payload: 'sales' });
    return true;
  } catch (error) {
    console.warn('[OnlineOrders] Failed to open the order in the cart:', error instanceof Error ? error.message : String(error));
    showToast(t('loadCartError'), 'error');
    return false;
  }
}

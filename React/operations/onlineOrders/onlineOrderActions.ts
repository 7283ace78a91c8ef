// What the shop does with an online order: move its status (kept locally, reported to the
// service) and open it into the cart for checkout.
import { getDeliveryFee } from '../../base/deliveryFee';
import { OPEN_CART_EVENT, OPEN_CUSTOMER_FORM_EVENT, REFRESH_ONLINE_COUNT_EVENT } from '../../core/appShell/windowHooks';
import type { ToastType } from '../../core/toast/toastList';
import { translate } from '../../i18n/translate';
import type { OnlineOrder, ProductSku } from '../../storage/types';
import { sendOnlineOrderStatus } from '../onlineOrderStatus';
import {
  buildPlaceholderProduct,
  coordinate,
  matchOnlineOrderCustomer,
  orderAddress,
  orderCustomerName,
  orderDeliveryMode,
  orderIdentifierType,
  orderIdentifierValue,
  parseOnlineOrderNote,
  readOrderItems,
} from './onlineOrderFields';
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
    for (const item of readOrderItems(order)) {
      const ofProduct = state.skus.filter((sku) => String(sku.productId) === item.productId);
      const sku = ofProduct.find((candidate) => candidate.variantLabel === item.variantLabel) ?? ofProduct[0];
      if (!sku) continue;
      const product = state.baseProducts.find((known) => String(known.id) === item.productId) ?? buildPlaceholderProduct(item);
      // A missing quantity is one unit; a negative one adds none.
      lines.push({ sku, product, qty: item.qty === null ? 1 : Math.max(0, Math.floor(item.qty)) });
    }
    if (lines.length === 0) {
      showToast(t('loadCartError'), 'error');
      return false;
    }

    const ref = String(order.order_ref);
    const { customerNote, locationLabel } = parseOnlineOrderNote(order.note);
    const identifierValue = orderIdentifierValue(order);
    const identifierType = orderIdentifierType(order);
    host.dispatch({ type: 'CLEAR_CART' });
    host.dispatch({ type: 'SET_CART_SOURCE', payload: { source: 'online', ref } });
    host.dispatch({
      type: 'SET_ONLINE_ORDER_CONTEXT',
      payload: {
        deliveryMode: orderDeliveryMode(order) || null,
        deliveryFee: getDeliveryFee(order),
        customerAddress: orderAddress(order) || null,
        customerLat: coordinate(order.customer_lat),
        customerLng: coordinate(order.customer_lng),
        locationLabel: locationLabel || null,
        customerNote: customerNote || null,
        identifierType: identifierType === 'email' ? 'email' : 'phone',
        identifierValue,
      },
    });
    // All of an item's units in one step: the same line as adding them one by one.
    for (const line of lines) host.dispatch({ type: 'ADD_TO_CART', payload: { sku: line.sku, product: line.product, units: line.qty } });

    const customer = matchOnlineOrderCustomer(order, state.customers);
    if (customer) {
      host.dispatch({ type: 'SET_SELECTED_CUSTOMER', payload: customer });
      showToast(`${t('customerMatched')}: ${customer.name}`, 'success');
    } else {
      raise(OPEN_CUSTOMER_FORM_EVENT, {
        name: orderCustomerName(order),
        phone: identifierType === 'phone' ? identifierValue : '',
        email: identifierType === 'email' ? identifierValue : '',
        address: orderAddress(order),
        latitude: coordinate(order.customer_lat),
        longitude: coordinate(order.customer_lng),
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

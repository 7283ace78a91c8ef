// Window functions App sets for a host while it is mounted.

declare global {
  interface Window {
    /** One back step; true when something was closed or the view went back to "sales". */
    __onAppBack?: () => boolean;
    /** The clone check after a cloud sign-in. */
    checkForClones?: (email: string, subscriberId: string, deviceId: string) => Promise<void>;
  }
}

export const OPEN_CUSTOMER_FORM_EVENT = 'morvel-open-customer-form';
export const OPEN_CART_EVENT = 'morvel-open-cart';
export const REFRESH_ONLINE_COUNT_EVENT = 'morvel-refresh-online-count';
export const VIEW_LOW_STOCK_EVENT = 'morvel-view-low-stock';

export {};

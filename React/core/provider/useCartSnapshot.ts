// Restores the cart's crash copy once after boot and writes it 200 ms after every cart change.
// While a payment is being stored the copy holds the paid cart stamped with the sale's
// creation time, so a restart brings the cart back only when its sale was not stored.
import { useEffect, useMemo, useRef } from 'react';
import type { CartCopyGuard } from '../sale/payment/processPayment';
import type { POSAction } from '../state/actions';
import type { POSState } from '../state/stateTypes';
import { CART_SNAPSHOT_DELAY_MS, paidBySale, readCartSnapshot, writeCartSnapshot } from './cartSnapshot';
import { pageLocalStorage } from '../session/actionContext';

export function useCartSnapshot(state: POSState, dispatch: (action: POSAction) => void): CartCopyGuard {
  const { isInitialized, cart } = state;
  const deviceId = state.shopSettings.deviceId;
  const restoreTried = useRef(false);
  const cartRef = useRef(cart);
  cartRef.current = cart;
  const deviceRef = useRef(deviceId);
  deviceRef.current = deviceId;
  const paying = useRef(false);
  const salesRef = useRef(state.transactions);
  salesRef.current = state.transactions;

  const guard = useMemo<CartCopyGuard>(
    () => ({
      saleStarting(createdAt) {
        paying.current = true;
        const device = deviceRef.current;
        if (!device || !restoreTried.current) return;
        try {
          const localStore = pageLocalStorage();
          if (localStore) writeCartSnapshot(localStore, device, cartRef.current, createdAt);
        } catch (error) {
          console.warn('[CartPersist] Failed to persist cart snapshot:', error);
        }
      },
      saleEnded() {
        paying.current = false;
      },
    }),
    [],
  );

  useEffect(() => {
    if (!isInitialized || !deviceId || restoreTried.current) return;
    restoreTried.current = true;
    const localStore = pageLocalStorage();
    if (!localStore) return;
    try {
      const snapshot = readCartSnapshot(localStore, deviceId);
      if (snapshot && paidBySale(snapshot, salesRef.current)) {
        console.warn('[CartRestore] Skipped a cart snapshot whose sale is already stored');
      } else if (snapshot && cartRef.current.length === 0) {
        dispatch({ type: 'SET_CART', payload: snapshot.items });
        console.warn('[CartRestore] Restored cart from snapshot after reload/crash:', snapshot.items.length);
      }
    } catch (error) {
      console.warn('[CartRestore] Failed to restore cart snapshot:', error);
    }
  }, [isInitialized, deviceId, dispatch]);

  useEffect(() => {
    if (!isInitialized || !deviceId || !restoreTried.current) return undefined;
    const timer = setTimeout(() => {
      // The payment's own copy stands until it ends; a later change is written then.
      if (paying.current) return;
      try {
        const localStore = pageLocalStorage();
        if (localStore) writeCartSnapshot(localStore, deviceId, cart);
      } catch (error) {
        console.warn('[CartPersist] Failed to persist cart snapshot:', error);
      }
    }, CART_SNAPSHOT_DELAY_MS);
    return () => clearTimeout(timer);
  }, [isInitialized, deviceId, cart]);

  return guard;
}

// Restores the cart's crash copy once after boot and writes it 200 ms after every cart change.
import { useEffect, useRef } from 'react';
import type { POSAction } from '../state/actions';
import type { POSState } from '../state/stateTypes';
import { CART_SNAPSHOT_DELAY_MS, readCartSnapshot, writeCartSnapshot } from './cartSnapshot';
import { pageLocalStorage } from '../session/actionContext';

export function useCartSnapshot(state: POSState, dispatch: (action: POSAction) => void): void {
  const { isInitialized, cart } = state;
  const deviceId = state.shopSettings.deviceId;
  const restoreTried = useRef(false);
  const cartRef = useRef(cart);
  cartRef.current = cart;

  useEffect(() => {
    if (!isInitialized || !deviceId || restoreTried.current) return;
    restoreTried.current = true;
    const localStore = pageLocalStorage();
    if (!localStore) return;
    try {
      const items = readCartSnapshot(localStore, deviceId);
      if (items && cartRef.current.length === 0) {
        dispatch({ type: 'SET_CART', payload: items });
        console.warn('[CartRestore] Restored cart from snapshot after reload/crash:', items.length);
      }
    } catch (error) {
      console.warn('[CartRestore] Failed to restore cart snapshot:', error);
    }
  }, [isInitialized, deviceId, dispatch]);

  useEffect(() => {
    if (!isInitialized || !deviceId || !restoreTried.current) return undefined;
    const timer = setTimeout(() => {
      try {
        const localStore = pageLocalStorage();
        if (localStore) writeCartSnapshot(localStore, deviceId, cart);
      } catch (error) {
        console.warn('[CartPersist] Failed to persist cart snapshot:', error);
      }
    }, CART_SNAPSHOT_DELAY_MS);
    return () => clearTimeout(timer);
  }, [isInitialized, deviceId, cart]);
}

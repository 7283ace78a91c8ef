// Boot: reads the store into the state once per page, resumes the recorded session and marks
// the state initialized. Every step waits for the one before (the ten list reads run together).
import type { ShopSettings, Supplier, User } from '../../storage/types';
import { finishRestoreAtStart } from '../backup/finishRestoreAtStart';
import { alignDeviceIdentityAtStart } from '../cloud/deviceIdentityAtStart';
import { SESSION_USER_KEY } from '../session/actionContext';
import type { POSAction } from '../state/actions';
import type { CoreStore } from './coreStore';

export interface BootDeps {
  store: CoreStore;
  dispatch: (action: POSAction) => void;
  /** One pass of the image transfer queue. */
  triggerMediaSync: () => Promise<void>;
  /** This device's status on the cloud account. */
  checkDeviceAccountStatus: (settings: ShopSettings) => Promise<void>;
  localStore: Storage | null;
}

async function listOrEmpty<T>(read: () => Promise<T[]>, warning: string): Promise<T[]> {
  try {
    return await read();
  } catch (error) {
    console.warn(warning, error);
    return [];
  }
}

/**
 * The recorded session user. The stored settings decide: their id resumes, their explicit null
 * (a logout) resumes nobody. Only settings without the field fall back to the local storage copy
 * that login writes. An older IndexedDB settings copy is never consulted: it may still name a
 * user who has logged out since, and resuming would let anyone in without a PIN.
 */
export function recordedSessionUserId(settings: ShopSettings | undefined, localStore: Storage | null): string | null {
  const stored = settings?.currentUserId;
  if (typeof stored === 'string' && stored !== '') return stored;
  if (stored === null) return null;
  const local = localStore?.getItem(SESSION_USER_KEY) ?? null;
  if (local) {
    console.log('[AutoLogin] Recovered sessionUserId from localStorage');
    return local;
  }
  return null;
}

async function usersWithFallback(store: CoreStore, users: User[], dispatch: BootDeps['dispatch']): Promise<User[]> {
  if (users.length > 0) return users;
  console.warn('[AutoLogin] SQLite users empty — attempting IndexedDB fallback...');
  try {
    const legacy = await store.getLegacyUsers();
    if (legacy.length > 0) {
      console.log('[AutoLogin] Recovered', legacy.length, 'users from IndexedDB fallback');
      dispatch({ type: 'SET_USERS', payload: legacy });
      return legacy;
    }
  } catch (error) {
    console.warn('[AutoLogin] IndexedDB user fallback failed:', error);
  }
  return users;
}

export async function bootApplication(deps: BootDeps): Promise<void> {
  const { store, dispatch } = deps;
  try {
    await store.initDB();
    await finishRestoreAtStart();

    let settings = await store.getSettings();
    if (!settings || settings.hasCompletedFirstRun !== true) {
      await store.initializeDefaultData();
      settings = await store.getSettings();
    }
    settings = await alignDeviceIdentityAtStart(settings, (patch) => store.saveSettings(patch));

    const [categories, baseProducts, skus, customers, transactions, drafts, expenses, bankAccounts, users, activityLogs] =
      await Promise.all([
        store.getCategories(),
        store.getBaseProducts(),
        store.getProductSKUs(),
        store.getCustomers(),
        store.getTransactions(),
        store.getDrafts(),
        store.getExpenses(),
        store.getBankAccounts(),
        store.getUsers(),
        store.getActivityLogs(),
      ]);
    const suppliers = await listOrEmpty(() => store.getSuppliers(), 'Suppliers store not available yet:');
    const deliveryDrivers = await listOrEmpty(() => store.getDeliveryDrivers(), 'DeliveryDrivers store not available yet:');

    if (settings) {
      if (settings.isCloudActive === true && settings.cloudEmail) {
        dispatch({
          type: 'CLOUD_CONNECT',
          payload: { email: settings.cloudEmail, ...(settings.subscriberId ? { subscriberId: settings.subscriberId } : {}) },
        });
      }
      dispatch({ type: 'SET_SHOP_SETTINGS', payload: settings });
    }

    dispatch({ type: 'SET_CATEGORIES', payload: categories });
    dispatch({ type: 'SET_BASE_PRODUCTS', payload: baseProducts });
    dispatch({ type: 'SET_SKUS', payload: skus });
    dispatch({ type: 'SET_CUSTOMERS', payload: customers });
    dispatch({ type: 'SET_TRANSACTIONS', payload: transactions });
    dispatch({ type: 'SET_DRAFTS', payload: drafts });
    dispatch({ type: 'SET_EXPENSES', payload: expenses });
    dispatch({ type: 'SET_BANK_ACCOUNTS', payload: bankAccounts });
    dispatch({ type: 'SET_USERS', payload: users });
    dispatch({ type: 'SET_ACTIVITY_LOGS', payload: activityLogs });
    dispatch({ type: 'SET_SUPPLIERS', payload: suppliers });
    dispatch({ type: 'SET_DELIVERY_DRIVERS', payload: deliveryDrivers });

    const onlineOrders = await listOrEmpty(() => store.getOnlineOrders(), 'OnlineOrders store not available yet:');
    dispatch({ type: 'SET_ONLINE_ORDERS', payload: onlineOrders });
    if (onlineOrders.length === 0 && settings?.lastOnlineSync) {
      console.log('[POS] Local online orders empty but lastOnlineSync set — resetting to re-fetch all');
      dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: { lastOnlineSync: 0 } });
      try {
        await store.saveSettings({ lastOnlineSync: 0 });
      } catch (error) {
        console.warn('[POS] Failed to persist lastOnlineSync reset:', error);
      }
    }

    const priceTiers = await listOrEmpty(() => store.getPriceTiers(), 'PriceTiers store not available yet:');
    dispatch({ type: 'SET_PRICE_TIERS', payload: priceTiers });

    try {
      await deps.triggerMediaSync();
    } catch (error) {
      console.warn('Media sync resume on boot failed:', error);
    }

    if (!suppliers.some((supplier) => supplier.id === 'self')) {
      const now = Date.now();
      const self: Supplier = { id: 'self', name: 'Internal / Self Supplier', createdAt: now, updatedAt: now };
      await store.saveSupplier(self);
      dispatch({ type: 'ADD_SUPPLIER', payload: self });
    }

    const sessionUserId = recordedSessionUserId(settings, deps.localStore);
    const knownUsers = await usersWithFallback(store, users, dispatch);
    const sessionUser = sessionUserId ? knownUsers.find((user) => user.id === sessionUserId) : undefined;
    if (sessionUser) {
      dispatch({ type: 'LOGIN', payload: sessionUser });
      deps.localStore?.setItem(SESSION_USER_KEY, sessionUser.id);
      if (settings?.currentUserId !== sessionUser.id) await store.saveSettings({ currentUserId: sessionUser.id });
    }

    dispatch({ type: 'SET_INITIALIZED', payload: true });

    if (settings?.isCloudActive === true && settings.deviceId && settings.cloudEmail) {
      void deps.checkDeviceAccountStatus(settings).catch((error: unknown) => console.warn('[POS] Account status check failed:', error));
    }
  } catch (error) {
    console.error('Failed to initialize data:', error);
  }
}

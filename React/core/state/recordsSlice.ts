// The record lists: catalogue, customers, sales, money, users, couriers, online orders, the log.
import type { ProductSku, Transaction, User } from '../../storage/types';
import { mergeOnlineOrders, upsertOnlineOrder } from './onlineOrderMerge';
import type { Slice } from './slice';
import type { POSState } from './stateTypes';
import { repriceCart } from './tierPrice';

/** The state keeps the newest entries of the activity log only. */
export const ACTIVITY_LOG_LIMIT = 500;

type WithId = { id: string };

const replaceById = <T extends WithId>(list: readonly T[], record: T): T[] =>
  list.map((item) => (item.id === record.id ? record : item));

const removeById = <T extends WithId>(list: readonly T[], id: string): T[] => list.filter((item) => item.id !== id);

function updateSkus(skus: readonly ProductSku[], updates: readonly ProductSku[]): ProductSku[] {
  const byId = new Map(updates.map((sku) => [sku.id, sku]));
  const known = new Set(skus.map((sku) => sku.id));
  const replaced = skus.map((sku) => byId.get(sku.id) ?? sku);
  return [...replaced, ...updates.filter((sku) => !known.has(sku.id))];
}

function patchTransaction(state: POSState, transactionId: string, patch: (t: Transaction) => Transaction): POSState {
  return {
    ...state,
    transactions: state.transactions.map((t) => (t.id === transactionId ? patch(t) : t)),
  };
}

export const recordsSlice: Slice = (state, action) => {
  switch (action.type) {
    case 'SET_BASE_PRODUCTS':
      return { ...state, baseProducts: action.payload };
    case 'SET_SKUS':
      return { ...state, skus: action.payload };
    case 'SET_CATEGORIES':
      return { ...state, categories: action.payload };
    case 'SET_CUSTOMERS':
      return { ...state, customers: action.payload };
    case 'SET_TRANSACTIONS':
      return { ...state, transactions: action.payload };
    case 'SET_DRAFTS':
      return { ...state, drafts: action.payload };
    case 'SET_EXPENSES':
      return { ...state, expenses: action.payload };
    case 'SET_BANK_ACCOUNTS':
      return { ...state, bankAccounts: action.payload };
    case 'SET_USERS':
      return { ...state, users: action.payload };
    case 'SET_ACTIVITY_LOGS':
      return { ...state, activityLogs: action.payload };
    case 'SET_ONLINE_ORDERS':
      return { ...state, onlineOrders: action.payload };
    case 'SET_SUPPLIERS':
      return { ...state, suppliers: action.payload };
    case 'SET_DELIVERY_DRIVERS':
      return { ...state, deliveryDrivers: action.payload };

    case 'ADD_BASE_PRODUCT':
      return { ...state, baseProducts: [...state.baseProducts, action.payload] };
    case 'ADD_BASE_PRODUCTS':
      return { ...state, baseProducts: [...state.baseProducts, ...action.payload] };
    case 'UPDATE_BASE_PRODUCTS': {
      const byId = new Map(action.payload.map((product) => [product.id, product]));
      return { ...state, baseProducts: state.baseProducts.map((product) => byId.get(product.id) ?? product) };
    }
    case 'ADD_CATEGORY':
      return { ...state, categories: [...state.categories, action.payload] };
    case 'ADD_CUSTOMER':
      return { ...state, customers: [...state.customers, action.payload] };
    case 'ADD_SUPPLIER':
      return { ...state, suppliers: [...state.suppliers, action.payload] };
    case 'ADD_DELIVERY_DRIVER':
      return { ...state, deliveryDrivers: [...state.deliveryDrivers, action.payload] };
    case 'ADD_USER':
      return { ...state, users: [...state.users, action.payload] };
    case 'ADD_SKUS':
      return { ...state, skus: [...state.skus, ...action.payload] };
    case 'ADD_TRANSACTION':
      return { ...state, transactions: [action.payload, ...state.transactions] };
    case 'ADD_EXPENSE':
      return { ...state, expenses: [action.payload, ...state.expenses] };
    case 'ADD_DRAFT':
      return { ...state, drafts: [action.payload, ...removeById(state.drafts, action.payload.id)] };

    case 'UPDATE_BASE_PRODUCT':
      return { ...state, baseProducts: replaceById(state.baseProducts, action.payload) };
    case 'UPDATE_CATEGORY':
      return { ...state, categories: replaceById(state.categories, action.payload) };
    case 'UPDATE_CUSTOMER':
      return { ...state, customers: replaceById(state.customers, action.payload) };
    case 'UPDATE_EXPENSE':
      return { ...state, expenses: replaceById(state.expenses, action.payload) };
    case 'UPDATE_SUPPLIER':
      return { ...state, suppliers: replaceById(state.suppliers, action.payload) };
    case 'UPDATE_DELIVERY_DRIVER':
      return { ...state, deliveryDrivers: replaceById(state.deliveryDrivers, action.payload) };
    case 'UPDATE_SKUS':
      return { ...state, skus: updateSkus(state.skus, action.payload) };

    case 'DELETE_CATEGORY':
      return { ...state, categories: removeById(state.categories, action.payload) };
    case 'DELETE_CUSTOMER':
      return { ...state, customers: removeById(state.customers, action.payload) };
    case 'DELETE_DRAFT':
      return { ...state, drafts: removeById(state.drafts, action.payload) };
    case 'DELETE_EXPENSE':
      return { ...state, expenses: removeById(state.expenses, action.payload) };
    case 'DELETE_SUPPLIER':
      return { ...state, suppliers: removeById(state.suppliers, action.payload) };
    case 'DELETE_DELIVERY_DRIVER':
      return { ...state, deliveryDrivers: removeById(state.deliveryDrivers, action.payload) };
    case 'DELETE_USER':
      return { ...state, users: removeById(state.users, action.payload) };
    case 'DELETE_BASE_PRODUCT': {
      const productId = action.payload;
      const goneSkus = new Set(state.skus.filter((sku) => sku.productId === productId).map((sku) => sku.id));
      return {
        ...state,
        baseProducts: removeById(state.baseProducts, productId),
        skus: state.skus.filter((sku) => !goneSkus.has(sku.id)),
        priceTiers: state.priceTiers.filter((tier) => !goneSkus.has(tier.skuId)),
      };
    }
    case 'DELETE_SKU':
      return {
        ...state,
        skus: removeById(state.skus, action.payload),
        priceTiers: state.priceTiers.filter((tier) => tier.skuId !== action.payload),
      };
    case 'SET_PRICE_TIERS':
      return { ...state, priceTiers: action.payload, cart: repriceCart(state.cart, action.payload, false) };

    case 'ADD_ACTIVITY_LOG':
      return { ...state, activityLogs: [action.payload, ...state.activityLogs].slice(0, ACTIVITY_LOG_LIMIT) };
    case 'ADD_ACTIVITY_LOGS':
      // Entries in the order written: the last is the newest, as after one ADD_ACTIVITY_LOG each.
      return { ...state, activityLogs: [...[...action.payload].reverse(), ...state.activityLogs].slice(0, ACTIVITY_LOG_LIMIT) };
    case 'ADD_ONLINE_ORDERS':
      if (!Array.isArray(action.payload) || action.payload.length === 0) return state;
      return { ...state, onlineOrders: mergeOnlineOrders(state.onlineOrders, action.payload) };
    case 'UPSERT_ONLINE_ORDER':
      return { ...state, onlineOrders: upsertOnlineOrder(state.onlineOrders, action.payload) };

    case 'UPDATE_USER_PIN': {
      const { id, pin } = action.payload;
      return {
        ...state,
        users: state.users.map((user) => {
          if (user.id !== id) return user;
          // The payload carries the new PIN's hash; an older plain `pin` must not outlive it.
          const { pin: _older, ...rest } = user;
          void _older;
          return { ...rest, pinHash: pin };
        }),
      };
    }
    case 'UPDATE_USER': {
      const { id, updates } = action.payload;
      const now = Date.now();
      const apply = (user: User): User => ({ ...user, ...updates, updatedAt: now });
      // The logged-in user's own record follows, so a right taken away applies at once.
      const current = state.currentUser?.id === id && state.currentUser ? apply(state.currentUser) : state.currentUser;
      return {
        ...state,
        currentUser: current,
        users: state.users.map((user) => (user.id === id ? apply(user) : user)),
      };
    }
    case 'VOID_TRANSACTION': {
      const { transactionId, reason, voidedBy } = action.payload;
      const now = Date.now();
      return patchTransaction(state, transactionId, (t) => ({
        ...t,
        isVoided: true,
        voidReason: reason,
        voidedAt: now,
        voidedBy: voidedBy || 'Admin',
      }));
    }
    case 'UPDATE_TRANSACTION': {
      const { transactionId, note } = action.payload;
      return patchTransaction(state, transactionId, (t) => ({ ...t, note }));
    }
    case 'PATCH_TRANSACTION': {
      const { transactionId, patch } = action.payload;
      const overlay = (t: Transaction | null): Transaction | null => (t && t.id === transactionId ? { ...t, ...patch } : t);
      return {
        ...patchTransaction(state, transactionId, (t) => ({ ...t, ...patch })),
        selectedTransaction: overlay(state.selectedTransaction),
        lastTransaction: overlay(state.lastTransaction),
      };
    }
    default:
      return undefined;
  }
};

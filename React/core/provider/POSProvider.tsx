// Owns the application state for the page: boots it from the store once, offers it with its
// actions through `usePOS`, keeps the cart snapshot and runs the background work.
import { type ReactNode, useCallback, useEffect, useMemo, useReducer, useRef } from 'react';
import type { SaleServices } from '../sale/payment/saleServices';
import { defaultSaleStore, type SaleStore } from '../sale/saleContext';
import { useSaleEngine } from '../sale/saleEngine';
import { formatCurrency as formatMoney } from '../format';
import { type CatalogueStore, createCatalogueActions } from '../records/catalogueActions';
import { createCustomerActions } from '../records/customerActions';
import { createExpenseActions } from '../records/expenseActions';
import { type CatalogueBulkStore, createCatalogueBulkActions } from '../records/catalogueBulkActions';
import { createSupplierActions, type SupplierStore } from '../records/supplierActions';
import { createTransactionActions, type TransactionStore } from '../records/transactionActions';
import { type ActionContext, pageLocalStorage } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import { createActivityLogger } from '../session/activityLog';
import { createLogin, createLogout } from '../session/login';
import { createBankAccountActions, createUserActions, PinTakenError } from '../session/recordActions';
import { createSettingsUpdater } from '../session/settingsUpdater';
import { createInitialState } from '../state/initialState';
import { posReducer } from '../state/reducer';
import { selectLocale } from '../state/selectors';
import { reportingFailures } from '../toast/storeFailureToast';
import type { POSState } from '../state/stateTypes';
import { createBackupActions } from '../backup/backupActions';
import type { BackupCheckContext, BackupStore } from '../backup/backupContext';
import { defaultBackupStore } from '../backup/defaultBackupStore';
import { createCloudAccountActions } from '../cloud/cloudAccountActions';
import { createCloudBackupActions } from '../cloud/cloudBackupActions';
import { createCloudBackupDeps } from '../cloud/cloudBackupDeps';
import { attachCloudHost } from '../cloud/cloudHost';
import { useBackgroundWork } from './backgroundWork';
import { bootApplication } from './boot';
import type { CoreStore } from './coreStore';
import { defaultCatalogueStore } from './defaultCatalogueStore';
import { defaultCoreStore } from './defaultStore';
import { defaultCatalogueBulkStore } from './defaultCatalogueBulkStore';
import { defaultSupplierStore } from './defaultSupplierStore';
import { defaultTransactionStore } from './defaultTransactionStore';
import type { CoreContextEntries, POSContextValue } from './posContextValue';
import type { ProviderServices } from './providerServices';
import { useCartSnapshot } from './useCartSnapshot';
import { POSContext } from './usePOS';
import './windowHooks';

export interface POSProviderProps {
  children?: ReactNode;
  /** The store operations; the application's own unless a test gives others. */
  store?: CoreStore;
  /** The catalogue's store operations; the application's own unless a test gives others. */
  catalogueStore?: CatalogueStore;
  /** The supplier store operations; the application's own unless a test gives others. */
  supplierStore?: SupplierStore;
  /** The batch writes of a large import; the application's own unless a test gives others. */
  catalogueBulkStore?: CatalogueBulkStore;
  /** The store operations of stored-sale changes (void, note, patch); the application's own unless a test gives others. */
  transactionStore?: TransactionStore;
  /** The store operations of a sale; the application's own unless a test gives others. */
  saleStore?: SaleStore;
  /** The other areas' work that the provider starts (boot, timers, after a sale). */
  services: ProviderServices;
  /** What a sale hands work to, when a test gives others than `services.sale`. */
  saleServices?: SaleServices;
  /** The backup store operations; the application's own unless a test gives others. */
  backupStore?: BackupStore;
}

type Setters = Pick<
  CoreContextEntries,
  | 'setView'
  | 'setSelectedTransaction'
  | 'selectTransaction'
  | 'setShowDraftModal'
  | 'setShowExpenseModal'
  | 'setShowPaymentModal'
  | 'setShowSuccess'
  | 'setSelectedCustomer'
  | 'setSearchQuery'
  | 'setActiveCategory'
  | 'setOrderType'
  | 'setOrderSource'
  | 'setTableNumber'
  | 'setPaymentMethod'
  | 'setTenderedAmount'
  | 'setSplitPayments'
  | 'setManualDiscount'
>;

function createSetters(dispatch: ActionContext['dispatch']): Setters {
  return {
    setView: (view) => dispatch({ type: 'SET_VIEW', payload: view }),
    setSelectedTransaction: (transaction) => dispatch({ type: 'SET_SELECTED_TRANSACTION', payload: transaction }),
    selectTransaction: (transaction) => {
      dispatch({ type: 'SET_SELECTED_TRANSACTION', payload: transaction });
      dispatch({ type: 'SET_VIEW', payload: 'invoice' });
    },
    setShowDraftModal: (show) => dispatch({ type: 'SET_SHOW_DRAFT_MODAL', payload: show }),
    setShowExpenseModal: (show) => dispatch({ type: 'SET_SHOW_EXPENSE_MODAL', payload: show }),
    setShowPaymentModal: (show) => dispatch({ type: 'SET_SHOW_PAYMENT_MODAL', payload: show }),
    setShowSuccess: (show) => dispatch({ type: 'SET_SHOW_SUCCESS', payload: show }),
    setSelectedCustomer: (customer) => dispatch({ type: 'SET_SELECTED_CUSTOMER', payload: customer }),
    setSearchQuery: (query) => dispatch({ type: 'SET_SEARCH_QUERY', payload: query }),
    setActiveCategory: (categoryId) => dispatch({ type: 'SET_ACTIVE_CATEGORY', payload: categoryId }),
    setOrderType: (orderType) => dispatch({ type: 'SET_ORDER_TYPE', payload: orderType }),
    setOrderSource: (sourceId) => dispatch({ type: 'SET_ORDER_SOURCE', payload: sourceId }),
    setTableNumber: (table) => dispatch({ type: 'SET_TABLE_NUMBER', payload: table }),
    setPaymentMethod: (methodId) => dispatch({ type: 'SET_PAYMENT_METHOD', payload: methodId }),
    setTenderedAmount: (digits) => dispatch({ type: 'SET_TENDERED_AMOUNT', payload: digits }),
    setSplitPayments: (parts) => dispatch({ type: 'SET_SPLIT_PAYMENTS', payload: parts }),
    setManualDiscount: (discount, type) => dispatch({ type: 'SET_MANUAL_DISCOUNT', payload: { discount, type } }),
  };
}

export function POSProvider({
  children,
  store = defaultCoreStore,
  catalogueStore = defaultCatalogueStore,
  supplierStore = defaultSupplierStore,
  catalogueBulkStore = defaultCatalogueBulkStore,
  transactionStore = defaultTransactionStore,
  saleStore = defaultSaleStore,
  services,
  saleServices = services.sale,
  backupStore = defaultBackupStore,
}: POSProviderProps) {
  const { triggerMediaSync, getPendingMediaQueue } = services.media;
  const { checkDeviceAccountStatus } = services;
  const [state, dispatch] = useReducer(posReducer, undefined, createInitialState);
  const stateRef = useRef<POSState>(state);
  stateRef.current = state;
  const getState = useCallback(() => stateRef.current, []);
  const saleServicesRef = useRef(saleServices);
  saleServicesRef.current = saleServices;

  // Actions live as long as the store does: they read the latest state through the ref.
  const actions = useMemo(() => {
    const context: ActionContext = { store, dispatch, getState: () => stateRef.current };
    const logActivity = createActivityLogger(context);
    const settings = createSettingsUpdater(context, logActivity);
    // Record changes whose screens only log a failure: a refused save or removal is reported.
    const reported = <A extends unknown[], R>(action: (...args: A) => Promise<R>) =>
      reportingFailures(action, () => selectLocale(stateRef.current), (error) => error instanceof PinTakenError);
    const bankAccounts = createBankAccountActions(context);
    const users = createUserActions(context, logActivity);
    const customers = createCustomerActions(context, logActivity);
    const expenses = createExpenseActions(context, logActivity);
    return {
      logActivity,
      settings,
      login: createLogin(context, logActivity),
      logout: createLogout(context, logActivity),
      addBankAccount: reported(bankAccounts.addBankAccount),
      updateBankAccount: reported(bankAccounts.updateBankAccount),
      deleteBankAccount: reported(bankAccounts.deleteBankAccount),
      addUser: reported(users.addUser),
      updateUser: reported(users.updateUser),
      updateUserPin: reported(users.updateUserPin),
      deleteUser: reported(users.deleteUser),
      // Saving a customer is reported by its own screens.
      ...customers,
      deleteCustomer: reported(customers.deleteCustomer),
      saveExpense: reported(expenses.saveExpense),
      updateExpense: reported(expenses.updateExpense),
      deleteExpense: reported(expenses.deleteExpense),
      ...createCatalogueActions(context, catalogueStore, logActivity, (skus, products) =>
        saleServicesRef.current.uploadCatalogStockSnapshot(skus, products),
      ),
      ...createSupplierActions(context, supplierStore, logActivity),
      ...createCatalogueBulkActions(context, catalogueBulkStore, (skus, products) =>
        saleServicesRef.current.uploadCatalogStockSnapshot(skus, products),
      ),
      ...createTransactionActions(context, transactionStore, logActivity),
      ...createSetters(dispatch),
    };
  }, [store, catalogueStore, supplierStore, catalogueBulkStore, transactionStore]);

  useEffect(() => () => actions.settings.dispose(), [actions]);

  const cartCopy = useCartSnapshot(state, dispatch);
  const sale = useSaleEngine({
    state,
    dispatch,
    getState,
    logActivity: actions.logActivity,
    store: saleStore,
    services: saleServices,
    cartCopy,
  });

  const booted = useRef(false);
  useEffect(() => {
    if (booted.current) return;
    booted.current = true;
    void bootApplication({ store, dispatch, triggerMediaSync, checkDeviceAccountStatus, localStore: pageLocalStorage() });
  }, [store, triggerMediaSync, checkDeviceAccountStatus]);

  const { attachHost } = services;
  useEffect(() => attachHost?.({ getState, dispatch }), [attachHost, getState]);

  const { backupFolder } = services;
  const { downloadAllProductMedia } = services.media;
  const backup = useMemo(
    () =>
      createBackupActions({
        store: backupStore,
        folder: backupFolder,
        getSettings: () => stateRef.current.shopSettings,
        logActivity: actions.logActivity,
        queueMissingMedia: downloadAllProductMedia,
        scheduleReload: (delayMs) => window.setTimeout(() => window.location.reload(), delayMs),
      }),
    [backupStore, backupFolder, actions, downloadAllProductMedia],
  );
  const backupContext = useMemo<BackupCheckContext>(
    () => ({
      store: backupStore,
      folder: backupFolder,
      logActivity: actions.logActivity,
      saveSettingsQuietly: async (patch) => {
        await store.saveSettings(patch);
        dispatch({ type: 'UPDATE_SHOP_SETTINGS', payload: patch });
      },
    }),
    [backupStore, backupFolder, actions, store],
  );

  useBackgroundWork(state, store, services.background, backupContext);

  const cloudBackupDeps = useMemo(
    () => createCloudBackupDeps(backupStore, { getPendingMediaQueue, triggerMediaSync, downloadAllProductMedia }),
    [backupStore, getPendingMediaQueue, triggerMediaSync, downloadAllProductMedia],
  );
  const cloud = useMemo(() => {
    const context = { store, dispatch, getState };
    return {
      account: createCloudAccountActions(context, actions.logActivity),
      backups: createCloudBackupActions(context, actions.logActivity, cloudBackupDeps),
    };
  }, [store, getState, actions, cloudBackupDeps]);
  useEffect(
    () =>
      attachCloudHost({
        store,
        getState,
        dispatch,
        logActivity: actions.logActivity,
        updateSettings: actions.settings.updateSettings,
        connectCloud: cloud.account.connectCloud,
        backup: cloudBackupDeps,
      }),
    [store, getState, actions, cloud, cloudBackupDeps],
  );

  const refreshAppState = useCallback(async () => {
    try {
      const { refreshAppState: refresh } = await import('./refreshModule');
      const result = await refresh({
        getSettings: () => store.getSettings(),
        getPendingMediaQueue,
        triggerMediaSync,
        isOnline: () => typeof navigator === 'undefined' || navigator.onLine !== false,
      });
      try {
        const settings = await store.getSettings();
        if (settings) dispatch({ type: 'SET_SHOP_SETTINGS', payload: settings });
      } catch (error) {
        console.warn('[POS] Failed to reload settings after refresh:', error);
      }
      if (result.cloudUpdated) dispatch({ type: 'CLOUD_SYNC_SUCCESS' });
      if (result.success) await actions.logActivity(ACTIVITY_ACTIONS.refresh, `App state refreshed - synced: ${result.synced}`);
    } catch (error) {
      console.error('[POS] refreshAppState failed:', error);
    }
  }, [store, actions, getPendingMediaQueue, triggerMediaSync]);

  const { updateSettings } = actions.settings;
  useEffect(() => {
    window._posContextVars = { ...(window._posContextVars ?? {}), updateSettings };
    window.refreshAppState = refreshAppState;
  }, [updateSettings, refreshAppState]);
  useEffect(
    () => () => {
      if (window.refreshAppState === refreshAppState) delete window.refreshAppState;
    },
    [refreshAppState],
  );

  const { currency, currencySymbol } = state.shopSettings;
  const locale = selectLocale(state);
  const formatCurrency = useCallback(
    (amount: number) => formatMoney(amount, { currency: currency || 'IDR', currencySymbol, locale }),
    [currency, currencySymbol, locale],
  );

  const value = useMemo<POSContextValue>(() => {
    const { settings: _settings, ...entries } = actions;
    void _settings;
    return {
      ...entries,
      ...sale,
      ...backup,
      ...cloud.account,
      ...cloud.backups,
      state,
      dispatch,
      customers: state.customers,
      transactions: state.transactions,
      expenses: state.expenses,
      baseProducts: state.baseProducts,
      skus: state.skus,
      categories: state.categories,
      suppliers: state.suppliers,
      locale,
      formatCurrency,
      updateSettings,
      refreshAppState,
    };
  }, [actions, sale, backup, cloud, state, locale, formatCurrency, updateSettings, refreshAppState]);

  return <POSContext.Provider value={value}>{children}</POSContext.Provider>;
}

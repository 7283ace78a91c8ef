// The page's one screen frame: loading screen, PIN screen or the application with its sidebar,
// header, the screen of the active view and the global dialogs.
import { type ComponentType, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { pollOnlineOrders } from '../operations/onlineOrderPoll';
import type { Customer } from '../storage/types';
import { MOBILE_QUERY, TABLET_QUERY, useMediaQuery } from '../core/chrome/useMediaQuery';
import { useKeyboardWedge } from '../core/keyboard/useKeyboardWedge';
import { useShortcuts } from '../core/keyboard/useShortcuts';
import type { LookupBarcode } from '../core/keyboard/wedgeToast';
import { PinLoginScreen } from '../core/login/PinLoginScreen';
import { usePOS } from '../core/provider/usePOS';
import type { ViewName } from '../core/state/stateTypes';
import { isDarkTheme, nextThemeMode, systemPrefersDark } from '../core/theme/darkMode';
import { useTheme } from '../core/theme/useTheme';
import { useToast } from '../core/toast/useToast';
import { nextBackStep } from '../core/appShell/backStep';
import { CartFeedbackPill } from '../core/appShell/CartFeedbackPill';
import { handleCameraScan } from '../core/appShell/cameraScan';
import { checkForClones } from '../core/appShell/cloneCheck';
import { DIALOG_COMPONENTS } from './dialogTable';
import type { DialogComponents } from '../core/appShell/dialogTypes';
import { AreaBoundary } from './AreaBoundary';
import { GlobalDialogs } from './GlobalDialogs';
import { Header } from '../core/appShell/Header';
import { openLowStock, openUsersTab } from '../core/appShell/headerJumps';
import { LoadingScreen } from '../core/appShell/LoadingScreen';
import { countLowStockProducts } from '../core/appShell/lowStock';
import { countPendingOnlineOrders } from '../core/appShell/onlineBadge';
import { canOpenView, sidebarEntries } from '../core/appShell/permissions';
import { SalesFrame } from '../core/appShell/SalesFrame';
import type { AppShellActions } from '../core/appShell/shellActions';
import { Sidebar } from '../core/appShell/Sidebar';
import { runStartupChecks, type StartupDeps } from './startupChecks';
import { UnavailablePanel } from '../core/appShell/UnavailablePanel';
import { useAppDialogs } from './useAppDialogs';
import { CART_PANEL, VIEW_SCREENS } from './viewTable';
import { type ViewScreenProps, type ViewScreens, viewLabel } from '../core/appShell/viewTypes';
import { OPEN_CART_EVENT, OPEN_CUSTOMER_FORM_EVENT, REFRESH_ONLINE_COUNT_EVENT } from '../core/appShell/windowHooks';

/** Sale-engine entries App reads when they are offered. */
interface SaleEntries {
  lookupBarcode?: LookupBarcode;
  saveToDraft?: (name?: string) => Promise<void> | void;
  clearCart?: () => void;
  total?: number;
}

export interface AppProps {
  /** Screens by view name; the build's own table unless a test gives others. */
  screens?: ViewScreens;
  cartPanel?: ComponentType<ViewScreenProps> | null;
  dialogs?: DialogComponents;
  /** The product browser's barcode lookup (else the one the state offers), for the wedge reader and the camera. */
  lookupBarcode?: LookupBarcode | null;
  startup: Omit<StartupDeps, 'wizardAvailable'>;
}

export const PRODUCT_SEARCH_SELECTOR = '[data-product-search]';

function focusProductSearch() {
  requestAnimationFrame(() => {
    const box = document.querySelector<HTMLInputElement>(PRODUCT_SEARCH_SELECTOR);
    box?.focus();
    box?.select();
  });
}

function prefilledCustomer(detail: unknown): Customer {
  const d = (detail && typeof detail === 'object' ? detail : {}) as Record<string, unknown>;
  const text = (value: unknown) => (typeof value === 'string' ? value : '');
  const number = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : undefined);
  return {
    id: 'temp-order-customer',
    name: text(d.name),
    phone: text(d.phone),
    email: text(d.email),
    address: text(d.address),
    latitude: number(d.latitude),
    longitude: number(d.longitude),
    isMember: false,
    points: 0,
    createdAt: Date.now(),
  };
}

export function App({ screens = VIEW_SCREENS, cartPanel = CART_PANEL, dialogs: dialogComponents = DIALOG_COMPONENTS, lookupBarcode: givenLookup, startup }: AppProps) {
  const pos = usePOS();
  const sale = pos as unknown as SaleEntries;
  const lookupBarcode = givenLookup ?? sale.lookupBarcode ?? null;
  const { state, locale } = pos;
  const { shopSettings: settings, currentUser: user } = state;
  // The rights are checked on every render, not only on navigation: a view the current user may
  // not open is never drawn, whoever put it in the state; the sales view stands in for it.
  const viewAllowed = canOpenView(user, state.activeView);
  const activeView: ViewName = viewAllowed ? state.activeView : 'sales';
  const { showToast } = useToast();
  const isMobile = useMediaQuery(MOBILE_QUERY);
  const isTablet = useMediaQuery(TABLET_QUERY);
  const dialogs = useAppDialogs(pos);
  const wizardOpen = 'wizard' in dialogs.open;

  // Ready once the state is initialized and the start-up checks have settled: no screen takes
  // input while an abandoned demo is being wiped (its reload follows; the loading screen stays).
  const [ready, setReady] = useState(false);

  const startupRan = useRef(false);
  const startupRef = useRef(startup);
  startupRef.current = startup;
  const { openDialog } = dialogs;
  useEffect(() => {
    if (!state.isInitialized || startupRan.current) return;
    startupRan.current = true;
    void runStartupChecks({ ...startupRef.current, wizardAvailable: dialogComponents.wizard !== undefined })
      .then((outcome) => {
        if (outcome === 'first-run') openDialog('wizard', null);
        if (outcome !== 'demo-wiped') setReady(true);
      })
      .catch((error: unknown) => {
        console.warn('[App] Start-up checks failed:', error);
        setReady(true);
      });
  }, [state.isInitialized, dialogComponents.wizard, openDialog]);

  useTheme(settings.themeColor, settings.themeMode, wizardOpen);
  const dark = isDarkTheme(settings.themeMode, systemPrefersDark(), wizardOpen);

  const userRef = useRef(user);
  userRef.current = user;
  const { setView } = pos;
  const { setAccessDeniedLabel, setMobileCart, setMobileSidebar } = dialogs;
  const navigateTo = useCallback(
    (view: ViewName) => {
      if (!canOpenView(userRef.current, view)) {
        setAccessDeniedLabel(viewLabel(view, locale));
        return;
      }
      setView(view);
      setMobileCart(false);
    },
    [locale, setView, setAccessDeniedLabel, setMobileCart],
  );

  useEffect(() => {
    if (!viewAllowed) setView('sales');
  }, [viewAllowed, setView]);

  // The drawer closes whenever the view changes.
  useEffect(() => setMobileSidebar(false), [activeView, setMobileSidebar]);

  const back = useRef<() => boolean>(() => false);
  back.current = () => {
    const step = nextBackStep(dialogs.backFlags, activeView);
    if (!step) return false;
    if ('close' in step) dialogs.closeBackTarget(step.close);
    else navigateTo(step.navigate);
    return true;
  };
  useEffect(() => {
    const onBack = () => back.current();
    window.__onAppBack = onBack;
    return () => {
      if (window.__onAppBack === onBack) delete window.__onAppBack;
    };
  }, []);

  useEffect(() => {
    if (!state.isInitialized) return undefined;
    const check = (email: string, subscriberId: string, deviceId: string) =>
      checkForClones(email, subscriberId, deviceId, {
        session: startupRef.current.session,
        fetch: (...args) => window.fetch(...args),
        offer: (backups) => openDialog('cloneChooser', { backups }),
      });
    window.checkForClones = check;
    return () => {
      if (window.checkForClones === check) delete window.checkForClones;
    };
  }, [state.isInitialized, openDialog]);

  const lookupRef = useRef(lookupBarcode);
  lookupRef.current = lookupBarcode;
  const { close } = dialogs;
  const shell = useMemo<AppShellActions>(
    () => ({
      navigateTo,
      handleOpenScanner: (onScan, keepOpen = false) => {
        (document.activeElement as HTMLElement | null)?.blur?.();
        // With a caller's callback the code goes to it only; otherwise to the barcode lookup.
        const scan =
          onScan ??
          ((code: string) =>
            void handleCameraScan(code, {
              lookupBarcode: lookupRef.current,
              locale,
              setSearchQuery: pos.setSearchQuery,
              closeScanner: () => close('scanner'),
              showToast,
            }));
        // Without a callback the lookup's answer decides: a code it does not find leaves the
        // scanner open for another try.
        openDialog('scanner', { onScan: scan, keepOpen, closeOnCode: onScan !== undefined });
      },
      openProductEditor: (product) => openDialog('productEditor', { product: product ?? null }),
      openVariantPicker: (product, skus) => openDialog('variantPicker', { product, skus }),
      openCustomerForm: (customer) => openDialog('customerForm', { customer: customer ?? null }),
      openItemDiscount: (line) => openDialog('itemDiscount', { line }),
      openMorePayments: () => openDialog('morePayments', null),
      openMobileCart: () => setMobileCart(true),
      openMobileSidebar: () => setMobileSidebar(true),
      isMobile,
    }),
    [navigateTo, openDialog, close, setMobileCart, setMobileSidebar, isMobile, locale, pos.setSearchQuery, showToast],
  );

  useEffect(() => {
    const onCustomerForm = (event: Event) => openDialog('customerForm', { customer: prefilledCustomer((event as CustomEvent).detail) });
    const onOpenCart = () => setMobileCart(true);
    const onRefreshCount = () => void pollOnlineOrders(true).catch((error: unknown) => console.warn('[OnlineOrders] Poll failed:', error));
    window.addEventListener(OPEN_CUSTOMER_FORM_EVENT, onCustomerForm);
    window.addEventListener(OPEN_CART_EVENT, onOpenCart);
    window.addEventListener(REFRESH_ONLINE_COUNT_EVENT, onRefreshCount);
    return () => {
      window.removeEventListener(OPEN_CUSTOMER_FORM_EVENT, onCustomerForm);
      window.removeEventListener(OPEN_CART_EVENT, onOpenCart);
      window.removeEventListener(REFRESH_ONLINE_COUNT_EVENT, onRefreshCount);
    };
  }, [openDialog, setMobileCart]);

  const loggedIn = state.isAuthenticated && user !== null;
  const pinScreenShows = ready && state.users.length > 0 && !loggedIn && !wizardOpen;
  const { setShowPaymentModal, setShowDraftModal, setShowExpenseModal, dispatch } = pos;
  useShortcuts({
    activeView,
    dialogOpen: dialogs.anyDialogOpen,
    helpOpen: dialogs.helpOpen,
    cartCount: state.cart.length,
    isProcessing: state.isProcessing,
    toggleHelp: () => dialogs.setHelpOpen((was) => !was),
    closeHelp: () => dialogs.setHelpOpen(false),
    back: () => back.current(),
    navigateTo,
    focusSearch: () => {
      if (activeView !== 'sales') navigateTo('sales');
      focusProductSearch();
    },
    openScanner: () => shell.handleOpenScanner(),
    openPayment: () => setShowPaymentModal(true),
    openNewProduct: () => shell.openProductEditor(),
    openQuickCustomer: () => openDialog('quickCustomer', null),
    saveToDraft: () => void Promise.resolve(sale.saveToDraft?.()).catch((error: unknown) => console.warn('[Drafts] Save failed:', error)),
    openDrafts: () => setShowDraftModal(true),
    openExpense: () => setShowExpenseModal(true),
    clearCart: () => (sale.clearCart ? sale.clearCart() : dispatch({ type: 'CLEAR_CART' })),
  }, !pinScreenShows);

  useKeyboardWedge({
    active: loggedIn && !('scanner' in dialogs.open) && activeView !== 'attendance',
    lookupBarcode,
    locale,
    showToast,
    searchQuery: state.searchQuery,
    setSearchQuery: pos.setSearchQuery,
  });

  const lowStockCount = useMemo(
    () => countLowStockProducts(state.baseProducts, state.skus, settings.lowStockAlertThreshold),
    [state.baseProducts, state.skus, settings.lowStockAlertThreshold],
  );
  // No poll runs without the feature and an account, so no badge shows then either.
  const ordersPolled = !!settings.onlineOrdersEnabled && !!settings.subscriberId;
  const pendingOnlineCount = useMemo(
    () => (ordersPolled ? countPendingOnlineOrders(state.onlineOrders, state.transactions) : 0),
    [ordersPolled, state.onlineOrders, state.transactions],
  );
  const entries = sidebarEntries(user, settings);

  // The toasts live outside the frame, so the offset is also set on the document element.
  const [bottomOffset, setBottomOffset] = useState('0px');
  useEffect(() => {
    document.documentElement.style.setProperty('--bottom-ui-offset', bottomOffset);
  }, [bottomOffset]);

  if (pinScreenShows) {
    return <PinLoginScreen login={pos.login} locale={locale} />;
  }
  if (!ready) return <LoadingScreen locale={locale} />;

  const Screen = screens[activeView];
  const screen = Screen ? (
    <AreaBoundary key={activeView} area={activeView} locale={locale}>
      <Screen shell={shell} />
    </AreaBoundary>
  ) : (
    <UnavailablePanel label={viewLabel(activeView, locale)} locale={locale} />
  );
  // The sales screen draws its own mobile header; until it exists the frame's header (with its
  // menu button) stays, so a phone can still reach the other views.
  const showHeader = isMobile ? activeView !== 'sales' || !Screen : activeView === 'sales';

  const sidebar = (drawer: boolean) => (
    <Sidebar
      entries={entries}
      activeView={activeView}
      locale={locale}
      loggedIn={loggedIn}
      drawer={drawer}
      showHelpButton={!isMobile && !isTablet}
      onNavigate={navigateTo}
      onHelp={() => dialogs.setHelpOpen(true)}
      onLogout={() => void pos.logout()}
      onLogin={() => setView('settings')}
      onClose={() => setMobileSidebar(false)}
    />
  );

  return (
    <div
      className={`fixed inset-0 flex overflow-hidden bg-gray-50 ${settings.uiRounded === false ? 'no-rounded' : ''}`}
      data-testid="app-frame"
      data-view={activeView}
      style={{ ['--bottom-ui-offset' as string]: bottomOffset }}
    >
      {isMobile ? (
        dialogs.mobileSidebar && (
          <div className="fixed inset-0 z-[150] flex">
            <div className="absolute inset-0 bg-black/40" onClick={() => setMobileSidebar(false)} data-testid="sidebar-backdrop" />
            <div className="animate-in relative h-full">{sidebar(true)}</div>
          </div>
        )
      ) : (
        <div className="h-full shrink-0">{sidebar(false)}</div>
      )}
      <div className="flex min-w-0 flex-1 flex-col">
        {showHeader && (
          <Header
            locale={locale}
            settings={settings}
            cloud={state.cloud}
            user={user}
            isMobile={isMobile}
            dark={dark}
            lowStockCount={lowStockCount}
            showLowStock={canOpenView(user, 'inventory')}
            pendingOnlineCount={pendingOnlineCount}
            onMenu={() => setMobileSidebar(true)}
            onToggleTheme={() => void pos.updateSettings({ themeMode: nextThemeMode(settings.themeMode, dark) })}
            onLowStock={() => openLowStock(navigateTo)}
            onOnlineOrders={() => navigateTo('onlineOrders')}
            onUser={() => openUsersTab(navigateTo)}
          />
        )}
        <SalesFrame
          activeView={activeView}
          screen={screen}
          cartPanel={cartPanel}
          shell={shell}
          isMobile={isMobile}
          mobileCart={dialogs.mobileCart}
          setMobileCart={setMobileCart}
          cartCount={state.cart.length}
          total={sale.total}
          formatCurrency={pos.formatCurrency}
          locale={locale}
          onBottomOffset={setBottomOffset}
        />
      </div>
      <CartFeedbackPill />
      <GlobalDialogs
        open={dialogs.open}
        components={dialogComponents}
        close={dialogs.close}
        shell={shell}
        locale={locale}
        accessDeniedLabel={dialogs.accessDeniedLabel}
        closeAccessDenied={() => setAccessDeniedLabel(null)}
        helpOpen={dialogs.helpOpen}
        closeHelp={() => dialogs.setHelpOpen(false)}
      />
    </div>
  );
}

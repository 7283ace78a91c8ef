import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { StrictMode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { pollOnlineOrders } from '../operations/onlineOrderPoll';
import { APP_SERVICES } from './appServices';
import { hashPin } from '../storage/pinHash';
import type { ShopSettings, User } from '../storage/types';
import { memoryCoreStore, type MemoryCoreStore } from '../test/memoryCoreStore';
import { STAFF_PERMISSIONS } from '../storage/defaults';
import { POSProvider } from '../core/provider/POSProvider';
import { usePOS } from '../core/provider/usePOS';
import { ToastProvider } from '../core/toast/ToastProvider';
import { ScannerDialogSlot } from '../sales/scanner/ScannerDialogSlot';
import { App, type AppProps } from './App';
import { BRAND_STYLE_ID } from '../core/theme/brandPalette';
import type { ViewScreens } from '../core/appShell/viewTypes';

// The web view's own barcode decoder is not the subject; the bridge's scanner answers instead.
vi.mock('../sales/scanner/barcodeDetectorLayer', () => ({ ensureBarcodeDetector: vi.fn(async () => true) }));
vi.mock('../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

// Each case boots the whole provider; under a loaded machine that can take seconds.
vi.setConfig({ testTimeout: 20_000 });

const SET_UP: ShopSettings = { hasCompletedFirstRun: true, locale: 'id', currentUserId: null };

const admin = (extra: Partial<User> = {}): User => ({ id: 'U-admin', name: 'Pemilik Toko', role: 'admin', ...extra });
const staff = (permissions: User['permissions'], extra: Partial<User> = {}): User => ({ id: 'U-staff', name: 'Rina', role: 'staff', permissions, ...extra });

/** A screen per view that names itself, so the test sees which one shows. */
const NAMED_SCREENS: ViewScreens = Object.fromEntries(
  (['sales', 'inventory', 'customers', 'suppliers', 'reports', 'history', 'logs', 'shift', 'settings'] as const).map((view) => [
    view,
    () => <div data-testid="screen">{view}</div>,
  ]),
);

function mount(store: MemoryCoreStore, props: Partial<AppProps> = {}) {
  const startup: AppProps['startup'] = {
    local: window.localStorage,
    session: window.sessionStorage,
    getSettings: () => store.getSettings(),
    wipeDemoData: vi.fn(async () => undefined),
    reload: vi.fn(),
  };
  return render(
    <StrictMode>
      <ToastProvider>
        <POSProvider store={store} services={APP_SERVICES}>
          <App screens={NAMED_SCREENS} startup={startup} {...props} />
        </POSProvider>
      </ToastProvider>
    </StrictMode>,
  );
}

/** Boots with `user` logged in (or nobody, with the users given). */
async function bootAs(user: User | null, settings: ShopSettings = {}, props: Partial<AppProps> = {}, users: User[] = user ? [user] : []) {
  const store = memoryCoreStore({ settings: { ...SET_UP, ...settings, currentUserId: user?.id ?? null }, users });
  mount(store, props);
  await screen.findByTestId('app-frame');
  return store;
}

const key = (spec: string, target: Element | Document = document.body) => {
  const parts = spec.split('+');
  const k = parts.pop() ?? '';
  return fireEvent.keyDown(target, { key: k, ctrlKey: parts.includes('Ctrl') });
};
const shownScreen = () => screen.queryByTestId('screen')?.textContent ?? screen.queryByTestId('unavailable-panel')?.getAttribute('data-view-label');
const sidebarButtons = () =>
  within(screen.getByTestId('sidebar'))
    .queryAllByTestId(/^nav-/)
    .map((b) => b.getAttribute('data-testid')?.slice(4));

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  localStorage.setItem('morvel_app_version', '1.0.0');
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  document.documentElement.classList.remove('dark');
  document.getElementById(BRAND_STYLE_ID)?.remove();
});

describe('what the window shows', () => {
  it('boots through the loading screen to the PIN screen when users exist, and a PIN logs in', async () => {
    const owner = admin({ pinHash: await hashPin('1234') });
    const store = memoryCoreStore({ settings: SET_UP, users: [owner] });
    mount(store);
    expect(screen.getByTestId('loading-screen')).toHaveTextContent('Memuat Morvel POS...');
    await screen.findByTestId('pin-login');
    expect(screen.queryByTestId('app-frame')).toBeNull();
    for (const digit of '9999') fireEvent.click(screen.getByRole('button', { name: digit }));
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    expect(await screen.findByText('PIN Salah, coba lagi.')).toBeInTheDocument();
    for (const digit of '1234') fireEvent.keyDown(window, { key: digit });
    fireEvent.keyDown(window, { key: 'Enter' });
    await screen.findByTestId('app-frame');
    expect(shownScreen()).toBe('sales');
    expect(screen.getByTestId('header-user-name')).toHaveTextContent('Pemilik Toko');
    expect(store.settings?.currentUserId).toBe('U-admin');
  });

  it('an abandoned demo is wiped behind the loading screen: no frame or PIN screen takes input while it runs, nor after', async () => {
    let finishWipe: () => void = () => undefined;
    const wipeDemoData = vi.fn(() => new Promise<void>((resolve) => (finishWipe = resolve)));
    const reload = vi.fn();
    const owner = admin({ pinHash: await hashPin('1234') });
    const store = memoryCoreStore({ settings: { ...SET_UP, isDemoMode: true, currentUserId: owner.id }, users: [owner] });
    mount(store, { startup: { local: window.localStorage, session: window.sessionStorage, getSettings: () => store.getSettings(), wipeDemoData, reload } });
    await waitFor(() => expect(wipeDemoData).toHaveBeenCalledTimes(1));
    expect(screen.getByTestId('loading-screen')).toBeInTheDocument();
    expect(screen.queryByTestId('app-frame')).toBeNull();
    expect(screen.queryByTestId('pin-login')).toBeNull();
    await act(async () => finishWipe());
    expect(reload).toHaveBeenCalledTimes(1);
    expect(screen.getByTestId('loading-screen')).toBeInTheDocument();
    expect(screen.queryByTestId('app-frame')).toBeNull();
  });

  it('behind the PIN screen the shortcuts are off: Escape clears the PIN instead of going back', async () => {
    const owner = admin({ pinHash: await hashPin('1234') });
    await bootAs(owner, {}, {}, [owner]);
    fireEvent.click(screen.getByTestId('nav-customers'));
    fireEvent.click(screen.getByTestId('nav-logout'));
    await screen.findByTestId('pin-login');
    for (const digit of '12') fireEvent.keyDown(window, { key: digit });
    key('Escape');
    expect(screen.getByLabelText('Masukkan PIN Kasir')).toHaveValue('');
    key('F1');
    key('Ctrl+e');
    for (const digit of '1234') fireEvent.keyDown(window, { key: digit });
    fireEvent.keyDown(window, { key: 'Enter' });
    await screen.findByTestId('app-frame');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('logging out shows the PIN screen again', async () => {
    await bootAs(admin());
    fireEvent.click(screen.getByTestId('nav-logout'));
    await screen.findByTestId('pin-login');
  });

  it('without users goes straight to the sales frame and offers Login, which opens settings', async () => {
    await bootAs(null, { hasCompletedFirstRun: false });
    expect(screen.queryByTestId('pin-login')).toBeNull();
    expect(shownScreen()).toBe('sales');
    expect(screen.getByTestId('cart-column')).toBeInTheDocument();
    fireEvent.click(screen.getByTestId('nav-login'));
    expect(shownScreen()).toBe('settings');
  });

  it('a view without a screen shows the "not available yet" panel in the page language', async () => {
    await bootAs(null, { locale: 'en' }, { screens: {} });
    expect(screen.getByTestId('unavailable-panel')).toHaveTextContent('Cashier');
    expect(screen.getByTestId('unavailable-panel')).toHaveTextContent('Not available yet');
    fireEvent.click(screen.getByTestId('nav-expenses'));
    expect(screen.getByTestId('unavailable-panel')).toHaveTextContent('Expenses');
  });

  it('opens the first-run wizard when one exists and the stored version differs, and the PIN screen waits', async () => {
    localStorage.setItem('morvel_app_version', '0.9.0');
    const Wizard = ({ onClose }: { onClose: () => void }) => (
      <button type="button" onClick={onClose}>
        finish-wizard
      </button>
    );
    const store = memoryCoreStore({ settings: SET_UP, users: [admin({ pinHash: await hashPin('1234') })] });
    mount(store, { dialogs: { wizard: Wizard } });
    const finish = await screen.findByText('finish-wizard');
    expect(screen.queryByTestId('pin-login')).toBeNull();
    expect(localStorage.getItem('morvel_app_version')).toBe('1.0.0');
    fireEvent.click(finish);
    await screen.findByTestId('pin-login');
  });
});

describe('navigation with permission checks', () => {
  const USERS: Record<string, User | null> = {
    nobody: null,
    admin: admin(),
    'staff preset': staff({ ...STAFF_PERMISSIONS }),
    'staff without a permissions record': staff(undefined),
    'staff with an unreadable record': staff('{oops'),
    'staff with the older reports flag': staff({ canAccessReports: true } as unknown as User['permissions']),
    'staff with settings': staff({ ...STAFF_PERMISSIONS, canAccessSettings: true, canAccessLogs: true }),
  };
  // Ctrl+digit → view, and who is refused.
  const CASES: [string, string, string, boolean][] = [
    ['nobody', 'Ctrl+0', 'settings', true],
    ['nobody', 'Ctrl+7', 'logs', true],
    ['admin', 'Ctrl+0', 'settings', true],
    ['admin', 'Ctrl+5', 'reports', true],
    ['staff preset', 'Ctrl+2', 'inventory', true],
    ['staff preset', 'Ctrl+3', 'customers', true],
    ['staff preset', 'Ctrl+0', 'Pengaturan', false],
    ['staff preset', 'Ctrl+5', 'Laporan', false],
    ['staff preset', 'Ctrl+4', 'Supplier', false],
    ['staff preset', 'Ctrl+8', 'shift', true],
    ['staff without a permissions record', 'Ctrl+0', 'Pengaturan', false],
    ['staff without a permissions record', 'Ctrl+6', 'Riwayat', false],
    ['staff without a permissions record', 'Ctrl+2', 'inventory', true],
    ['staff with an unreadable record', 'Ctrl+7', 'Log', false],
    ['staff with the older reports flag', 'Ctrl+5', 'reports', true],
    ['staff with settings', 'Ctrl+0', 'settings', true],
    ['staff with settings', 'Ctrl+7', 'logs', true],
  ];

  it.each(CASES)('%s presses %s → %s (allowed: %s)', async (who, keys, expected, allowed) => {
    await bootAs(USERS[who]);
    key(keys);
    if (allowed) {
      await waitFor(() => expect(shownScreen()).toBe(expected));
      expect(screen.queryByRole('alertdialog')).toBeNull();
    } else {
      const dialog = await screen.findByRole('alertdialog');
      expect(dialog).toHaveTextContent('Akses Ditolak');
      expect(dialog).toHaveTextContent(`Fitur ini dibatasi untuk pengguna tertentu. ${expected}`);
      expect(shownScreen()).toBe('sales');
      fireEvent.click(within(dialog).getByRole('button', { name: 'OK' }));
      expect(screen.queryByRole('alertdialog')).toBeNull();
    }
  });

  it('a login starts on sales: the view an admin left is not where the next staff user lands', async () => {
    const owner = admin({ pinHash: await hashPin('1234') });
    const rina = staff({ ...STAFF_PERMISSIONS }, { pinHash: await hashPin('5678') });
    await bootAs(owner, {}, {}, [owner, rina]);
    key('Ctrl+0');
    expect(shownScreen()).toBe('settings');
    fireEvent.click(screen.getByTestId('nav-logout'));
    await screen.findByTestId('pin-login');
    for (const digit of '5678') fireEvent.keyDown(window, { key: digit });
    fireEvent.keyDown(window, { key: 'Enter' });
    await screen.findByTestId('app-frame');
    expect(screen.getByTestId('header-user-name')).toHaveTextContent('Rina');
    expect(shownScreen()).toBe('sales');
    expect(screen.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
  });

  it('a view put in the state past the navigation check is not drawn for a user without the right', async () => {
    const ForceView = () => {
      const { setView } = usePOS();
      return (
        <div data-testid="screen">
          sales
          <button type="button" onClick={() => setView('settings')}>
            force-settings
          </button>
        </div>
      );
    };
    await bootAs(staff({ ...STAFF_PERMISSIONS }), {}, { screens: { ...NAMED_SCREENS, sales: ForceView } });
    fireEvent.click(screen.getByText('force-settings'));
    expect(shownScreen()).toContain('sales');
    expect(screen.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
    expect(screen.queryByText('settings')).toBeNull();
  });

  it('names the refused view in English', async () => {
    await bootAs(staff({ ...STAFF_PERMISSIONS }), { locale: 'en' });
    key('Ctrl+0');
    expect(await screen.findByRole('alertdialog')).toHaveTextContent('This feature is restricted to certain users. Settings');
  });

  it.each([
    ['admin', admin(), ['inventory', 'customers', 'reports', 'history', 'expenses', 'logs', 'settings', 'help', 'logout']],
    ['staff without a permissions record', staff(undefined), ['inventory', 'customers', 'help', 'logout']],
    ['staff with the older reports flag', staff({ canAccessReports: true } as unknown as User['permissions']), ['inventory', 'customers', 'help', 'logout']],
  ])('the sidebar of %s', async (_name, user, buttons) => {
    await bootAs(user);
    expect(sidebarButtons()).toEqual(buttons);
  });

  it('a feature switch only hides the button: Ctrl+8 still opens the shift screen', async () => {
    await bootAs(admin(), { shiftEnabled: false });
    expect(sidebarButtons()).not.toContain('shift');
    key('Ctrl+8');
    expect(shownScreen()).toBe('shift');
  });

  it('switches views from the sidebar and back to sales through the brand mark', async () => {
    await bootAs(admin(), { shiftEnabled: true });
    fireEvent.click(screen.getByTestId('nav-customers'));
    expect(shownScreen()).toBe('customers');
    expect(screen.getByTestId('nav-customers')).toHaveAttribute('aria-current', 'page');
    fireEvent.click(screen.getByTestId('nav-shift'));
    expect(shownScreen()).toBe('shift');
    fireEvent.click(screen.getByRole('button', { name: 'Kasir' }));
    expect(shownScreen()).toBe('sales');
  });
});

describe('back step and dialogs', () => {
  it('Escape on customers goes back to sales; on sales it passes and answers false', async () => {
    await bootAs(admin());
    fireEvent.click(screen.getByTestId('nav-customers'));
    expect(key('Escape')).toBe(false);
    expect(shownScreen()).toBe('sales');
    expect(key('Escape')).toBe(true);
    expect(window.__onAppBack?.()).toBe(false);
  });

  it('window.__onAppBack closes an open dialog first, then goes back', async () => {
    await bootAs(admin());
    fireEvent.click(screen.getByTestId('nav-history'));
    key('Ctrl+e');
    expect(await screen.findByRole('dialog', { name: 'Catat Pengeluaran' })).toContainElement(screen.getByLabelText('Jumlah'));
    let handled: boolean | undefined;
    act(() => {
      handled = window.__onAppBack?.();
    });
    expect(handled).toBe(true);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(shownScreen()).toBe('history');
    act(() => {
      handled = window.__onAppBack?.();
    });
    expect(handled).toBe(true);
    expect(shownScreen()).toBe('sales');
  });

  it('with the payment dialog open Ctrl+1 does nothing, F1 toggles the help and Escape closes the payment', async () => {
    const Payment = () => <div role="dialog" aria-label="payment-flow" />;
    // The pay button belongs to the cart panel; here a screen sets the same flag.
    const PayingScreen = () => {
      const { setShowPaymentModal } = usePOS();
      return (
        <button type="button" onClick={() => setShowPaymentModal(true)}>
          pay
        </button>
      );
    };
    await bootAs(admin(), {}, { dialogs: { payment: Payment }, screens: { ...NAMED_SCREENS, customers: PayingScreen } });
    fireEvent.click(screen.getByTestId('nav-customers'));
    fireEvent.click(screen.getByText('pay'));
    await screen.findByRole('dialog', { name: 'payment-flow' });
    expect(key('Ctrl+1')).toBe(true);
    expect(screen.getByText('pay')).toBeInTheDocument();
    key('F1');
    expect(screen.getByRole('dialog', { name: 'Pintasan Keyboard' })).toBeInTheDocument();
    key('F1');
    expect(screen.queryByRole('dialog', { name: 'Pintasan Keyboard' })).toBeNull();
    expect(key('Escape')).toBe(false);
    expect(screen.queryByRole('dialog', { name: 'payment-flow' })).toBeNull();
    expect(screen.getByText('pay')).toBeInTheDocument();
  });

  it('Ctrl+D on sales opens the open bills and Escape closes them', async () => {
    await bootAs(admin());
    key('Ctrl+d');
    expect(await screen.findByRole('dialog', { name: 'Open Bills' })).toBeInTheDocument();
    expect(key('Escape')).toBe(false);
    expect(screen.queryByRole('dialog', { name: 'Open Bills' })).toBeNull();
    expect(shownScreen()).toBe('sales');
  });

  it('Ctrl+B opens the camera scanner from another view; a code the lookup adds closes it', async () => {
    const Scanner = ({ payload }: { payload: { onScan: (code: string) => void } }) => (
      <button type="button" onClick={() => payload.onScan('8991234567890')}>
        read-code
      </button>
    );
    const lookupBarcode = vi.fn(async () => 'added' as const);
    await bootAs(admin(), {}, { dialogs: { scanner: Scanner }, lookupBarcode });
    fireEvent.click(screen.getByTestId('nav-inventory'));
    key('Ctrl+b');
    expect(shownScreen()).toBe('sales');
    fireEvent.click(await screen.findByText('read-code'));
    await waitFor(() => expect(screen.queryByText('read-code')).toBeNull());
    expect(lookupBarcode).toHaveBeenCalledWith('8991234567890');
  });

  it.each<[string, 'added' | 'searched' | false, boolean]>([
    ['a code the lookup does not find leaves the scanner open for another try', false, true],
    ['a code the lookup shows closes it', 'searched', false],
    ['a code the lookup adds closes it', 'added', false],
  ])('Ctrl+B with the host\'s scanner: %s', async (_name, answer, staysOpen) => {
    const bridge = window as unknown as { AndroidBridge?: Record<string, unknown>; onBarcodeScanned?: (result: unknown) => void };
    const opened = vi.fn();
    bridge.AndroidBridge = { openBarcodeScanner: opened };
    try {
      const lookupBarcode = vi.fn(async () => answer);
      await bootAs(admin(), {}, { dialogs: { scanner: ScannerDialogSlot }, lookupBarcode });
      key('Ctrl+b');
      await act(async () => {
        fireEvent.click(await screen.findByRole('button', { name: /Gunakan Kamera/ }));
      });
      expect(opened).toHaveBeenCalledTimes(1);
      await act(async () => bridge.onBarcodeScanned?.({ success: true, barcode: '8991234567890' }));
      expect(lookupBarcode).toHaveBeenCalledWith('8991234567890');
      if (staysOpen) {
        expect(await screen.findByText('Barcode "8991234567890" tidak ditemukan')).toBeInTheDocument();
        expect(screen.getByRole('dialog', { name: 'Scan Barcode' })).toBeInTheDocument();
        // Another try reads again.
        await act(async () => {
          fireEvent.click(screen.getAllByRole('button', { name: /Gunakan Kamera/ })[0]);
        });
        expect(opened).toHaveBeenCalledTimes(2);
      } else {
        await waitFor(() => expect(screen.queryByRole('dialog', { name: 'Scan Barcode' })).toBeNull());
      }
    } finally {
      delete bridge.AndroidBridge;
      delete bridge.onBarcodeScanned;
    }
  });

  it('the shortcut help lists the four groups and closes on its backdrop', async () => {
    await bootAs(admin(), { locale: 'en' });
    fireEvent.click(screen.getByTestId('nav-help'));
    const help = screen.getByRole('dialog', { name: 'Keyboard Shortcuts' });
    expect(within(help).getAllByRole('heading', { level: 3 }).map((h) => h.textContent)).toEqual(['General', 'Sales / Cart', 'Inventory', 'Navigation']);
    expect(help).toHaveTextContent('⌘ = Command (Mac) or Ctrl (Windows)');
    fireEvent.click(screen.getByTestId('shortcut-help-backdrop'));
    expect(screen.queryByRole('dialog', { name: 'Keyboard Shortcuts' })).toBeNull();
  });

  it('morvel-open-customer-form opens the customer form on a prefilled customer', async () => {
    let seen: unknown = null;
    const CustomerForm = ({ payload }: { payload: unknown }) => {
      seen = payload;
      return <div role="dialog" aria-label="customer-form" />;
    };
    await bootAs(admin(), {}, { dialogs: { customerForm: CustomerForm } });
    act(() => {
      window.dispatchEvent(
        new CustomEvent('morvel-open-customer-form', { detail: { name: 'Budi', phone: '0812', email: 'b@x.id', address: 'Jl. Mawar', latitude: -6.2, longitude: '106.8' } }),
      );
    });
    await screen.findByRole('dialog', { name: 'customer-form' });
    expect(seen).toMatchObject({
      customer: { id: 'temp-order-customer', name: 'Budi', phone: '0812', email: 'b@x.id', address: 'Jl. Mawar', latitude: -6.2, longitude: undefined, isMember: false, points: 0 },
    });
  });

  it('morvel-refresh-online-count asks for an immediate poll', async () => {
    await bootAs(admin());
    vi.mocked(pollOnlineOrders).mockClear();
    act(() => void window.dispatchEvent(new CustomEvent('morvel-refresh-online-count')));
    expect(pollOnlineOrders).toHaveBeenCalledWith(true);
  });
});

describe('keyboard-wedge reader in the shell', () => {
  it('hands a burst to the lookup and shows its toast while a user is logged in', async () => {
    const lookupBarcode = vi.fn(() => 'added' as const);
    await bootAs(admin(), {}, { lookupBarcode });
    for (const ch of '8991234567890') fireEvent.keyDown(document.body, { key: ch });
    expect(fireEvent.keyDown(document.body, { key: 'Enter' })).toBe(false);
    expect(await screen.findByText('✅ Barcode "8991234567890" ditambahkan ke keranjang')).toBeInTheDocument();
    expect(lookupBarcode).toHaveBeenCalledWith('8991234567890');
  });

  it('is off with no users', async () => {
    const lookupBarcode = vi.fn(() => 'added' as const);
    await bootAs(null, {}, { lookupBarcode });
    for (const ch of '8991234567890') fireEvent.keyDown(document.body, { key: ch });
    expect(fireEvent.keyDown(document.body, { key: 'Enter' })).toBe(true);
    expect(lookupBarcode).not.toHaveBeenCalled();
  });
});

describe('theme and frame', () => {
  it('applies the brand colour, dark mode and square corners from the settings', async () => {
    await bootAs(admin(), { themeColor: '#16a34a', themeMode: 'dark', uiRounded: false });
    expect(document.getElementById(BRAND_STYLE_ID)?.textContent).toContain('--color-purple-600: hsl(142, 76%, 42%);');
    expect(document.documentElement).toHaveClass('dark');
    expect(screen.getByTestId('app-frame')).toHaveClass('no-rounded');
  });

  it('the header theme button saves the other mode', async () => {
    const store = await bootAs(admin(), { themeMode: 'light' });
    fireEvent.click(screen.getByTestId('theme-toggle'));
    await waitFor(() => expect(store.settings?.themeMode).toBe('dark'));
    await waitFor(() => expect(document.documentElement).toHaveClass('dark'));
  });
});

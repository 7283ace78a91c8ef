// A screen or dialog that throws while drawing fails alone: a short notice in its place, the
// error logged, and the sidebar, the other screens and the other dialogs still work.
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, type MockInstance, vi } from 'vitest';
import type { DialogComponents } from '../core/appShell/dialogTypes';
import type { ViewScreens } from '../core/appShell/viewTypes';
import { POSProvider } from '../core/provider/POSProvider';
import { ToastProvider } from '../core/toast/ToastProvider';
import type { User } from '../storage/types';
import { memoryCoreStore } from '../test/memoryCoreStore';
import { App, type AppProps } from './App';
import { APP_SERVICES } from './appServices';

vi.mock('../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));
vi.setConfig({ testTimeout: 20_000 });

const ADMIN: User = { id: 'U-admin', name: 'Pemilik Toko', role: 'admin' };
let broken = true;

function Crashing({ what }: { what: string }): never {
  // The shapes seen from malformed remote answers: a method on a non-text, an object as a child.
  throw new TypeError(`${what}: e.trim is not a function`);
}

const SCREENS: ViewScreens = {
  sales: () => <div data-testid="screen">sales</div>,
  history: () => <div data-testid="screen">history</div>,
  customers: () => (broken ? <Crashing what="customers" /> : <div data-testid="screen">customers</div>),
};
const DIALOGS: DialogComponents = {
  drafts: () => <Crashing what="drafts" />,
};

async function boot(locale: 'id' | 'en') {
  const store = memoryCoreStore({ settings: { hasCompletedFirstRun: true, locale, currentUserId: ADMIN.id }, users: [ADMIN] });
  const startup: AppProps['startup'] = {
    local: window.localStorage,
    session: window.sessionStorage,
    getSettings: () => store.getSettings(),
    wipeDemoData: vi.fn(async () => undefined),
    reload: vi.fn(),
  };
  render(
    <ToastProvider>
      <POSProvider store={store} services={APP_SERVICES}>
        <App screens={SCREENS} dialogs={DIALOGS} startup={startup} />
      </POSProvider>
    </ToastProvider>,
  );
  await screen.findByTestId('app-frame');
}

let errors: MockInstance<typeof console.error>;
beforeEach(() => {
  broken = true;
  localStorage.clear();
  localStorage.setItem('morvel_app_version', '1.0.0');
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const logged = () => errors.mock.calls.map((call) => String(call[0])).filter((line) => line.startsWith('[App] Render failed'));

describe('a screen that fails to draw', () => {
  it.each([
    ['id', 'Halaman ini gagal ditampilkan'],
    ['en', 'This page could not be shown'],
  ] as const)('shows its notice in %s, logs it, and leaves the other screens reachable', async (locale, notice) => {
    await boot(locale);
    fireEvent.click(screen.getByTestId('nav-customers'));
    const failed = screen.getByTestId('area-failed');
    expect(failed).toHaveTextContent(notice);
    expect(failed).toHaveAttribute('data-area', 'customers');
    expect(logged()).toEqual(['[App] Render failed in customers: customers: e.trim is not a function']);

    fireEvent.click(screen.getByTestId('nav-history'));
    expect(screen.getByTestId('screen')).toHaveTextContent('history');
    expect(screen.queryByTestId('area-failed')).toBeNull();

    // Coming back draws the screen afresh.
    broken = false;
    fireEvent.click(screen.getByTestId('nav-customers'));
    expect(screen.getByTestId('screen')).toHaveTextContent('customers');
  });
});

describe('a dialog that fails to draw', () => {
  it('shows its notice over the screen, which closes it; the dialog opens again', async () => {
    await boot('en');
    fireEvent.keyDown(document.body, { key: 'd', ctrlKey: true });
    const notice = await screen.findByRole('alertdialog', { name: 'This dialog could not be shown' });
    expect(notice).toHaveAttribute('data-area', 'drafts');
    expect(screen.getByTestId('screen')).toHaveTextContent('sales');
    expect(logged()).toEqual(['[App] Render failed in drafts: drafts: e.trim is not a function']);

    fireEvent.click(within(notice).getByRole('button', { name: 'Close' }));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(screen.getByTestId('screen')).toHaveTextContent('sales');
    fireEvent.keyDown(document.body, { key: 'd', ctrlKey: true });
    expect(await screen.findByRole('alertdialog')).toBeInTheDocument();
  });
});

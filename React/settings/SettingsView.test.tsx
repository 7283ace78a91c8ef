// The settings screen's frame: which tabs the menu lists, which body shows, and how another
// screen's request (stored shortcut or window event) picks the tab.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { POSContextValue } from '../core/provider/posContextValue';
import { POSContext } from '../core/provider/usePOS';
import { STAFF_PERMISSIONS } from '../storage/defaults';
import type { ShopSettings, User } from '../storage/types';
import { SettingsView } from './SettingsView';
import { OPEN_SETTINGS_TAB_EVENT, SETTINGS_SHORTCUT_TAB_KEY, requestedTab, shownTabs, visibleTab } from './settingsTabs';

// The tab bodies have tests of their own; here only which one the frame shows matters.
vi.mock('../printing/settings/PrinterSettingsTab', () => ({ PrinterSettingsTab: () => <p>printer body</p> }));
vi.mock('./toko/ShopTab', () => ({ ShopTab: () => <p>shop body</p> }));
vi.mock('./user/UsersTab', () => ({ UsersTab: () => <p>users body</p> }));
vi.mock('./deviceIdentity', () => ({ syncDeviceIdentity: vi.fn(async () => null) }));

function mount(settings: Partial<ShopSettings>, locale = 'en', currentUser: User | null = null) {
  const value = { state: { shopSettings: settings, currentUser }, locale } as unknown as POSContextValue;
  const view = (next: Partial<ShopSettings>) => (
    <POSContext.Provider value={{ ...value, state: { shopSettings: next, currentUser } } as unknown as POSContextValue}>
      <SettingsView hostedTabs={{ tableLayout: () => <p>table layout body</p> }} />
    </POSContext.Provider>
  );
  const result = render(view(settings));
  return { rerender: (next: Partial<ShopSettings>) => result.rerender(view(next)) };
}

const menu = () => [...document.querySelectorAll('[data-settings-tab]')].map((tab) => tab.getAttribute('data-settings-tab'));
const pressed = () => document.querySelector('[data-settings-tab][aria-pressed="true"]')?.getAttribute('data-settings-tab');

beforeEach(() => window.localStorage.clear());
afterEach(cleanup);

describe('settings tabs', () => {
  it.each([
    ['dining off', { diningEnabled: false }, ['toko', 'sumber', 'pembayaran', 'printer', 'user', 'cloud', 'backup', 'tampilan', 'support']],
    ['dining on', { diningEnabled: true }, ['toko', 'tableLayout', 'sumber', 'pembayaran', 'printer', 'user', 'cloud', 'backup', 'tampilan', 'support']],
  ])('the menu with %s', (_name, settings, ids) => {
    expect(shownTabs(settings, 'id').map((tab) => tab.id)).toEqual(ids);
  });

  it.each([
    ['the event text over the stored key', 'printer', 'cloud', 'printer'],
    ['the stored key when the event has no text', undefined, 'backup', 'backup'],
    ['"delivery", which the menu never lists', 'delivery', null, 'delivery'],
    ['an unknown tab', 'bogus', null, null],
    ['a number in the event, then the stored key', 7, 'printer', 'printer'],
    ['nothing asked', undefined, null, null],
  ])('a request picks %s', (_name, detail, stored, expected) => {
    if (stored !== null) window.localStorage.setItem(SETTINGS_SHORTCUT_TAB_KEY, stored);
    expect(requestedTab(detail, window.localStorage)).toBe(expected);
    expect(window.localStorage.getItem(SETTINGS_SHORTCUT_TAB_KEY)).toBeNull();
  });

  it('a tab the menu does not list falls back to the first', () => {
    const tabs = shownTabs({ diningEnabled: false }, 'en');
    expect(visibleTab('tableLayout', tabs)).toBe('toko');
    expect(visibleTab('delivery', tabs)).toBe('toko');
    expect(visibleTab('printer', tabs)).toBe('printer');
  });
});

describe('the settings screen', () => {
  it('starts on the shop tab and opens the printer tab on a click', () => {
    mount({ name: 'Toko Morvel' });
    expect(screen.getByRole('heading', { name: 'Settings' })).toBeInTheDocument();
    expect(screen.getByText('Toko Morvel • Local Management')).toBeInTheDocument();
    expect(pressed()).toBe('toko');
    expect(screen.getByText('shop body')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Printer' }));
    expect(pressed()).toBe('printer');
    expect(screen.getByText('printer body')).toBeInTheDocument();
    expect(screen.queryByTestId('unavailable-panel')).toBeNull();
  });

  it.each([
    ['cloud', 'Cloud'],
    ['backup', 'Backup'],
    ['support', 'Support'],
  ])('hosts the %s tab, whose screen has not landed, in the "not available yet" panel', (id, label) => {
    mount({});
    fireEvent.click(document.querySelector(`[data-settings-tab="${id}"]`) as HTMLElement);
    expect(screen.getByTestId('unavailable-panel')).toHaveAttribute('data-view-label', label);
  });

  it('aligns the device identity once when the screen opens', async () => {
    const { syncDeviceIdentity } = await import('./deviceIdentity');
    vi.mocked(syncDeviceIdentity).mockClear();
    const view = mount({ deviceId: 'WIN-1' });
    view.rerender({ deviceId: 'WIN-1', name: 'Other' });
    expect(vi.mocked(syncDeviceIdentity)).toHaveBeenCalledTimes(1);
    expect(vi.mocked(syncDeviceIdentity).mock.calls[0][0]).toMatchObject({ deviceId: 'WIN-1' });
  });

  it('opens the tab a stored shortcut names, and removes the shortcut', () => {
    window.localStorage.setItem(SETTINGS_SHORTCUT_TAB_KEY, 'printer');
    mount({});
    expect(screen.getByText('printer body')).toBeInTheDocument();
    expect(window.localStorage.getItem(SETTINGS_SHORTCUT_TAB_KEY)).toBeNull();
  });

  it('follows the window event, and leaves the table layout when dining is switched off', () => {
    const view = mount({ diningEnabled: true });
    act(() => void window.dispatchEvent(new CustomEvent(OPEN_SETTINGS_TAB_EVENT, { detail: { tab: 'tableLayout' } })));
    expect(screen.getByText('table layout body')).toBeInTheDocument();
    view.rerender({ diningEnabled: false });
    expect(menu()).not.toContain('tableLayout');
    expect(pressed()).toBe('toko');
    expect(screen.queryByText('table layout body')).toBeNull();
  });

  it('names the shop "Morvel POS" while it has no name', () => {
    mount({ name: '' }, 'id');
    expect(screen.getByRole('heading', { name: 'Pengaturan' })).toBeInTheDocument();
    expect(screen.getByText('Morvel POS • Local Management')).toBeInTheDocument();
  });

  describe('checks the rights of the user it renders for', () => {
    const staff = (canAccessSettings: boolean): User => ({ id: 'U-s', name: 'Rina', role: 'staff', permissions: { ...STAFF_PERMISSIONS, canAccessSettings } });
    const owner: User = { id: 'U-a', name: 'Owner', role: 'admin' };

    it('draws nothing for a staff user without the settings right, however it was reached', () => {
      mount({}, 'en', staff(false));
      expect(screen.queryByTestId('settings-view')).toBeNull();
      expect(menu()).toEqual([]);
    });

    it.each<[string, User | null, boolean]>([
      ['the owner', owner, true],
      ['a staff user with the settings right', staff(true), false],
      ['nobody logged in', null, false],
    ])('the users tab body for %s', (_name, user, shown) => {
      window.localStorage.setItem(SETTINGS_SHORTCUT_TAB_KEY, 'user');
      mount({}, 'en', user);
      expect(pressed()).toBe('user');
      expect(screen.queryByText('users body') !== null).toBe(shown);
    });
  });
});

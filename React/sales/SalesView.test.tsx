// The phone top bar of the cashier screen: its buttons show and act as the frame header's do.
import { act, fireEvent, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { AppShellActions } from '../core/appShell/shellActions';
import type { ShopSettings, User } from '../storage/types';
import { mountCheckout, setUpProviderTests } from '../test/checkoutHarness';
import { baseProduct, sku, user } from '../test/stateFixtures';
import { SalesView } from './SalesView';

vi.mock('../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

setUpProviderTests();

function phoneShell(): AppShellActions {
  return {
    navigateTo: vi.fn(),
    handleOpenScanner: vi.fn(),
    openProductEditor: vi.fn(),
    openVariantPicker: vi.fn(),
    openCustomerForm: vi.fn(),
    openItemDiscount: vi.fn(),
    openMorePayments: vi.fn(),
    openMobileCart: vi.fn(),
    openMobileSidebar: vi.fn(),
    isMobile: true,
  };
}

async function mountPhone(settings: Partial<ShopSettings>, loggedIn: User | null) {
  const shell = phoneShell();
  const mount = await mountCheckout(<SalesView shell={shell} />, { cartUnits: 0, settings });
  act(() => {
    mount.pos().dispatch({ type: 'SET_BASE_PRODUCTS', payload: [baseProduct('P-LOW', { name: 'Gula' })] });
    mount.pos().dispatch({ type: 'SET_SKUS', payload: [sku('S-LOW', 'P-LOW', { stock: 1 })] });
    if (loggedIn) mount.pos().dispatch({ type: 'LOGIN', payload: loggedIn });
  });
  await mount.settle();
  return { shell, mount };
}

const noInventory = user('U-CASHIER', { permissions: { showInSidebarInventory: false } as User['permissions'] });

describe('the phone top bar', () => {
  const cases: [string, Partial<ShopSettings>, User | null, { online: boolean; lowStock: boolean }][] = [
    ['online orders off, nobody logged in', { onlineOrdersEnabled: false }, null, { online: false, lowStock: true }],
    ['online orders on, nobody logged in', { onlineOrdersEnabled: true }, null, { online: true, lowStock: true }],
    ['online orders on, a cashier without the inventory', { onlineOrdersEnabled: true }, noInventory, { online: true, lowStock: false }],
  ];
  it.each(cases)('with %s', async (_name, settings, loggedIn, shown) => {
    await mountPhone(settings, loggedIn);
    expect(screen.queryByRole('button', { name: 'Online orders' }) !== null).toBe(shown.online);
    expect(screen.queryByRole('button', { name: 'Stok menipis' }) !== null).toBe(shown.lowStock);
  });

  it('opens the settings on the users tab from the users button', async () => {
    const { shell, mount } = await mountPhone({}, null);
    const usersTab = vi.fn();
    const tab = document.createElement('button');
    tab.setAttribute('data-settings-tab', 'user');
    tab.addEventListener('click', usersTab);
    document.body.appendChild(tab);
    fireEvent.click(screen.getByRole('button', { name: 'Users' }));
    expect(shell.navigateTo).toHaveBeenCalledWith('settings');
    await mount.settle(100);
    expect(usersTab).toHaveBeenCalledTimes(1);
    tab.remove();
  });
});

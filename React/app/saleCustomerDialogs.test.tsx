// The sales screen's customer dialogs in the whole application frame: a cashier attaches a new
// customer to the sale from the cart, meets the duplicate check, and adds one with F4.
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { App, type AppProps } from './App';
import { APP_SERVICES } from './appServices';
import type { POSContextValue } from '../core/provider/posContextValue';
import { POSProvider } from '../core/provider/POSProvider';
import { usePOS } from '../core/provider/usePOS';
import { ToastProvider } from '../core/toast/ToastProvider';
import type { Customer } from '../storage/types';
import { memoryCoreStore, type MemoryCoreStore } from '../test/memoryCoreStore';

vi.mock('../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

vi.setConfig({ testTimeout: 20_000 });

beforeEach(() => {
  localStorage.clear();
  localStorage.setItem('morvel_app_version', '1.0.0');
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => cleanup());

const budi: Customer = { id: 'CU-1', name: 'Budi', phone: '62811', isMember: true, points: 30, createdAt: 1 };

async function bootSales(customers: Customer[] = []) {
  const store: MemoryCoreStore = memoryCoreStore({ settings: { hasCompletedFirstRun: true, locale: 'id', currentUserId: null } });
  store.customers = customers;
  let pos: POSContextValue | null = null;
  function Probe() {
    pos = usePOS();
    return null;
  }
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
        <Probe />
        <App startup={startup} />
      </POSProvider>
    </ToastProvider>,
  );
  await screen.findByTestId('app-frame');
  return { store, pos: () => pos as unknown as POSContextValue };
}

const fill = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
async function submit() {
  await act(async () => {
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Tambah Kustomer' })).getByRole('button', { name: 'Simpan' }));
  });
}

describe('the sale customer form', () => {
  it('stores a new customer and attaches the stored record to the sale', async () => {
    const { store, pos } = await bootSales();
    fireEvent.click(screen.getByRole('button', { name: 'Baru' }));
    fill('Nama Lengkap', 'Dewi');
    fill('Nomor Whatsapp', '62833');
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Tambah Kustomer' })).getByRole('checkbox', { name: 'Member' }));
    await submit();
    expect(screen.queryByRole('dialog', { name: 'Tambah Kustomer' })).toBeNull();
    expect(screen.getByTestId('cart-customer')).toHaveTextContent('Dewi');
    const selected = pos().state.selectedCustomer;
    expect(selected?.id).toMatch(/^CU-/);
    expect(store.customers).toEqual([selected]);
    expect(selected).toMatchObject({ name: 'Dewi', phone: '62833', isMember: true, points: 0 });
  });

  it('offers the stored customer for the sale when the phone is taken', async () => {
    const { store, pos } = await bootSales([budi]);
    fireEvent.click(screen.getByRole('button', { name: 'Baru' }));
    fill('Nama Lengkap', 'Budi Lain');
    fill('Nomor Whatsapp', '62811');
    await submit();
    const notice = screen.getByRole('alertdialog', { name: 'Customer sudah terdaftar' });
    expect(notice).toHaveTextContent('Budi (62811)');
    fireEvent.click(within(notice).getByRole('button', { name: 'Pilih' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(pos().state.selectedCustomer).toEqual(budi);
    expect(store.customers).toEqual([budi]);
  });

  it('edits the stored customer from the duplicate notice and attaches the edited record', async () => {
    const { store, pos } = await bootSales([budi]);
    fireEvent.click(screen.getByRole('button', { name: 'Baru' }));
    fill('Nama Lengkap', 'Budi Lain');
    fill('Nomor Whatsapp', '62811');
    await submit();
    fireEvent.click(within(screen.getByRole('alertdialog')).getByRole('button', { name: 'Ubah' }));
    const form = screen.getByRole('dialog', { name: 'Edit Kustomer' });
    expect(screen.getByLabelText('Nama Lengkap')).toHaveValue('Budi');
    fill('Nama Lengkap', 'Budi Santoso');
    await act(async () => {
      fireEvent.click(within(form).getByRole('button', { name: 'Simpan' }));
    });
    expect(store.customers).toMatchObject([{ id: 'CU-1', name: 'Budi Santoso', points: 30 }]);
    expect(pos().state.selectedCustomer).toMatchObject({ id: 'CU-1', name: 'Budi Santoso' });
  });
});

describe('the quick add-customer (F4)', () => {
  it('stores the customer, says so, and leaves the sale without a customer', async () => {
    const { store, pos } = await bootSales();
    fireEvent.keyDown(document.body, { key: 'F4' });
    fill('Nama Lengkap', 'Eka');
    fill('Nomor Whatsapp', '62844');
    await submit();
    expect(screen.getByText('Berhasil: Tambah Kustomer')).toBeInTheDocument();
    expect(store.customers.map((c) => c.name)).toEqual(['Eka']);
    expect(pos().state.selectedCustomer).toBeNull();
  });
});

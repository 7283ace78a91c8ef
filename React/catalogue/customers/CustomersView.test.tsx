import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import type { Customer, ShopSettings } from '../../storage/types';
import { CustomersView } from './CustomersView';

vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

setUpProviderTests();

const customer = (id: string, fields: Partial<Customer> = {}): Customer => ({ id, name: id, isMember: false, points: 0, createdAt: 0, ...fields });

async function mountView(customers: Customer[], settings: Partial<ShopSettings> = {}) {
  const mount = await mountCheckout(<CustomersView />, { cartUnits: 0, settings, seed: (store) => (store.customers = customers) });
  await mount.settle();
  return mount;
}

const rows = () => screen.queryAllByTestId('customer-row').map((row) => row.querySelector('p')?.firstChild?.textContent);
const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
const submitForm = () => fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Simpan' }));

describe('CustomersView', () => {
  it('shows the counts and the points total only while loyalty is on', async () => {
    const list = [customer('A', { isMember: true, points: 1500 }), customer('B', { isMember: true, points: 250 }), customer('C')];
    await mountView(list, { loyaltyEnabled: true });
    expect(screen.getByTestId('customers-subtitle')).toHaveTextContent('3 Kustomer • 2 Member • 1.750 PTS');
    expect(screen.getByRole('button', { name: 'Member (2)' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Kustomer (1)' })).toBeInTheDocument();
  });

  it('hides the points total while loyalty is off', async () => {
    await mountView([customer('A', { isMember: true, points: 1500 })], { loyaltyEnabled: false });
    expect(screen.getByTestId('customers-subtitle').textContent).toBe('1 Kustomer • 1 Member');
  });

  it('pages 20 at a time and goes back to page 1 when the search changes', async () => {
    const list = Array.from({ length: 45 }, (_, i) => customer(`C${String(i + 1).padStart(2, '0')}`, { phone: `628${i}` }));
    await mountView(list);
    expect(rows()).toHaveLength(20);
    expect(screen.getAllByTestId('pager-range')[0]).toHaveTextContent('Menampilkan 1 - 20 dari 45');
    fireEvent.click(screen.getAllByRole('button', { name: '3' })[0]);
    expect(rows()).toEqual(['C41', 'C42', 'C43', 'C44', 'C45']);
    type('Cari kustomer', 'C4');
    expect(rows()).toEqual(['C40', 'C41', 'C42', 'C43', 'C44', 'C45']);
    expect(screen.queryByTestId('pager-range')).toBeNull();
    type('Cari kustomer', 'zzz');
    expect(screen.getByText('Tidak ada kustomer yang cocok')).toBeInTheDocument();
  });

  it('refuses a new customer with a stored phone, and Edit opens the stored one', async () => {
    const mount = await mountView([customer('CU-1', { name: 'Budi', phone: '62811' })]);
    fireEvent.click(screen.getByRole('button', { name: 'Tambah Kustomer' }));
    type('Nama Lengkap', 'Budi Baru');
    type('Nomor Whatsapp', '+62 811');
    expect(screen.getByLabelText('Nomor Whatsapp')).toHaveValue('+62811');
    type('Nomor Whatsapp', '62811');
    submitForm();
    await mount.settle();
    expect(screen.getByRole('alertdialog', { name: 'Customer sudah terdaftar' })).toHaveTextContent('Budi (62811)');
    expect(mount.pos().customers).toHaveLength(1);
    fireEvent.click(within(screen.getByRole('alertdialog')).getByRole('button', { name: 'Ubah' }));
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(screen.getByRole('dialog', { name: 'Edit Kustomer' })).toBeInTheDocument();
    expect(screen.getByLabelText('Nama Lengkap')).toHaveValue('Budi');
  });

  it('saves an edit that keeps the phone, then shows the saved notice for 2 s', async () => {
    const mount = await mountView([customer('CU-1', { name: 'Budi', phone: '62811', email: 'budi@x.id' })]);
    fireEvent.click(screen.getByRole('button', { name: 'Ubah' }));
    type('Nama Lengkap', 'Budi Santoso');
    type('Email', 'BUDI@Y.ID');
    fireEvent.click(screen.getByRole('checkbox'));
    submitForm();
    await mount.settle();
    expect(mount.store.customers).toEqual([{ id: 'CU-1', name: 'Budi Santoso', phone: '62811', email: 'budi@y.id', isMember: true, points: 0, createdAt: 0, latitude: undefined, longitude: undefined }]);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByRole('status', { name: 'SUKSES' })).toHaveTextContent('Member disimpan');
    await mount.settle(2_000);
    expect(screen.queryByRole('status', { name: 'SUKSES' })).toBeNull();
  });

  it('keeps the dialog open and shows the error toast when the store fails', async () => {
    const mount = await mountView([]);
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    mount.store.saveCustomer = async () => {
      throw new Error('disk full');
    };
    fireEvent.click(screen.getByRole('button', { name: 'Tambah Kustomer' }));
    type('Nama Lengkap', 'Ani');
    type('Nomor Whatsapp', '62822');
    submitForm();
    await mount.settle();
    expect(screen.getByRole('dialog', { name: 'Tambah Kustomer' })).toBeInTheDocument();
    expect(screen.getByText('Gagal menyimpan customer: disk full')).toBeInTheDocument();
    expect(error).toHaveBeenCalledWith('[Customer] Save failed:', expect.any(Error));
  });

  it('selects a customer for the sale and returns to the sales screen', async () => {
    const budi = customer('CU-1', { name: 'Budi', phone: '62811' });
    const mount = await mountView([budi]);
    fireEvent.click(screen.getByRole('button', { name: 'Pilih untuk Pesanan' }));
    expect(mount.pos().state.selectedCustomer).toEqual(budi);
    expect(mount.pos().state.activeView).toBe('sales');
  });

  it('deletes only after the confirmation', async () => {
    const mount = await mountView([customer('CU-1', { name: 'Budi' }), customer('CU-2', { name: 'Ani' })]);
    fireEvent.click(screen.getAllByRole('button', { name: 'Hapus' })[0]);
    expect(screen.getByRole('dialog', { name: 'Hapus?' })).toHaveTextContent('Apakah Anda yakin ingin menghapus kustomer ini?');
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Hapus?' })).getByRole('button', { name: 'Hapus' }));
    await mount.settle();
    expect(mount.store.customers.map((c) => c.id)).toEqual(['CU-2']);
  });

  it('exports the filtered customers of every page as customers-<filter>.csv', async () => {
    const shared: { name: string; type: string; text: string }[] = [];
    (window as unknown as { AndroidBridge: object }).AndroidBridge = {
      shareFile: (name: string, type: string, base64: string) =>
        shared.push({ name, type, text: new TextDecoder('utf-8', { ignoreBOM: true }).decode(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))) }),
    };
    try {
      const list = Array.from({ length: 25 }, (_, i) => customer(`M${i}`, { isMember: i % 2 === 0, phone: `6${i}` }));
      await mountView(list);
      fireEvent.click(screen.getByRole('button', { name: 'Member (13)' }));
      fireEvent.click(screen.getByRole('button', { name: 'Export' }));
      expect(shared).toHaveLength(1);
      expect(shared[0].name).toBe('customers-member.csv');
      const lines = shared[0].text.split('\n');
      expect(lines[0]).toBe('\uFEFFname,phone,email,address,is_member,created_at');
      expect(lines).toHaveLength(14);
      expect(lines.slice(1).every((line) => line.includes(',Yes,'))).toBe(true);
    } finally {
      delete (window as unknown as { AndroidBridge?: object }).AndroidBridge;
    }
  });
});

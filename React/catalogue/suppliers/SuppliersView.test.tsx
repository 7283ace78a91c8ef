import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { mountCatalogue } from '../../test/catalogueHarness';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { capturedFiles } from '../../test/libreOffice';
import type { ProductSku, Supplier } from '../../storage/types';
import { SuppliersView } from './SuppliersView';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

setUpProviderTests(Date.UTC(2026, 2, 4, 5, 0, 0));

const SELF: Supplier = { id: 'self', name: 'Internal / Self Supplier', createdAt: 1, updatedAt: 1 };
const supplier = (id: string, fields: Partial<Supplier> = {}): Supplier => ({ id, name: id, phone: '', address: '', notes: '', createdAt: 1, updatedAt: 1, ...fields });
const sku = (id: string, supplierId: string): ProductSku => ({
  id, productId: 'P-1', variantKey: id, variantLabel: id, price: 1, cost: 0, stock: 1, supplierId, isActive: true, isUnlimited: false,
});

async function mountView(suppliers: Supplier[], skus: ProductSku[] = []) {
  const mount = await mountCatalogue(<SuppliersView />, { suppliers: [SELF, ...suppliers], seed: { skus } });
  await mount.settle();
  return mount;
}

const names = () => screen.queryAllByTestId('supplier-row').map((row) => row.querySelector('p')?.textContent);
const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
const dialog = () => within(screen.getByRole('dialog'));

describe('SuppliersView', () => {
  it('lists every supplier but the built-in one, which the header still counts, and searches name or phone', async () => {
    await mountView([supplier('SUP-1', { name: 'PT Maju', phone: '0812' }), supplier('SUP-2', { name: 'CV Jaya', phone: '0899' })]);
    expect(screen.getByTestId('suppliers-subtitle')).toHaveTextContent('3 Suppliers');
    expect(names()).toEqual(['PT Maju', 'CV Jaya']);
    type('Search', 'maju');
    expect(names()).toEqual(['PT Maju']);
    type('Search', '0899');
    expect(names()).toEqual(['CV Jaya']);
    type('Search', 'internal');
    expect(names()).toEqual([]);
    expect(screen.getByText('Empty')).toBeInTheDocument();
  });

  it('adds a supplier with the typed values, refuses a blank name, and edits an existing one', async () => {
    const mount = await mountView([supplier('SUP-1', { name: 'PT Maju', phone: '0812', notes: 'old' })]);
    fireEvent.click(screen.getByRole('button', { name: 'Add Supplier' }));
    type('Supplier Name *', '   ');
    fireEvent.click(dialog().getByRole('button', { name: 'Save' }));
    expect(screen.getByRole('dialog')).toBeInTheDocument();
    type('Supplier Name *', ' CV Baru ');
    type('Phone', '0855');
    type('Address', 'Jl. Mawar 1\nBandung');
    fireEvent.click(dialog().getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(screen.getByRole('status', { name: 'SUCCESS' })).toHaveTextContent('Supplier saved');
    const added = mount.store.suppliers.find((s) => s.name === ' CV Baru ');
    expect(added).toMatchObject({ phone: '0855', address: 'Jl. Mawar 1\nBandung', notes: '' });
    expect(added?.id).toMatch(/^SUP-\d+-[a-z0-9]{9}$/);
    await mount.settle(2_000);
    expect(screen.queryByRole('status', { name: 'SUCCESS' })).toBeNull();

    fireEvent.click(screen.getAllByRole('button', { name: 'Edit' })[0]);
    expect(screen.getByLabelText('Notes')).toHaveValue('old');
    type('Notes', 'new terms');
    fireEvent.click(dialog().getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(mount.store.suppliers.find((s) => s.id === 'SUP-1')).toMatchObject({ name: 'PT Maju', phone: '0812', notes: 'new terms', createdAt: 1 });
    expect(mount.pos().suppliers.find((s) => s.id === 'SUP-1')?.notes).toBe('new terms');
    expect(mount.pos().state.activityLogs.map((entry) => [entry.action, entry.details]).slice(0, 2).reverse()).toEqual([
      ['Supplier Added', 'Added supplier:  CV Baru '],
      ['Supplier Updated', 'Updated supplier: PT Maju'],
    ]);
  });

  it('refuses to delete a supplier that SKUs still name, with their number, and deletes a free one', async () => {
    const mount = await mountView([supplier('SUP-1', { name: 'PT Maju' }), supplier('SUP-2', { name: 'CV Jaya' })], [sku('a', 'SUP-1'), sku('b', 'SUP-1'), sku('c', 'self')]);
    fireEvent.click(screen.getAllByRole('button', { name: 'Delete' })[0]);
    expect(screen.getByText('Delete this supplier?')).toBeInTheDocument();
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Delete' }));
    await mount.settle();
    expect(screen.getByText('Cannot delete, 2 SKU(s) still linked')).toBeInTheDocument();
    expect(names()).toEqual(['PT Maju', 'CV Jaya']);

    fireEvent.click(screen.getAllByRole('button', { name: 'Delete' })[1]);
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'Delete' }));
    await mount.settle();
    expect(names()).toEqual(['PT Maju']);
    expect(mount.store.suppliers.map((s) => s.id)).toEqual(['self', 'SUP-1']);
    expect(mount.pos().state.activityLogs[0]).toMatchObject({ action: 'Supplier Deleted', details: 'Deleted supplier ID: SUP-2' });
  });

  it('never changes or deletes the built-in supplier through the actions', async () => {
    const mount = await mountView([]);
    await mount.pos().updateSupplier({ ...SELF, name: 'Renamed' });
    expect(await mount.pos().deleteSupplier('self')).toBe(false);
    await mount.settle();
    expect(screen.getByText('Default supplier cannot be deleted')).toBeInTheDocument();
    expect(mount.store.suppliers).toEqual([SELF]);
  });

  it('exports the listed suppliers with every text quoted, inner quotes doubled and formulas neutralised', async () => {
    await mountView([
      supplier('SUP-1', { name: 'PT "Maju"', phone: '0812', address: 'Jl. A, No. 1', notes: '=HYPERLINK("x")', createdAt: Date.UTC(2026, 0, 2, 3, 4, 5) }),
      supplier('SUP-2', { name: 'CV Jaya', phone: null, address: undefined, notes: 'line1\nline2' }),
    ]);
    type('Search', 'pt');
    const [file] = capturedFiles(() => fireEvent.click(screen.getByRole('button', { name: 'Export' })));
    expect(file.name).toBe('suppliers.csv');
    expect(Array.from(file.bytes.slice(0, 3))).toEqual([0xef, 0xbb, 0xbf]);
    const text = new TextDecoder().decode(file.bytes);
    expect(text.split('\n')).toEqual(['name,phone,address,notes,created_at', expect.stringMatching(/^"PT ""Maju""","0812","Jl\. A, No\. 1","'=HYPERLINK\(""x""\)",2026-01-02T\d\d:04:05/)]);
  });
});

import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { AppShellActions } from '../../core/appShell/shellActions';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountCatalogue, type MemoryCatalogue } from '../../test/catalogueHarness';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { ProductsView } from './ProductsView';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

setUpProviderTests();

const product = (id: string, fields: Partial<BaseProduct> = {}): BaseProduct => ({
  id, name: id, category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [], createdAt: 1, ...fields,
});
const sku = (productId: string, variantKey: string, fields: Partial<ProductSku> = {}): ProductSku => ({
  id: `${productId}_${variantKey}`, productId, variantKey, variantLabel: variantKey === 'default' ? '' : variantKey.toUpperCase(), price: 1000, cost: 0, stock: 0, supplierId: 'self', isActive: true, isUnlimited: false, ...fields,
});

const shell = { handleOpenScanner: vi.fn() } as unknown as AppShellActions;

async function mountView(seed: Partial<MemoryCatalogue>, settings = {}) {
  const mount = await mountCatalogue(<ProductsView shell={shell} />, { seed, settings });
  await mount.settle();
  return mount;
}

const names = () => screen.queryAllByTestId('product-row').map((row) => row.querySelector('p')?.textContent);
const search = (text: string) => fireEvent.change(screen.getByLabelText('Search product name or barcode...'), { target: { value: text } });

const shop: Partial<MemoryCatalogue> = {
  products: [
    product('Tea', { createdAt: 3 }),
    product('Shirt', { createdAt: 2, hasVariants: true, category: 'C-1' }),
    product('Salt', { createdAt: 1, isFeature: true }),
    product('Water', { createdAt: 4, isUnlimited: true }),
  ],
  skus: [
    sku('Tea', 'default', { stock: 12, barcode: '899001', price: 5000 }),
    sku('Shirt', 's', { stock: 0, barcode: '777123', price: 0 }),
    sku('Shirt', 'm', { stock: 3, barcode: '777456', price: 30000 }),
    sku('Shirt', 'l', { stock: 2, barcode: '777999', isActive: false, price: 20000 }),
    sku('Salt', 'default', { stock: 8 }),
    sku('Water', 'default', { stock: 5, isUnlimited: true }),
  ],
  categories: [{ id: 'C-1', name: 'Clothes' }],
};

describe('ProductsView list', () => {
  it.each([
    ['latest', ['Salt', 'Water', 'Tea', 'Shirt']],
    ['oldest', ['Salt', 'Shirt', 'Tea', 'Water']],
    ['name-asc', ['Salt', 'Shirt', 'Tea', 'Water']],
    ['name-desc', ['Salt', 'Water', 'Tea', 'Shirt']],
    ['stock-asc', ['Salt', 'Shirt', 'Tea', 'Water']],
    ['stock-desc', ['Salt', 'Water', 'Tea', 'Shirt']],
  ])('sorts by %s with featured products first', async (sort, order) => {
    await mountView(shop);
    fireEvent.change(screen.getByLabelText('sort'), { target: { value: sort } });
    expect(names()).toEqual(order);
  });

  it.each([
    ['a variant barcode’s last digits', '456', ['Shirt']],
    ['an inactive SKU’s barcode', '777999', []],
    ['a name, any case', 'TE', ['Water', 'Tea']],
    ['a product barcode', '899001', ['Tea']],
  ])('searches %s', async (_name, text, found) => {
    await mountView(shop);
    search(text);
    expect(names()).toEqual(found);
    if (found.length === 0) expect(screen.getByText('No matching products')).toBeInTheDocument();
  });

  it('sums the filtered stock in the header while the product count stays', async () => {
    await mountView(shop);
    expect(screen.getByTestId('inventory-subtitle')).toHaveTextContent('4 products • 30 total stock');
    fireEvent.change(screen.getByLabelText('Category'), { target: { value: 'C-1' } });
    expect(screen.getByTestId('inventory-subtitle')).toHaveTextContent('4 products • 5 total stock');
    expect(names()).toEqual(['Shirt']);
  });

  it('shows the lowest positive active price of a variant product and its category name', async () => {
    await mountView(shop);
    const row = screen.getAllByTestId('product-row').find((r) => r.textContent?.includes('Shirt'))!;
    expect(row).toHaveTextContent(/30[.,]000/);
    expect(row).toHaveTextContent('Clothes');
    expect(row).toHaveTextContent('VAR');
  });

  it('pages 20 rows at a time and renders only the page', async () => {
    const products = Array.from({ length: 45 }, (_, i) => product(`P${String(i).padStart(2, '0')}`, { createdAt: i }));
    await mountView({ products, skus: products.map((p) => sku(p.id, 'default')) });
    expect(names()).toHaveLength(20);
    expect(screen.getAllByTestId('pager-range')[0]).toHaveTextContent('1 - 20 of 45');
    fireEvent.click(screen.getAllByRole('button', { name: '3' })[0]);
    expect(names()).toEqual(['P04', 'P03', 'P02', 'P01', 'P00']);
    search('P1');
    expect(screen.queryByTestId('pager-range')).toBeNull();
  });

  it('sorts by lowest stock on the low-stock event', async () => {
    const mount = await mountView(shop);
    act(() => void window.dispatchEvent(new Event('morvel-view-low-stock')));
    await mount.settle();
    expect(screen.getByLabelText('sort')).toHaveValue('stock-asc');
  });
});

describe('ProductsView actions', () => {
  it.each([
    ['ON/OFF', 'Active Tea', 'isActive', false],
    ['the star', 'Feature Product Tea', 'isFeature', true],
  ] as const)('%s flips the stored flag and keeps the SKUs', async (_name, label, field, value) => {
    const mount = await mountView(shop);
    fireEvent.click(screen.getByRole('button', { name: label }));
    await mount.settle();
    expect(mount.catalogue.products.find((p) => p.id === 'Tea')![field]).toBe(value);
    expect(mount.catalogue.skus.filter((s) => s.productId === 'Tea')).toHaveLength(1);
  });

  it('WEB/LOCAL shows only while online orders are on and flips the online flag', async () => {
    const mount = await mountView(shop, { onlineOrdersEnabled: true });
    const row = screen.getAllByTestId('product-row').find((r) => r.textContent?.includes('Tea'))!;
    fireEvent.click(within(row).getByTitle('Visible in online store'));
    await mount.settle();
    expect(mount.catalogue.products.find((p) => p.id === 'Tea')!.onlineVisible).toBe(false);
    expect(within(row).getByTitle('Hidden from online store')).toHaveTextContent('LOCAL');
  });

  it('deletes at once and Undo restores the whole product under its ids', async () => {
    const seed = { ...shop, tiers: [{ id: 'tr-1', skuId: 'Shirt_m', minQty: 2, price: 25000 }] };
    const mount = await mountView(seed);
    const before = JSON.stringify([mount.catalogue.products.find((p) => p.id === 'Shirt'), mount.catalogue.skus.filter((s) => s.productId === 'Shirt')]);
    fireEvent.click(screen.getByRole('button', { name: 'Delete Shirt' }));
    await mount.settle();
    expect(mount.catalogue.skus.some((s) => s.productId === 'Shirt')).toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Undo' }));
    await mount.settle();
    const after = JSON.stringify([mount.catalogue.products.find((p) => p.id === 'Shirt'), mount.catalogue.skus.filter((s) => s.productId === 'Shirt')]);
    expect(after).toBe(before);
    expect(mount.catalogue.tiers).toEqual(seed.tiers);
    expect(screen.queryByText('Product deleted')).toBeNull();
  });

  it('drops the undo after 5 s', async () => {
    const mount = await mountView(shop);
    fireEvent.click(screen.getByRole('button', { name: 'Delete Tea' }));
    await mount.settle(5_000);
    expect(screen.queryByRole('button', { name: 'Undo' })).toBeNull();
  });

  it('adds and renames a category, and a deleted one shows its products as General', async () => {
    const mount = await mountView(shop);
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Add Category' })).getByRole('button', { name: 'Save' }));
    expect(screen.getByRole('dialog', { name: 'Add Category' })).toBeInTheDocument();
    fireEvent.change(screen.getByLabelText('Category Name'), { target: { value: 'Snacks' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(mount.catalogue.categories.map((c) => c.name)).toEqual(['Clothes', 'Snacks']);
    fireEvent.click(screen.getByRole('button', { name: 'Delete Clothes' }));
    await mount.settle();
    const row = screen.getAllByTestId('product-row').find((r) => r.textContent?.includes('Shirt'))!;
    expect(row).toHaveTextContent('General');
    expect(mount.catalogue.products.find((p) => p.id === 'Shirt')!.category).toBe('C-1');
  });

  it.each([
    ['clothes', ['Clothes', 'Snacks']],
    [' CLOTHES ', ['Clothes', 'Snacks']],
    ['SNACKS', ['Clothes', 'SNACKS']],
    ['Drinks', ['Clothes', 'Drinks']],
  ])('renaming a category to %j keeps names unique ignoring letter case', async (name, names) => {
    const mount = await mountView(shop);
    fireEvent.click(screen.getByRole('button', { name: 'Add' }));
    fireEvent.change(screen.getByLabelText('Category Name'), { target: { value: 'Snacks' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    await mount.settle();
    fireEvent.click(screen.getByRole('button', { name: 'Edit Category Snacks' }));
    fireEvent.change(screen.getByLabelText('Category Name'), { target: { value: name } });
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Edit Category' })).getByRole('button', { name: 'Save' }));
    await mount.settle();
    expect(mount.catalogue.categories.map((c) => c.name)).toEqual(names);
    expect(mount.pos().categories.map((c) => c.name)).toEqual(names);
  });

  it('duplicates a product with the notice', async () => {
    const mount = await mountView(shop);
    fireEvent.click(screen.getByRole('button', { name: 'Duplicate Product Tea' }));
    await mount.settle();
    expect(screen.getByText('Product duplicated')).toBeInTheDocument();
    expect(mount.catalogue.products.map((p) => p.name)).toContain('Tea (Copy)');
  });
});

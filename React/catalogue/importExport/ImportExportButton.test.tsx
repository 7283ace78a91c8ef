import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { mountCatalogue } from '../../test/catalogueHarness';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { capturedFiles } from '../../test/libreOffice';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { ImportExportButton } from './ImportExportButton';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));
const cleared: string[] = [];
vi.mock('../../storage/genericOps', async (original) => ({ ...(await original<object>()), clear: vi.fn(async (store: string) => void cleared.push(store)) }));
vi.mock('../../core/media/productImages', () => ({ processImportedImageUrl: vi.fn(async () => null) }));

setUpProviderTests(Date.UTC(2026, 2, 4, 5, 0, 0));

const kopi: BaseProduct = { id: 'P-1', name: 'Kopi', category: 'C-1', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [] };
const kopiSku: ProductSku = { id: 'P-1_default', productId: 'P-1', variantKey: 'default', variantLabel: '', barcode: '899', price: 12000, cost: 0, stock: 5, supplierId: 'self', isActive: true, isUnlimited: false };

async function mountButton() {
  const mount = await mountCatalogue(<ImportExportButton />, { seed: { products: [kopi], skus: [kopiSku], categories: [{ id: 'C-1', name: 'Minuman' }] }, suppliers: [{ id: 'self', name: 'Internal / Self Supplier' }] });
  await mount.settle();
  fireEvent.click(screen.getByRole('button', { name: 'Import / Export' }));
  return mount;
}

async function chooseFile(testId: string, text: string, mount: Awaited<ReturnType<typeof mountButton>>) {
  const input = screen.getByTestId(testId) as HTMLInputElement;
  await act(async () => {
    fireEvent.change(input, { target: { files: [new File([text], 'stock.csv', { type: 'text/csv' })] } });
  });
  await mount.settle();
}

const counters = () => screen.getAllByTestId('import-counter').map((counter) => counter.textContent);

describe('ImportExportButton', () => {
  it('exports the products with a notice for 3 s, and closes the dialog', async () => {
    const mount = await mountButton();
    const [file] = capturedFiles(() => fireEvent.click(screen.getByRole('button', { name: /Export Products/ })));
    expect(file.name).toBe('Morvel_Products_2026-03-04.csv');
    expect(screen.queryByRole('dialog', { name: 'Import / Export' })).toBeNull();
    expect(screen.getByTestId('import-notice')).toHaveTextContent('CSV file downloaded successfully');
    await mount.settle(3_000);
    expect(screen.queryByTestId('import-notice')).toBeNull();
  });

  it('shows the errors of a faulty file and refuses to import it', async () => {
    const mount = await mountButton();
    await chooseFile('product-file', 'product_name,price,stock\nTeh,-1,2\n,1,1', mount);
    const preview = within(screen.getByRole('dialog', { name: 'Import Preview' }));
    expect(counters()).toEqual(['1New Products', '0Updated Products', '2Error Rows']);
    expect(preview.getByTestId('import-errors')).toHaveTextContent('2 rows failed to import');
    expect(preview.getByTestId('import-errors')).toHaveTextContent('Row 2 [price]: Invalid price: "-1"');
    expect(preview.getByTestId('import-errors')).toHaveTextContent('Row 3 [product_name]: Product name is required');
    expect(preview.getByRole('button', { name: 'Confirm Import' })).toBeDisabled();
  });

  it('previews, then imports new and updated rows with its progress and the result notice', async () => {
    const mount = await mountButton();
    await chooseFile('product-file', '\uFEFFproduct_name;price;stock;product_barcode;category\nKopi;13000;9;899;Minuman\nTeh;5000;3;;drinks\nGula;7000;1;;DRINKS', mount);
    expect(counters()).toEqual(['2New Products', '1Updated Products', '0Error Rows']);
    expect(within(screen.getByTestId('import-rows')).getAllByRole('row').map((row) => row.textContent?.replace(/\s+/g, ' '))).toEqual(['2KopiIDR 13,0009', '3TehIDR 5,0003', '4GulaIDR 7,0001']);
    fireEvent.click(screen.getByRole('button', { name: 'Confirm Import' }));
    expect(screen.getByRole('button', { name: 'Importing...' })).toBeDisabled();
    expect(screen.getByTestId('import-progress')).toHaveTextContent('0 / 3');
    await mount.settle(200);
    await mount.settle(200);
    expect(screen.queryByRole('dialog', { name: 'Import Preview' })).toBeNull();
    expect(screen.getByTestId('import-notice')).toHaveTextContent('2 New Products, 1 Updated Products');
    expect(mount.catalogue.skus.find((sku) => sku.id === 'P-1_default')).toMatchObject({ price: 13000, stock: 9 });
    expect(mount.catalogue.categories.map((category) => category.name)).toEqual(['Minuman', 'drinks']);
    const drinks = mount.catalogue.categories[1].id;
    expect(mount.catalogue.products.filter((product) => product.category === drinks).map((product) => product.name)).toEqual(['Teh', 'Gula']);
    await mount.settle(5_000);
    expect(screen.queryByTestId('import-notice')).toBeNull();
  });

  it('reports a repeated SKU as one error of its row', async () => {
    const mount = await mountButton();
    await chooseFile('product-file', 'product_name,sku,price,stock\nKopi,P-1_default,1,1\nKopi,P-1_default,2,2', mount);
    expect(counters()).toEqual(['0New Products', '2Updated Products', '1Error Rows']);
    expect(within(screen.getByTestId('import-errors')).getAllByText(/^Row /).map((line) => line.textContent)).toEqual(['Row 3 [sku]: Duplicate SKU in file: "P-1_default"']);
  });

  it('lets a later row that reaches a matched SKU through its barcode win, and logs each product as one at a time does', async () => {
    const mount = await mountButton();
    await chooseFile('product-file', 'product_name,sku,price,stock,product_barcode\nKopi,P-1_default,13000,5,\nKopi Baru,,14000,9,899\nTeh,,5000,3,\nGula,,7000,1,', mount);
    expect(counters()).toEqual(['2New Products', '2Updated Products', '0Error Rows']);
    fireEvent.click(screen.getByRole('button', { name: 'Confirm Import' }));
    await mount.settle(200);
    await mount.settle(200);
    expect(screen.getByTestId('import-notice')).toHaveTextContent('2 New Products, 2 Updated Products');
    expect(mount.catalogue.skus.find((sku) => sku.id === 'P-1_default')).toMatchObject({ price: 14000, stock: 9, barcode: '899' });
    expect(mount.catalogue.products.find((product) => product.id === 'P-1')?.name).toBe('Kopi Baru');
    const entries = (logs: readonly { action: string; details?: string | null }[]) => logs.map((entry) => `${entry.action}: ${entry.details}`).sort();
    const expected = ['Product Added: Added product: Gula with 1 SKU(s)', 'Product Added: Added product: Teh with 1 SKU(s)', 'Product Updated: Updated product: Kopi Baru'];
    expect(entries(mount.store.logs)).toEqual(expected);
    expect(entries(mount.pos().state.activityLogs)).toEqual(expected);
  });

  it('with "Clear data before import" counts every row as new and clears the catalogue first', async () => {
    const mount = await mountButton();
    cleared.length = 0;
    await chooseFile('product-file', 'product_name,price,stock,product_barcode\nKopi,13000,9,899', mount);
    expect(counters()).toEqual(['0New Products', '1Updated Products', '0Error Rows']);
    fireEvent.click(screen.getByRole('checkbox', { name: /Clear data before import/ }));
    await mount.settle();
    expect(counters()).toEqual(['1New Products', '0Updated Products', '0Error Rows']);
    fireEvent.click(screen.getByRole('button', { name: 'Confirm Import' }));
    await mount.settle(200);
    await mount.settle(200);
    expect(cleared).toEqual(['baseProducts', 'productSKUs', 'categories', 'priceTiers', 'inventoryMovements']);
    expect(mount.pos().baseProducts.map((product) => [product.name, product.id === 'P-1'])).toEqual([['Kopi', false]]);
    expect(mount.pos().categories).toEqual([]);
  });

  it('clears all data only after the confirmation', async () => {
    const mount = await mountButton();
    cleared.length = 0;
    fireEvent.click(screen.getByRole('button', { name: /CLEAR ALL DATA/ }));
    expect(screen.getByText('All products and categories will be permanently deleted. This action cannot be undone.')).toBeInTheDocument();
    fireEvent.click(within(screen.getByRole('dialog', { name: 'Clear Inventory?' })).getByRole('button', { name: 'Confirm' }));
    await mount.settle();
    expect(mount.pos().baseProducts).toEqual([]);
    expect(mount.pos().skus).toEqual([]);
    expect(mount.catalogue.products).toEqual([]);
    expect(cleared).toHaveLength(5);
  });

  it('imports a category file after its preview', async () => {
    const mount = await mountButton();
    await chooseFile('category-file', 'category_id,category_name\nC-1,Minuman Dingin\nC-9,Snack', mount);
    expect(counters()).toEqual(['1New Categories', '1Updated Categories', '0Error Rows']);
    fireEvent.click(screen.getByRole('button', { name: 'Confirm Import' }));
    await mount.settle();
    expect(mount.catalogue.categories).toEqual([{ id: 'C-1', name: 'Minuman Dingin' }, { id: 'C-9', name: 'Snack' }]);
    expect(screen.queryByRole('dialog', { name: 'Category Import Preview' })).toBeNull();
  });
});

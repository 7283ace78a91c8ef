import { act, fireEvent, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountCatalogue, type MemoryCatalogue } from '../../test/catalogueHarness';
import { usePOS } from '../../core/provider/usePOS';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { ProductForm } from './ProductForm';
import { summarizeProduct } from './productRows';
import { useProductSave } from './useProductSave';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

setUpProviderTests();

const scans: ((code: string) => void)[] = [];

function FormHost({ editId }: { editId?: string }) {
  const { baseProducts, skus, categories } = usePOS();
  const save = useProductSave('reject');
  const [open, setOpen] = useState(true);
  const product = editId ? baseProducts.find((p) => p.id === editId) : undefined;
  const editing = product ? summarizeProduct(product, skus.filter((sku) => sku.productId === product.id)) : null;
  if (!open) return <p>closed</p>;
  return (
    <ProductForm
      key={editing?.id ?? 'new'}
      config={{ show: true, editing }}
      categories={categories}
      onClose={() => setOpen(false)}
      onSave={async (data, image, options) => {
        await save(editing?.id ?? null, data, image, options);
        if (!options.keepOpen) setOpen(false);
      }}
      openScanner={(onScan) => scans.push(onScan)}
    />
  );
}

const product = (id: string, fields: Partial<BaseProduct> = {}): BaseProduct => ({
  id, name: id, category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [], createdAt: 1, ...fields,
});
const sku = (productId: string, variantKey: string, fields: Partial<ProductSku> = {}): ProductSku => ({
  id: `${productId}_${variantKey}`, productId, variantKey, variantLabel: variantKey === 'default' ? '' : variantKey.toUpperCase(), price: 1000, cost: 0, stock: 0, supplierId: 'self', isActive: true, isUnlimited: false, ...fields,
});

async function mountForm(seed: Partial<MemoryCatalogue> = {}, editId?: string) {
  const mount = await mountCatalogue(<FormHost editId={editId} />, { seed });
  await mount.settle();
  return mount;
}

const dialog = () => within(screen.getByRole('dialog', { name: /Product|Edit/ }));
const type = (label: string | RegExp, value: string) => fireEvent.change(dialog().getByLabelText(label), { target: { value } });
const save = async (mount: { settle: () => Promise<void> }) => {
  fireEvent.click(dialog().getByRole('button', { name: 'Save Product' }));
  await mount.settle();
};
const addGroup = (name: string, options: string[]) => {
  fireEvent.click(dialog().getByRole('button', { name: 'Add Variant Group' }));
  const groups = dialog().getAllByTestId('variant-group');
  const group = within(groups[groups.length - 1]);
  fireEvent.change(group.getByLabelText('Group name (e.g. Size)'), { target: { value: name } });
  for (const option of options) {
    fireEvent.change(group.getByLabelText('Add option'), { target: { value: option } });
    fireEvent.keyDown(group.getByLabelText('Add option'), { key: 'Enter' });
  }
};

describe('ProductForm validation', () => {
  it.each([
    ['no name', { name: '', price: '1000', stock: '1' }, 'Product name is required'],
    ['no price', { name: 'Tea', price: '', stock: '1' }, 'Price is required'],
    ['no stock while tracked', { name: 'Tea', price: '1000', stock: '' }, 'Stock is required'],
    ['a typed barcode under 6 characters', { name: 'Tea', price: '1000', stock: '1', barcode: '12345' }, 'Barcode must be at least 6 characters: 12345'],
  ])('refuses %s and stores nothing', async (_name, fields, message) => {
    const mount = await mountForm();
    type('Product Name *', fields.name);
    type('Price *', fields.price);
    type('Stock *', fields.stock);
    if ('barcode' in fields) type('Barcode', fields.barcode as string);
    await save(mount);
    expect(dialog().getByRole('alert')).toHaveTextContent(message);
    expect(mount.catalogue.products).toEqual([]);
  });

  it.each([
    ['a code another product uses', '899001', 'This barcode is already used by another product: Tea'],
  ])('shows the clash dialog for %s and stores nothing', async (_name, code, message) => {
    const mount = await mountForm({ products: [product('P-T', { name: 'Tea' })], skus: [sku('P-T', 'default', { barcode: '899001' })] });
    type('Product Name *', 'Coffee');
    type('Price *', '1000');
    type('Stock *', '1');
    type('Barcode', code);
    expect(dialog().getByText(message)).toBeInTheDocument();
    await save(mount);
    const clash = screen.getByRole('dialog', { name: 'Barcode Already Used' });
    expect(clash).toHaveTextContent(message);
    expect(mount.catalogue.products.map((p) => p.name)).toEqual(['Tea']);
  });

  it('keeps a trailing comma on screen while typing and settles the number on leaving', async () => {
    await mountForm();
    type('Price *', '12,');
    expect(dialog().getByLabelText('Price *')).toHaveValue('12,');
    fireEvent.blur(dialog().getByLabelText('Price *'));
    expect(dialog().getByLabelText('Price *')).toHaveValue('12');
    type('Price *', '1.250,5');
    expect(dialog().getByLabelText('Price *')).toHaveValue('1250,5');
  });

  it('warns and stays on Basic when Variants is opened before a name is typed', async () => {
    const mount = await mountForm();
    fireEvent.click(dialog().getByRole('tab', { name: 'Variants' }));
    await mount.settle();
    expect(screen.getByText('Isi nama produk dulu sebelum mengatur varian.')).toBeInTheDocument();
    expect(dialog().getByRole('tab', { name: 'Basic' })).toHaveAttribute('aria-selected', 'true');
  });
});

describe('ProductForm variants and the SKU table', () => {
  it('creates a product with two variant groups at the basic price and stock, with tiers and apply to all', async () => {
    const mount = await mountForm();
    type('Product Name *', 'Shirt');
    type('Price *', '15000');
    type('Stock *', '3');
    fireEvent.click(dialog().getAllByRole('switch', { name: 'Has Variant' })[0]);
    addGroup('Size', ['S', 'M', ' s ']);
    addGroup('Colour', ['Dark Red', 'dark  red', 'Blue']);
    const rows = dialog().getAllByTestId(/^sku-row-/).map((row) => row.getAttribute('data-testid'));
    expect(rows).toEqual(['sku-row-s_dark_red', 'sku-row-s_blue', 'sku-row-m_dark_red', 'sku-row-m_blue']);
    expect(dialog().getByLabelText('Price S - Blue')).toHaveValue('15000');
    expect(dialog().getByLabelText('Stock M - Blue')).toHaveValue('3');

    fireEvent.click(dialog().getByRole('switch', { name: 'Active M - Blue' }));
    type('Price', '20000');
    fireEvent.click(dialog().getByRole('button', { name: '✓ Price' }));
    expect(dialog().getByLabelText('Price S - Blue')).toHaveValue('20000');
    expect(dialog().getByLabelText('Price M - Blue')).toHaveValue('15000');

    type('Barcode S - Blue', '777001');
    const row = within(dialog().getByTestId('sku-row-s_blue'));
    fireEvent.click(row.getByRole('button', { name: 'Add Tier' }));
    fireEvent.change(row.getByLabelText('Min. Qty'), { target: { value: '3' } });
    fireEvent.change(within(row.getByTestId('tiers-s_blue')).getByLabelText('Price'), { target: { value: '18000' } });
    await save(mount);

    expect(screen.getByText('closed')).toBeInTheDocument();
    const [stored] = mount.catalogue.products;
    expect(stored).toMatchObject({ name: 'Shirt', hasVariants: true });
    expect(mount.catalogue.skus.map((s) => [s.id, s.price, s.stock, s.isActive, s.barcode ?? null])).toEqual([
      [`${stored.id}_s_dark_red`, 20000, 3, true, null],
      [`${stored.id}_s_blue`, 20000, 3, true, '777001'],
      [`${stored.id}_m_dark_red`, 20000, 3, true, null],
      [`${stored.id}_m_blue`, 15000, 3, false, null],
    ]);
    expect(mount.catalogue.tiers.map((t) => [t.skuId, t.minQty, t.price])).toEqual([[`${stored.id}_s_blue`, 3, 18000]]);
  });

  it.each([
    ['variants on with no group', [] as [string, string[]][]],
    ['a group without options', [['Size', []]] as [string, string[]][]],
  ])('refuses to save %s and keeps the stored SKUs', async (_name, groups) => {
    const seed = { products: [product('P-1', { name: 'Tea' })], skus: [sku('P-1', 'default', { stock: 7, barcode: '123456' })] };
    const mount = await mountForm(seed, 'P-1');
    fireEvent.click(dialog().getAllByRole('switch', { name: 'Has Variant' })[0]);
    for (const [name, options] of groups) addGroup(name, options);
    await save(mount);
    expect(screen.getAllByText('Add at least one option to every variant group before saving.').length).toBeGreaterThan(0);
    expect(mount.catalogue.skus).toEqual(seed.skus);
  });

  it('removing an option hides its SKU and stores it deactivated with its stock and barcode', async () => {
    const groups = [{ id: 'vg', name: 'Size', options: [{ id: 'a', value: 'S' }, { id: 'b', value: 'M' }] }];
    const seed = {
      products: [product('P-1', { name: 'Shirt', hasVariants: true, variantGroups: groups })],
      skus: [sku('P-1', 's', { stock: 4, barcode: '111111' }), sku('P-1', 'm', { stock: 6, barcode: '222222' })],
      tiers: [{ id: 't1', skuId: 'P-1_s', minQty: 2, price: 900 }, { id: 't2', skuId: 'P-1_m', minQty: 2, price: 800 }],
    };
    const mount = await mountForm(seed, 'P-1');
    fireEvent.click(dialog().getByRole('tab', { name: 'Variants' }));
    fireEvent.click(dialog().getByRole('button', { name: 'Remove Option M' }));
    expect(dialog().queryByTestId('sku-row-m')).toBeNull();
    // Emptying one SKU's tiers removes only those.
    fireEvent.click(within(dialog().getByTestId('sku-row-s')).getByRole('button', { name: 'Remove Tier' }));
    await save(mount);
    expect(mount.catalogue.skus.map((s) => [s.id, s.isActive, s.stock, s.barcode])).toEqual([
      ['P-1_s', true, 4, '111111'],
      ['P-1_m', false, 6, '222222'],
    ]);
    expect(mount.catalogue.tiers.map((t) => t.skuId)).toEqual(['P-1_m']);
  });

  it('with quick input saves two products in a row, the second with an empty barcode', async () => {
    const mount = await mountForm();
    fireEvent.click(dialog().getByRole('switch', { name: 'Quick Input' }));
    for (const [name, code] of [['Tea', '100001'], ['Coffee', '']]) {
      type('Product Name *', name);
      type('Price *', '5000');
      type('Stock *', '2');
      if (code) type('Barcode', code);
      await save(mount);
      await mount.settle(60);
      expect(dialog().getByLabelText('Barcode')).toHaveValue('');
      expect(dialog().getByLabelText('Product Name *')).toHaveValue('');
    }
    expect(mount.catalogue.products.map((p) => p.name)).toEqual(['Tea', 'Coffee']);
    expect(mount.catalogue.skus.map((s) => s.barcode ?? null)).toEqual(['100001', null]);
  });

  it('puts a scanned code into the product barcode', async () => {
    const mount = await mountForm();
    fireEvent.click(dialog().getByRole('button', { name: 'Camera Scan' }));
    act(() => scans[scans.length - 1](' 4901234567894 '));
    await mount.settle();
    expect(dialog().getByLabelText('Barcode')).toHaveValue('4901234567894');
  });
});

import { describe, expect, it, vi } from 'vitest';
import type { BaseProduct, ProductSku } from '../../storage/types';
import type { ProductSaveRequest } from './productFormModel';
import { ProductSaveRefused, saveProductRequest, type ProductSaveDeps } from './productSave';

const stored: BaseProduct = {
  id: 'P-1', name: 'Tea', category: 'C-1', description: 'Loose leaf', image_url_1: 'media_P-1', image_url_2: 'https://x/2.png',
  isActive: true, isFeature: true, onlineVisible: false, isUnlimited: false, hasVariants: false, variantGroups: [], createdAt: 5,
};
const sku = (variantKey: string, fields: Partial<ProductSku> = {}): ProductSku => ({
  id: `P-1_${variantKey}`, productId: 'P-1', variantKey, variantLabel: '', price: 5000, cost: 1000, stock: 4, supplierId: 'SUP-1', isActive: true, isUnlimited: false, ...fields,
});

function deps(overrides: Partial<ProductSaveDeps> = {}) {
  const calls = { update: vi.fn(async () => undefined), add: vi.fn(async (fields: unknown) => fields as BaseProduct), remove: vi.fn(async () => undefined) };
  const d: ProductSaveDeps = {
    products: [stored],
    skus: [sku('default', { barcode: '899001' }), sku('s', { isActive: false })],
    addBaseProduct: calls.add,
    updateBaseProduct: calls.update,
    deleteProductSku: calls.remove,
    storeImage: vi.fn(async () => 'media_new'),
    imageFailure: 'reject',
    ...overrides,
  };
  return { d, calls };
}

const request = (data: Partial<ProductSaveRequest['data']> = {}, image: ProductSaveRequest['image'] = {}): ProductSaveRequest => ({
  data: { name: 'Green Tea', price: 6000, category: 'C-2', stock: 9, cost: 1500, supplierId: 'self', isActive: true, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [], priceTiers: { default: [] }, barcode: '899002', ...data },
  image,
  options: { keepOpen: false },
});

describe('saving the product form from the inventory', () => {
  it('merges over the stored product, builds the default SKU from the request and deletes SKUs no longer listed', async () => {
    const { d, calls } = deps();
    await saveProductRequest(request(), 'P-1', d);
    expect(calls.remove).toHaveBeenCalledWith('P-1_s');
    const [product, skus, tiers] = calls.update.mock.calls[0] as unknown as [BaseProduct, ProductSku[], unknown];
    expect(product).toMatchObject({ id: 'P-1', name: 'Green Tea', category: 'C-2', description: 'Loose leaf', image_url_1: 'media_P-1', image_url_2: 'https://x/2.png', isFeature: true, onlineVisible: true, createdAt: 5 });
    expect(skus).toEqual([expect.objectContaining({ id: 'P-1_default', price: 6000, stock: 9, cost: 1500, barcode: '899002', supplierId: 'self', isActive: true })]);
    expect(tiers).toEqual({ default: [] });
  });

  it.each([
    ['no SKU list', undefined],
    ['an empty SKU list', []],
  ])('refuses a product with variants and %s, deleting nothing', async (_name, skus) => {
    const { d, calls } = deps();
    await expect(saveProductRequest(request({ hasVariants: true, skus }), 'P-1', d)).rejects.toBeInstanceOf(ProductSaveRefused);
    expect(calls.remove).not.toHaveBeenCalled();
    expect(calls.update).not.toHaveBeenCalled();
  });

  it.each([
    ['reject', 'rejects and writes nothing', true],
    ['drop', 'saves without the image', false],
  ] as const)('with a failing image store, mode %s %s', async (mode, _what, rejects) => {
    const { d, calls } = deps({ imageFailure: mode, storeImage: vi.fn(async () => Promise.reject(new Error('full'))) });
    const saving = saveProductRequest(request({}, { imageFile: new File(['x'], 'a.png') }), 'P-1', d);
    if (rejects) {
      await expect(saving).rejects.toThrow('full');
      expect(calls.update).not.toHaveBeenCalled();
    } else {
      await saving;
      expect((calls.update.mock.calls[0] as unknown as [BaseProduct])[0].image_url_1).toBeNull();
    }
  });

  it('creates a new product with one default draft from the request', async () => {
    const { d, calls } = deps();
    await saveProductRequest(request(), null, d);
    const [fields, drafts] = calls.add.mock.calls[0] as unknown as [BaseProduct, ProductSku[]];
    expect(fields).toMatchObject({ name: 'Green Tea', category: 'C-2', image_url_1: null, hasVariants: false });
    expect(drafts).toEqual([{ variantKey: 'default', variantLabel: '', barcode: '899002', price: 6000, stock: 9, cost: 1500, supplierId: 'self', isUnlimited: false, isActive: true }]);
  });
});

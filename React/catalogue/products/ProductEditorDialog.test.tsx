import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { AppShellActions } from '../../core/appShell/shellActions';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountCatalogue } from '../../test/catalogueHarness';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { ProductEditorDialog } from './ProductEditorDialog';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));
vi.mock('./productImage', async (original) => ({
  ...(await original<typeof import('./productImage')>()),
  storeProductImage: vi.fn(async () => {
    throw new Error('disk full');
  }),
}));

setUpProviderTests();

const tea: BaseProduct = { id: 'P-1', name: 'Tea', category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [], image_url_1: 'https://img.example/tea.png' };
const sku = (variantKey: string, fields: Partial<ProductSku> = {}): ProductSku => ({
  id: `P-1_${variantKey}`, productId: 'P-1', variantKey, variantLabel: '', price: 5000, cost: 1000, stock: 4, supplierId: 'self', isActive: true, isUnlimited: false, ...fields,
});

describe('ProductEditorDialog', () => {
  it('saves the form over the stored product, drops an image that cannot be stored, prunes other SKUs and closes', async () => {
    const onClose = vi.fn();
    const shell = { handleOpenScanner: vi.fn() } as unknown as AppShellActions;
    const mount = await mountCatalogue(<ProductEditorDialog payload={{ product: tea }} onClose={onClose} shell={shell} />, {
      seed: { products: [tea], skus: [sku('default', { barcode: '899001' }), sku('old', { variantLabel: 'Old', stock: 0 })] },
    });
    await mount.settle();
    const dialog = within(screen.getByRole('dialog', { name: 'Edit' }));
    fireEvent.change(dialog.getByLabelText('Price *'), { target: { value: '6500' } });
    const file = new File(['x'], 'tea.png', { type: 'image/png' });
    globalThis.URL.createObjectURL ??= () => 'blob:preview';
    fireEvent.change(dialog.getByLabelText('Choose Image'), { target: { files: [file] } });
    fireEvent.click(dialog.getByRole('button', { name: 'Save Product' }));
    await mount.settle();
    expect(onClose).toHaveBeenCalled();
    expect(mount.catalogue.products[0]).toMatchObject({ id: 'P-1', name: 'Tea', image_url_1: null });
    expect(mount.catalogue.skus.map((s) => [s.id, s.price, s.stock, s.cost, s.barcode])).toEqual([['P-1_default', 6500, 4, 1000, '899001']]);
  });
});

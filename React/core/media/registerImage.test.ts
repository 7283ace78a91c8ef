// A picture registered on a product stored in the shell database keeps the product as it was:
// its flags and variant groups come back from SQLite as 0/1 and JSON text, not booleans.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { freshRecords, quietStorageLogs } from '../../test/recordModules';
import type { BaseProduct } from '../../storage/types';

vi.mock('./resizeImage', () => ({ resizeImageToWebp: vi.fn(async (file: Blob) => file) }));

beforeEach(() => {
  quietStorageLogs();
});

describe('registering a product picture', () => {
  it('points image_url_1 at the media id and changes nothing else of a SQLite product', async () => {
    const records = await freshRecords('sqlite');
    const product: BaseProduct = {
      id: 'P-1', name: 'Kaos', category: 'C-1', isActive: false, isFeature: true, onlineVisible: false, isUnlimited: true, hasVariants: true,
      variantGroups: [{ id: 'VG-1', name: 'Size', options: [{ id: 'VO-1', value: 'S' }] }], createdAt: 1, updatedAt: 1,
    };
    await records.catalogue.saveBaseProduct(product);
    const { registerProductImage } = await import('./productImages');
    expect(await registerProductImage('P-1')).toBe('media_P-1');
    const [stored] = await records.catalogue.getBaseProducts();
    expect(stored).toEqual({ ...product, image_url_1: 'media_P-1', updatedAt: expect.any(Number) });
    const { getMedia } = await import('../../storage/records/mediaRecords');
    expect(await getMedia('media_P-1')).toMatchObject({ status: 'missing' });
  });
});

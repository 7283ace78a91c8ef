// The save behind the product form, over the provider's catalogue actions.
import { useCallback } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import type { ProductSaveData, ProductSaveImage } from './productFormModel';
import { storeProductImage } from './productImage';
import { saveProductRequest } from './productSave';

/** `imageFailure`: the inventory rejects the save when the image cannot be stored; the sales editor drops the image. */
export function useProductSave(imageFailure: 'reject' | 'drop') {
  const { baseProducts, skus, addBaseProduct, updateBaseProduct, deleteProductSku } = usePOS();
  return useCallback(
    (editingId: string | null, data: ProductSaveData, image: ProductSaveImage, options: { keepOpen: boolean }) =>
      saveProductRequest({ data, image, options }, editingId, {
        products: baseProducts,
        skus,
        addBaseProduct,
        updateBaseProduct,
        deleteProductSku,
        storeImage: storeProductImage,
        imageFailure,
      }),
    [baseProducts, skus, addBaseProduct, updateBaseProduct, deleteProductSku, imageFailure],
  );
}

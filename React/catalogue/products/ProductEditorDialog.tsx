// The product editor App opens from the sales screen (and for a new product from the
// keyboard): the product form, saved the way the sales screen saves it.
import type { DialogSlotProps } from '../../core/appShell/dialogTypes';
import type { BaseProduct } from '../../storage/types';
import { usePOS } from '../../core/provider/usePOS';
import { ProductForm } from './ProductForm';
import { summarizeProduct } from './productRows';
import { useProductSave } from './useProductSave';

export function ProductEditorDialog({ payload, onClose, shell }: DialogSlotProps<{ product: BaseProduct | null }>) {
  const { baseProducts, skus, categories } = usePOS();
  // A newly chosen image that cannot be stored leaves the product without it instead of failing the save.
  const save = useProductSave('drop');
  const stored = payload.product ? (baseProducts.find((product) => product.id === payload.product?.id) ?? payload.product) : null;
  const editing = stored ? summarizeProduct(stored, skus.filter((sku) => sku.productId === stored.id)) : null;
  return (
    <ProductForm
      key={editing?.id ?? 'new'}
      config={{ show: true, editing }}
      categories={categories}
      onClose={onClose}
      openScanner={(onScan) => shell.handleOpenScanner(onScan)}
      onSave={async (data, image, options) => {
        await save(editing?.id ?? null, data, image, options);
        if (!options.keepOpen) onClose();
      }}
    />
  );
}

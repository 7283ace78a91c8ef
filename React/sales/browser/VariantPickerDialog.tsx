// The variant picker as one of App's global dialogs.
import { useMemo } from 'react';
import type { DialogSlotProps } from '../../core/appShell/dialogTypes';
import { usePOS } from '../../core/provider/usePOS';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { VariantPickerModal } from './VariantPickerModal';

/** Adds the chosen SKU `quantity` times, each through `addToCart`. */
export function addVariantToCart(addToCart: (sku: ProductSku, product: BaseProduct) => void, sku: ProductSku, product: BaseProduct, quantity: number): void {
  for (let i = 0; i < quantity; i += 1) addToCart(sku, product);
}

export function VariantPickerDialog({ payload, onClose }: DialogSlotProps<{ product: BaseProduct; skus: ProductSku[] }>) {
  const { addToCart, locale, formatCurrency } = usePOS();
  const product = useMemo(() => ({ ...payload.product, skus: payload.skus }), [payload]);
  return (
    <VariantPickerModal
      isOpen
      onClose={onClose}
      product={product}
      onAddToCart={(sku, product, quantity) => addVariantToCart(addToCart, sku, product, quantity)}
      locale={locale}
      formatCurrency={formatCurrency}
    />
  );
}

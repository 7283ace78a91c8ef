// The product form's state over the application state: opened on the edited product, opened
// again when the state's SKUs or tiers change, and the SKU list kept in step with the variants.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { findBarcodeConflicts } from '../../core/catalogue/barcodeConflicts';
import { isAdmin, effectivePermissions } from '../../core/appShell/permissions';
import { usePOS } from '../../core/provider/usePOS';
import type { ProductSku } from '../../storage/types';
import { openFormState, type ProductFormState, withRegeneratedSkus } from './productFormModel';
import type { ProductRow } from './productRows';

export function useProductForm(editing: ProductRow | null) {
  const { skus, baseProducts, state: posState, locale } = usePOS();
  const priceTiers = posState.priceTiers;
  const product = useMemo(() => (editing ? (baseProducts.find((p) => p.id === editing.id) ?? null) : null), [editing, baseProducts]);
  const [form, setForm] = useState<ProductFormState>(() => openFormState(editing, product, skus, priceTiers));

  // The state's SKUs or tiers changed (a save reached it): open again, keeping the quick-input toggle.
  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    setForm((current) => ({ ...openFormState(editing, product, skus, priceTiers), quickInput: current.quickInput }));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only a change of the lists opens the form again
  }, [skus, priceTiers]);

  const patch = useCallback((change: Partial<ProductFormState>) => setForm((current) => ({ ...current, ...change })), []);

  const storedSkus = useMemo(() => (editing ? skus.filter((sku) => sku.productId === editing.id) : []), [editing, skus]);
  /** A change of the groups or the variants toggle, with the SKU list produced again. */
  const changeVariants = useCallback(
    (change: Partial<Pick<ProductFormState, 'groups' | 'hasVariants'>>) =>
      setForm((current) => withRegeneratedSkus({ ...current, ...change }, editing ? { id: editing.id, product, storedSkus } : null)),
    [editing, product, storedSkus],
  );

  const patchSku = useCallback(
    (id: string, change: Partial<ProductSku>) =>
      setForm((current) => ({ ...current, skus: current.skus.map((sku) => (sku.id === id ? { ...sku, ...change } : sku)) })),
    [],
  );

  const conflicts = useMemo(
    () =>
      findBarcodeConflicts({
        productId: editing?.id ?? null,
        productBarcode: form.hasVariants ? '' : form.barcode,
        formSkus: form.skus,
        skus,
        products: baseProducts,
        locale,
      }),
    [editing, form.hasVariants, form.barcode, form.skus, skus, baseProducts, locale],
  );

  const user = posState.currentUser;
  const showCosts = !user || isAdmin(user) || effectivePermissions(user).showCostPrice === true;

  return { form, setForm, patch, changeVariants, patchSku, conflicts, showCosts, product };
}

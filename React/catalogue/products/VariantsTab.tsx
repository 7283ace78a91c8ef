// The product form's Variants tab: the variants switch, the groups and the SKU table.
import type { Dispatch, SetStateAction } from 'react';
import { translate } from '../../i18n/translate';
import type { ProductSku } from '../../storage/types';
import type { FormVariantGroup, ProductFormState } from './productFormModel';
import { SkuTable } from './SkuTable';
import { VariantGroupsEditor } from './VariantGroupsEditor';

export interface VariantsTabProps {
  form: ProductFormState;
  setForm: Dispatch<SetStateAction<ProductFormState>>;
  changeVariants: (change: { groups?: FormVariantGroup[]; hasVariants?: boolean }) => void;
  patchSku: (id: string, change: Partial<ProductSku>) => void;
  messages: Readonly<Record<string, string>>;
  showCosts: boolean;
  onScan: (sku: ProductSku) => void;
  onPrint: (sku: ProductSku) => void;
  currencySymbol: string;
  locale: string;
}

export function VariantsTab(props: VariantsTabProps) {
  const { form, setForm, locale } = props;
  const applyAll = (field: 'cost' | 'price' | 'stock', value: number) =>
    setForm((current) => {
      const visible = new Set(current.visibleKeys);
      return { ...current, skus: current.skus.map((sku) => (visible.has(sku.variantKey) && sku.isActive ? { ...sku, [field]: value } : sku)) };
    });
  return (
    <div className="space-y-4">
      <label className="flex items-center justify-between rounded-xl border border-gray-100 px-3 py-2 text-sm">
        <span>{translate('product', 'hasVariants', locale)}</span>
        <input type="checkbox" role="switch" aria-label={translate('product', 'hasVariants', locale)} checked={form.hasVariants} onChange={(event) => props.changeVariants({ hasVariants: event.target.checked })} />
      </label>
      {form.hasVariants && (
        <>
          <VariantGroupsEditor groups={form.groups} onChange={(groups) => props.changeVariants({ groups })} locale={locale} />
          <SkuTable
            skus={form.skus}
            visibleKeys={form.visibleKeys}
            tiers={form.tiers}
            messages={props.messages}
            showCosts={props.showCosts}
            trackStock={form.trackStock}
            onSku={props.patchSku}
            onApplyAll={applyAll}
            onTiers={(key, list) => setForm((current) => ({ ...current, tiers: { ...current.tiers, [key]: list } }))}
            onScan={props.onScan}
            onPrint={props.onPrint}
            currencySymbol={props.currencySymbol}
            locale={locale}
          />
        </>
      )}
    </div>
  );
}

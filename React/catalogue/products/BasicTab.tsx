// The product form's Basic tab: image, switches, name, category, barcode, supplier, amounts, tiers.
import type { RefObject } from 'react';
import { ImagePlus } from 'lucide-react';
import { translate } from '../../i18n/translate';
import type { Category, PriceTier, Supplier } from '../../storage/types';
import { BarcodeInput } from './BarcodeInput';
import { productText } from './formTexts';
import { DecimalTextInput, WholeTextInput } from './NumberInputs';
import { parseDecimalText } from './numberText';
import type { ProductFormState } from './productFormModel';
import { useDisplayableImage } from './productImage';
import { TierEditor } from './TierEditor';

export interface BasicTabProps {
  form: ProductFormState;
  patch: (change: Partial<ProductFormState>) => void;
  categories: readonly Category[];
  suppliers: readonly Supplier[];
  appName: string;
  onlineOrdersEnabled: boolean;
  showCosts: boolean;
  barcodeMessage: string | null;
  onScanBarcode: () => void;
  onPrintBarcode: () => void;
  onImageFile: (file: File) => void;
  onVariantsToggle: (on: boolean) => void;
  nameRef: RefObject<HTMLInputElement | null>;
  barcodeRef: RefObject<HTMLInputElement | null>;
  currencySymbol: string;
  locale: string;
}

const FIELD = 'w-full rounded-xl border border-gray-200 px-3 py-2 text-sm outline-none focus:border-purple-400 disabled:bg-gray-50';
const LABEL = 'mb-1 block text-xs font-medium text-gray-600';

function Toggle({ label, checked, onChange }: { label: string; checked: boolean; onChange: (on: boolean) => void }) {
  return (
    <label className="flex cursor-pointer items-center justify-between gap-2 rounded-xl border border-gray-100 px-3 py-2 text-sm">
      <span>{label}</span>
      <input type="checkbox" role="switch" className="h-4 w-4 accent-purple-600" checked={checked} onChange={(event) => onChange(event.target.checked)} />
    </label>
  );
}

export function BasicTab(props: BasicTabProps) {
  const { form, patch, locale, showCosts } = props;
  const t = (section: string, key: string) => translate(section, key, locale);
  const preview = useDisplayableImage(form.image);
  const cost = parseDecimalText(form.costText);
  const belowCost = showCosts && cost > 0 && parseDecimalText(form.priceText) < cost;
  return (
    <div className="space-y-4">
      <label className="flex h-28 w-28 cursor-pointer items-center justify-center overflow-hidden rounded-2xl border-2 border-dashed border-gray-200 bg-gray-50" title={productText('chooseImage', locale)}>
        {preview ? <img src={preview} alt={form.name} className="h-full w-full object-cover" /> : form.image ? <span className="px-2 text-center text-[10px] text-gray-500">{form.image}</span> : <ImagePlus className="text-gray-400" aria-hidden="true" />}
        <input
          type="file"
          accept="image/*"
          aria-label={productText('chooseImage', locale)}
          className="hidden"
          onChange={(event) => {
            const file = event.target.files?.[0];
            if (file) props.onImageFile(file);
          }}
        />
      </label>
      <div className="grid grid-cols-2 gap-2">
        <Toggle label={t('product', 'quickInput')} checked={form.quickInput} onChange={(quickInput) => patch({ quickInput })} />
        <Toggle label={t('product', 'active')} checked={form.isActive} onChange={(isActive) => patch({ isActive })} />
        <Toggle label={t('product', 'trackStock')} checked={form.trackStock} onChange={(trackStock) => patch({ trackStock })} />
        {props.onlineOrdersEnabled && <Toggle label={productText('showOnline', locale)} checked={form.onlineVisible} onChange={(onlineVisible) => patch({ onlineVisible })} />}
        <Toggle label={t('product', 'hasVariants')} checked={form.hasVariants} onChange={props.onVariantsToggle} />
      </div>
      <div>
        <label className={LABEL} htmlFor="product-name">{t('product', 'productName')} *</label>
        <input id="product-name" ref={props.nameRef} className={FIELD} value={form.name} onChange={(event) => patch({ name: event.target.value })} />
      </div>
      <div>
        <label className={LABEL} htmlFor="product-category">{t('product', 'category')}</label>
        <select id="product-category" className={FIELD} value={form.category} onChange={(event) => patch({ category: event.target.value })}>
          <option value="general">{t('category', 'general')}</option>
          {props.categories.map((category) => (
            <option key={category.id} value={category.id}>{category.name}</option>
          ))}
        </select>
      </div>
      {!form.hasVariants && (
        <div>
          <span className={LABEL}>{t('product', 'barcode')}</span>
          <BarcodeInput
            label={t('product', 'barcode')}
            inputRef={props.barcodeRef}
            value={form.barcode}
            onChange={(barcode) => patch({ barcode })}
            onScan={props.onScanBarcode}
            onPrint={props.onPrintBarcode}
            message={props.barcodeMessage}
            locale={locale}
          />
        </div>
      )}
      <div>
        <label className={LABEL} htmlFor="product-supplier">{t('supplier', 'supplier')}</label>
        <select id="product-supplier" className={FIELD} value={form.supplierId} onChange={(event) => patch({ supplierId: event.target.value })}>
          {props.suppliers.some((supplier) => supplier.id === 'self') ? null : <option value="self">{props.appName || t('supplier', 'internalSupplier')}</option>}
          {props.suppliers.map((supplier) => (
            <option key={supplier.id} value={supplier.id}>
              {supplier.id === 'self' ? props.appName || t('supplier', 'internalSupplier') : supplier.name}
            </option>
          ))}
        </select>
      </div>
      {!form.hasVariants && (
        <>
          <div className="grid grid-cols-2 gap-3">
            {showCosts && (
              <div>
                <label className={LABEL} htmlFor="product-cost">{t('product', 'costPrice')}</label>
                <DecimalTextInput id="product-cost" className={FIELD} text={form.costText} onText={(costText) => patch({ costText })} />
              </div>
            )}
            <div>
              <label className={LABEL} htmlFor="product-price">{t('product', 'price')} *</label>
              <DecimalTextInput id="product-price" className={FIELD} text={form.priceText} onText={(priceText) => patch({ priceText })} />
            </div>
            <div>
              <label className={LABEL} htmlFor="product-stock">{t('product', 'stock')}{form.trackStock ? ' *' : ''}</label>
              {form.trackStock ? (
                <WholeTextInput id="product-stock" className={FIELD} text={form.stockText} onText={(stockText) => patch({ stockText })} />
              ) : (
                <input id="product-stock" className={FIELD} value="∞" disabled readOnly />
              )}
            </div>
          </div>
          {belowCost && <p className="text-xs text-amber-600">{t('product', 'priceBelowCostWarning')}</p>}
          <TierEditor
            tierKey="default"
            tiers={form.tiers.default ?? []}
            onChange={(list: PriceTier[]) => patch({ tiers: { ...form.tiers, default: list } })}
            currencySymbol={props.currencySymbol}
            locale={locale}
          />
        </>
      )}
    </div>
  );
}

// The SKU table of the Variants tab: "apply to all", then one row per visible SKU.
import { useState } from 'react';
import { Check } from 'lucide-react';
import { translate } from '../../i18n/translate';
import type { PriceTier, ProductSku } from '../../storage/types';
import { BarcodeInput } from './BarcodeInput';
import { productText } from './formTexts';
import { DecimalValueInput, WholeValueInput } from './NumberInputs';
import { cleanDecimalText, cleanWholeText, parseDecimalText, parseWholeText } from './numberText';
import { tierKeyOf } from './productFormModel';
import { TierEditor } from './TierEditor';

export interface SkuTableProps {
  skus: readonly ProductSku[];
  visibleKeys: readonly string[];
  tiers: Readonly<Record<string, PriceTier[]>>;
  messages: Readonly<Record<string, string>>;
  showCosts: boolean;
  trackStock: boolean;
  onSku: (id: string, change: Partial<ProductSku>) => void;
  onApplyAll: (field: 'cost' | 'price' | 'stock', value: number) => void;
  onTiers: (key: string, tiers: PriceTier[]) => void;
  onScan: (sku: ProductSku) => void;
  onPrint: (sku: ProductSku) => void;
  currencySymbol: string;
  locale: string;
}

const FIELD = 'w-full rounded-lg border border-gray-200 px-2 py-1.5 text-sm outline-none focus:border-purple-400 disabled:bg-gray-50';

/** The visible SKUs whose label contains the search text, ignoring case. */
export function shownSkus(skus: readonly ProductSku[], visibleKeys: readonly string[], search: string): ProductSku[] {
  const visible = new Set(visibleKeys);
  const needle = search.toLowerCase();
  return skus.filter((sku) => visible.has(sku.variantKey) && sku.variantLabel.toLowerCase().includes(needle));
}

function ApplyField({ label, whole, disabled, onApply }: { label: string; whole?: boolean; disabled?: boolean; onApply: (value: number) => void }) {
  const [text, setText] = useState('');
  return (
    <div className="flex items-center gap-1">
      <input
        aria-label={label}
        placeholder={label}
        disabled={disabled}
        className={FIELD}
        inputMode={whole ? 'numeric' : 'decimal'}
        value={text}
        onChange={(event) => setText(whole ? cleanWholeText(event.target.value) : cleanDecimalText(event.target.value))}
      />
      <button
        type="button"
        aria-label={`✓ ${label}`}
        disabled={disabled}
        className="rounded-lg bg-purple-600 p-1.5 text-white disabled:opacity-40"
        onClick={() => {
          if (text === '') return;
          onApply(whole ? parseWholeText(text) : parseDecimalText(text));
        }}
      >
        <Check size={14} aria-hidden="true" />
      </button>
    </div>
  );
}

export function SkuTable(props: SkuTableProps) {
  const { locale, showCosts, trackStock } = props;
  const t = (section: string, key: string) => translate(section, key, locale);
  const [search, setSearch] = useState('');
  const rows = shownSkus(props.skus, props.visibleKeys, search);
  return (
    <div className="space-y-3">
      <div className="rounded-xl bg-purple-50 p-3">
        <p className="mb-2 text-xs font-semibold text-purple-800">{t('product', 'applyToAllVariants')}</p>
        <div className={`grid gap-2 ${showCosts ? 'grid-cols-3' : 'grid-cols-2'}`}>
          {showCosts && <ApplyField label={t('product', 'costPrice')} onApply={(value) => props.onApplyAll('cost', value)} />}
          <ApplyField label={t('product', 'price')} onApply={(value) => props.onApplyAll('price', value)} />
          <ApplyField label={t('product', 'stock')} whole disabled={!trackStock} onApply={(value) => props.onApplyAll('stock', value)} />
        </div>
      </div>
      <input
        className={FIELD}
        placeholder={productText('searchVariant', locale)}
        aria-label={productText('searchVariant', locale)}
        value={search}
        onChange={(event) => setSearch(event.target.value)}
      />
      {rows.length === 0 && <p className="py-4 text-center text-sm text-gray-500">{t('product', 'noProductFound')}</p>}
      {rows.map((sku) => {
        const off = !sku.isActive;
        const key = tierKeyOf(sku);
        return (
          <div key={sku.id} data-testid={`sku-row-${sku.variantKey}`} className={`space-y-2 rounded-xl border p-3 ${off ? 'border-gray-100 opacity-60' : 'border-gray-200'}`}>
            <div className="flex items-center justify-between">
              <p className="text-sm font-semibold text-gray-800">{sku.variantLabel}</p>
              <label className="flex items-center gap-1 text-xs">
                {t('product', 'active')}
                <input type="checkbox" role="switch" aria-label={`${t('product', 'active')} ${sku.variantLabel}`} checked={sku.isActive} onChange={(event) => props.onSku(sku.id, { isActive: event.target.checked })} />
              </label>
            </div>
            <BarcodeInput
              label={`${t('product', 'barcode')} ${sku.variantLabel}`}
              value={sku.barcode ?? ''}
              disabled={off}
              onChange={(barcode) => props.onSku(sku.id, { barcode })}
              onScan={() => props.onScan(sku)}
              onPrint={() => props.onPrint(sku)}
              message={props.messages[sku.id] ?? props.messages[sku.variantKey]}
              locale={locale}
            />
            <div className={`grid gap-2 ${showCosts ? 'grid-cols-3' : 'grid-cols-2'}`}>
              {showCosts && (
                <DecimalValueInput aria-label={`${t('product', 'costPrice')} ${sku.variantLabel}`} className={FIELD} disabled={off} value={sku.cost} onValue={(cost) => props.onSku(sku.id, { cost })} />
              )}
              <DecimalValueInput aria-label={`${t('product', 'price')} ${sku.variantLabel}`} className={FIELD} disabled={off} value={sku.price} onValue={(price) => props.onSku(sku.id, { price })} />
              {trackStock ? (
                <WholeValueInput aria-label={`${t('product', 'stock')} ${sku.variantLabel}`} className={FIELD} disabled={off} emptyWhenZero value={sku.stock} onValue={(stock) => props.onSku(sku.id, { stock })} />
              ) : (
                <input aria-label={`${t('product', 'stock')} ${sku.variantLabel}`} className={FIELD} value="∞" disabled readOnly />
              )}
            </div>
            {showCosts && sku.cost > sku.price && <p className="text-xs text-amber-600">{t('product', 'priceBelowCostWarning')}</p>}
            {!off && (
              <TierEditor tierKey={key} tiers={props.tiers[key] ?? []} onChange={(list) => props.onTiers(key, list)} currencySymbol={props.currencySymbol} locale={locale} />
            )}
          </div>
        );
      })}
    </div>
  );
}

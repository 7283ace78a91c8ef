// Quantity price tiers of one tier key: at most 5 lines of minimum quantity and price.
import { Plus, Trash2 } from 'lucide-react';
import { generateId } from '../../base/ids';
import { MAX_PRICE_TIERS } from '../../storage/records/skuRecords';
import { translate } from '../../i18n/translate';
import type { PriceTier } from '../../storage/types';
import { productText } from './formTexts';
import { DecimalValueInput, WholeValueInput } from './NumberInputs';

export interface TierEditorProps {
  tierKey: string;
  tiers: readonly PriceTier[];
  onChange: (tiers: PriceTier[]) => void;
  currencySymbol: string;
  locale: string;
  disabled?: boolean;
}

export function newTier(tierKey: string): PriceTier {
  return { id: generateId('tr'), skuId: tierKey, minQty: 2, price: 0 };
}

const FIELD = 'w-full rounded-lg border border-gray-200 px-2 py-1.5 text-sm outline-none focus:border-purple-400';

export function TierEditor({ tierKey, tiers, onChange, currencySymbol, locale, disabled }: TierEditorProps) {
  const add = () => {
    if (tiers.length < MAX_PRICE_TIERS) onChange([...tiers, newTier(tierKey)]);
  };
  if (tiers.length === 0) {
    return (
      <button type="button" disabled={disabled} onClick={add} className="inline-flex items-center gap-1 text-xs font-medium text-purple-600 hover:underline">
        <Plus size={14} aria-hidden="true" /> {translate('cart', 'addTier', locale)}
      </button>
    );
  }
  const patch = (index: number, change: Partial<PriceTier>) => onChange(tiers.map((tier, i) => (i === index ? { ...tier, ...change } : tier)));
  return (
    <div className="space-y-2 rounded-xl bg-gray-50 p-3" data-testid={`tiers-${tierKey}`}>
      <div className="flex items-center justify-between">
        <p className="text-xs font-semibold text-gray-700">{translate('cart', 'quantityPricing', locale)}</p>
        {tierKey === 'default' && <p className="text-[11px] text-gray-500">{translate('cart', 'maxTiers', locale)}</p>}
      </div>
      {tiers.map((tier, index) => (
        <div key={tier.id} className="flex items-center gap-2">
          <WholeValueInput
            aria-label={productText('minQty', locale)}
            className={`${FIELD} w-20`}
            value={tier.minQty}
            onValue={(minQty) => patch(index, { minQty })}
          />
          <span className="text-xs text-gray-500">{currencySymbol || 'Rp'}</span>
          <DecimalValueInput
            aria-label={translate('product', 'price', locale)}
            className={FIELD}
            value={tier.price}
            onValue={(price) => patch(index, { price })}
          />
          <button type="button" aria-label={productText('removeTier', locale)} onClick={() => onChange(tiers.filter((_, i) => i !== index))} className="p-1 text-gray-400 hover:text-red-600">
            <Trash2 size={14} aria-hidden="true" />
          </button>
        </div>
      ))}
      {tiers.length < MAX_PRICE_TIERS && (
        <button type="button" onClick={add} className="inline-flex items-center gap-1 text-xs font-medium text-purple-600 hover:underline">
          <Plus size={14} aria-hidden="true" /> {translate('cart', 'addTier', locale)}
        </button>
      )}
    </div>
  );
}

// The discount of one cart line: amount or percentage, with the resulting price.
import { X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import type { CartLine, DiscountType } from '../../storage/types';
import { clampItemDiscount, getDiscountedPrice } from '../../core/sale/pricing/itemDiscount';
import { cartText } from './cartTexts';

export interface ItemDiscountModalProps {
  isOpen: boolean;
  onClose: () => void;
  item: CartLine | null;
}

export function ItemDiscountModal({ isOpen, onClose, item }: ItemDiscountModalProps) {
  const { locale, formatCurrency, applyItemDiscountAction, removeItemDiscount, state } = usePOS();
  // The line as the cart holds it now (the quantity may have changed since the dialog opened).
  const line = item ? state.cart.find((candidate) => candidate.skuId === item.skuId) ?? item : null;
  const [type, setType] = useState<DiscountType>('nominal');
  const [value, setValue] = useState('');
  useEffect(() => {
    if (!isOpen || !item) return;
    const has = item.discount > 0;
    setType(has && item.discountType === 'percentage' ? 'percentage' : 'nominal');
    setValue(has ? String(item.discount) : '');
  }, [isOpen, item]);

  if (!isOpen || !line) return null;
  const t = (key: Parameters<typeof cartText>[0]) => cartText(key, locale);
  const tier = line.activePrice !== line.price;
  const typed = Number(value);
  const clamped = clampItemDiscount(line.activePrice, typed, type);
  const unit = getDiscountedPrice(line.activePrice, clamped, type);

  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={t('itemDiscount')}
        className="w-full max-w-sm overflow-hidden rounded-[1.5rem] border border-gray-100 bg-white"
        onClick={(event) => event.stopPropagation()}
        data-testid="item-discount"
      >
        <div className="flex items-start justify-between gap-2 border-b border-gray-100 p-4">
          <div>
            <h2 className="text-lg font-semibold">{t('itemDiscount')}</h2>
            <p className="text-sm text-gray-500">
              {line.productName}
              {line.variantLabel ? ` • ${line.variantLabel}` : ''}
            </p>
          </div>
          <button type="button" aria-label="Close" onClick={onClose} className="rounded p-1 text-gray-500">
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        <div className="flex flex-col gap-3 p-4">
          <div className="rounded-xl bg-gray-50 p-3">
            <p className="text-xs text-gray-500">{tier ? t('tierActive') : t('price')}</p>
            <p className="font-semibold">
              {formatCurrency(line.activePrice)}
              {tier && <span className="ml-2 text-xs text-gray-400 line-through">{formatCurrency(line.price)}</span>}
            </p>
          </div>
          <div className="grid grid-cols-2 gap-2">
            {(['nominal', 'percentage'] as const).map((choice) => (
              <button
                key={choice}
                type="button"
                aria-pressed={type === choice}
                onClick={() => {
                  setType(choice);
                  setValue('');
                }}
                className={`rounded-lg border px-3 py-2 text-sm ${type === choice ? 'border-purple-500 bg-purple-50 text-purple-700' : 'border-gray-200'}`}
              >
                {choice === 'nominal' ? t('nominal') : t('percentage')}
              </button>
            ))}
          </div>
          <label className="flex flex-col gap-1 text-sm">
            {t('discountValue')}
            <input
              type="number"
              min={0}
              value={value}
              onChange={(event) => setValue(event.target.value)}
              className="rounded-lg border border-gray-200 px-3 py-2"
              aria-label={t('discountValue')}
            />
            <span className="text-xs text-gray-500">{type === 'percentage' ? 'Max 100%' : `Max ${formatCurrency(line.activePrice)}`}</span>
          </label>
          {typed > 0 && (
            <div className="rounded-xl bg-purple-50 p-3 text-sm" data-testid="discount-preview">
              <p className="text-xs text-gray-500">{t('finalPrice')}</p>
              <p className="font-semibold">{formatCurrency(unit)}</p>
              <p className="text-xs text-gray-500">
                × {line.quantity} = {formatCurrency(unit * line.quantity)}
              </p>
            </div>
          )}
          <button
            type="button"
            disabled={!(typed > 0)}
            onClick={() => {
              if (clamped > 0) void applyItemDiscountAction(line.skuId, clamped, type);
              onClose();
            }}
            className="rounded-xl bg-purple-600 px-4 py-3 text-sm font-semibold text-white disabled:opacity-40"
          >
            {t('applyDiscount')}
          </button>
          {line.discount > 0 && (
            <button
              type="button"
              onClick={() => {
                void removeItemDiscount(line.skuId);
                onClose();
              }}
              className="rounded-xl border border-red-200 px-4 py-2 text-sm text-red-600"
            >
              {t('removeDiscount')}
            </button>
          )}
        </div>
      </div>
    </div>
  );
}

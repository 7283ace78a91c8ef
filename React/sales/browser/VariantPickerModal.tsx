// Choosing one variant of a product and how many of it go into the cart.
import { Minus, Plus, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { isSkuAvailable } from '../../core/stock';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { browserText } from './browserTexts';
import { SmartImage } from './SmartImage';
import { firstChoice, headerStock, maxQuantity } from './variantPicker';

export interface VariantPickerModalProps {
  isOpen: boolean;
  onClose: () => void;
  onAddToCart: (sku: ProductSku, product: BaseProduct, quantity: number) => void;
  product: (BaseProduct & { skus: ProductSku[] }) | null;
  locale: string;
  formatCurrency: (amount: number) => string;
}

export function VariantPickerModal({ isOpen, onClose, onAddToCart, product, locale, formatCurrency }: VariantPickerModalProps) {
  const skus = product?.skus ?? [];
  const [chosenId, setChosenId] = useState<string | null>(null);
  const [quantity, setQuantity] = useState(1);
  useEffect(() => {
    if (!isOpen) return;
    setChosenId(firstChoice(product?.skus ?? [])?.id ?? null);
    setQuantity(1);
  }, [isOpen, product]);

  if (!isOpen || !product) return null;
  const chosen = skus.find((sku) => sku.id === chosenId) ?? null;
  const limit = maxQuantity(chosen);
  const canAdd = product.isActive !== false && chosen !== null && isSkuAvailable(chosen);
  const stock = headerStock(skus);
  const t = (key: Parameters<typeof browserText>[0]) => browserText(key, locale);

  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={product.name}
        className="w-full max-w-lg overflow-hidden rounded-[1.5rem] border border-gray-100 bg-white"
        onClick={(event) => event.stopPropagation()}
        data-testid="variant-picker"
      >
        <div className="flex items-center gap-3 border-b border-gray-100 p-4">
          {product.image_url_1 ? (
            <SmartImage mediaId={product.image_url_1} alt={product.name} className="h-14 w-14 rounded-xl" />
          ) : (
            <div className="flex h-14 w-14 items-center justify-center rounded-xl bg-purple-50 text-xl font-bold text-purple-600">
              {(product.name || '?').charAt(0).toUpperCase()}
            </div>
          )}
          <div className="min-w-0 flex-1">
            <h2 className="truncate text-lg font-semibold text-gray-900">{product.name}</h2>
            <p className={`text-sm ${stock === null ? 'text-red-600' : 'text-gray-500'}`}>
              {stock === null ? t('variantOut') : `${t('variantStock')}: ${stock}`}
            </p>
          </div>
          <button type="button" aria-label="Close" className="rounded-lg p-2 text-gray-500 hover:bg-gray-100" onClick={onClose}>
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        <div className="grid max-h-[50vh] grid-cols-2 gap-2 overflow-y-auto p-4">
          {skus.map((sku) => {
            const available = isSkuAvailable(sku);
            const stockNumber = Number(sku.stock) || 0;
            const out = stockNumber <= 0 && sku.isUnlimited !== true;
            return (
              <button
                key={sku.id}
                type="button"
                disabled={!available}
                onClick={() => {
                  setChosenId(sku.id);
                  setQuantity(1);
                }}
                aria-pressed={sku.id === chosenId}
                data-testid="variant-option"
                className={`rounded-xl border p-3 text-left disabled:opacity-40 ${
                  sku.id === chosenId ? 'border-purple-500 bg-purple-50' : 'border-gray-200 bg-white'
                }`}
              >
                <span className="block text-sm font-medium text-gray-900">{sku.variantLabel || product.name}</span>
                <span className="block text-sm font-semibold text-purple-700">{formatCurrency(Number(sku.price) || 0)}</span>
                <span className={`block text-xs ${out ? 'text-red-600' : stockNumber <= 5 && sku.isUnlimited !== true ? 'text-orange-600' : 'text-gray-500'}`}>
                  {out ? t('variantOut') : `${sku.isUnlimited === true ? '∞' : stockNumber} ${t('variantStock')}`}
                </span>
              </button>
            );
          })}
        </div>
        <div className="flex items-center gap-3 border-t border-gray-100 p-4">
          <div className="flex items-center gap-2" aria-label={t('quantity')}>
            <button
              type="button"
              aria-label="-"
              disabled={quantity <= 1}
              onClick={() => setQuantity((was) => Math.max(1, was - 1))}
              className="rounded-lg border border-gray-200 p-2 disabled:opacity-40"
            >
              <Minus size={16} aria-hidden="true" />
            </button>
            <span className="w-8 text-center font-semibold" data-testid="variant-quantity">
              {quantity}
            </span>
            <button
              type="button"
              aria-label="+"
              disabled={!canAdd || quantity >= limit}
              onClick={() => setQuantity((was) => Math.min(limit, was + 1))}
              className="rounded-lg border border-gray-200 p-2 disabled:opacity-40"
            >
              <Plus size={16} aria-hidden="true" />
            </button>
          </div>
          <button
            type="button"
            disabled={!canAdd}
            onClick={() => {
              if (!chosen) return;
              onAddToCart(chosen, product, quantity);
              onClose();
            }}
            className="flex-1 rounded-xl bg-purple-600 px-4 py-3 text-sm font-semibold text-white disabled:opacity-40"
          >
            {t('addToCart')} • {formatCurrency((Number(chosen?.price) || 0) * quantity)}
          </button>
        </div>
      </div>
    </div>
  );
}

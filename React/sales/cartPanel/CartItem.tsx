// One line of the cart: title, prices and badges, quantity, note, discount and removal.
import { Minus, Plus, StickyNote, Trash2, X } from 'lucide-react';
import { memo, useEffect, useState } from 'react';
import type { PanelLine } from './cartPanelModel';
import { typedQuantity } from './cartPanelModel';
import { cartText } from './cartTexts';

export interface CartItemProps {
  item: PanelLine;
  onUpdateQuantity: (skuId: string, delta: number) => void;
  onSetQuantity: (skuId: string, quantity: number) => void;
  onUpdateNote: (skuId: string, text: string) => void;
  onRemove: (skuId: string) => void;
  onApplyDiscount: (skuId: string) => void;
  showDiscountButton: boolean;
  locale: string;
  formatCurrency: (amount: number) => string;
}

function NoteEditor({ item, onUpdateNote, locale }: Pick<CartItemProps, 'item' | 'onUpdateNote' | 'locale'>) {
  const [open, setOpen] = useState(false);
  const [text, setText] = useState(item.note ?? '');
  useEffect(() => setText(item.note ?? ''), [item.note]);
  const save = () => {
    setOpen(false);
    if (text !== (item.note ?? '')) onUpdateNote(item.skuId, text);
  };
  if (!open) {
    return (
      <button type="button" onClick={() => setOpen(true)} className="flex items-center gap-1 text-xs text-gray-500 hover:text-purple-600">
        <StickyNote size={12} aria-hidden="true" />
        {item.noteText ? item.noteText : cartText('addNote', locale)}
      </button>
    );
  }
  return (
    <div className="flex items-center gap-1">
      <input
        autoFocus
        value={text}
        placeholder={cartText('typeNote', locale)}
        aria-label={cartText('addNote', locale)}
        onChange={(event) => setText(event.target.value)}
        onBlur={save}
        onKeyDown={(event) => {
          if (event.key === 'Enter') event.currentTarget.blur();
          if (event.key === 'Escape') {
            setText(item.note ?? '');
            setOpen(false);
          }
        }}
        className="min-w-0 flex-1 rounded border border-gray-200 px-2 py-1 text-xs"
      />
      <button
        type="button"
        aria-label="Clear note"
        onMouseDown={(event) => event.preventDefault()}
        onClick={() => {
          setText('');
          setOpen(false);
          onUpdateNote(item.skuId, '');
        }}
        className="rounded p-1 text-gray-400"
      >
        <X size={12} aria-hidden="true" />
      </button>
    </div>
  );
}

export const CartItem = memo(function CartItem(props: CartItemProps) {
  const { item, locale, formatCurrency } = props;
  const t = (key: Parameters<typeof cartText>[0]) => cartText(key, locale);
  const [quantityText, setQuantityText] = useState(String(item.quantity));
  useEffect(() => setQuantityText(String(item.quantity)), [item.quantity]);

  if (item.adjustment) {
    const amount = item.lineTotal;
    return (
      <li className="flex items-start gap-2 rounded-xl border border-gray-100 p-3" data-testid="cart-line" data-sku-id={item.skuId}>
        <div className="min-w-0 flex-1">
          <p className="truncate text-sm font-medium">{item.adjustmentLabel || item.productName}</p>
          <p className="text-xs text-gray-500">({t('adjustment')})</p>
          <p className={`text-sm font-semibold ${amount >= 0 ? 'text-green-600' : 'text-red-600'}`}>
            {amount >= 0 ? '+' : '-'}
            {formatCurrency(Math.abs(amount))}
          </p>
        </div>
        <button type="button" aria-label={t('remove')} onClick={() => props.onRemove(item.skuId)} className="rounded p-1 text-gray-400 hover:text-red-600">
          <Trash2 size={16} aria-hidden="true" />
        </button>
      </li>
    );
  }

  const tier = item.activePrice !== item.price;
  const discounted = item.discount > 0;
  const struck = discounted ? item.activePrice : tier ? item.price : null;
  const belowCost = item.finalUnitPrice < (Number(item.cost) || 0);

  return (
    <li className="flex flex-col gap-1.5 rounded-xl border border-gray-100 p-3" data-testid="cart-line" data-sku-id={item.skuId}>
      <div className="flex items-start gap-2">
        <div className="min-w-0 flex-1">
          <p className="truncate text-sm font-medium">{item.productName}</p>
          {item.detailText && <p className="truncate text-xs text-gray-500">{item.detailText}</p>}
          <p className="text-sm">
            <span className="font-semibold text-purple-700" data-testid="line-unit-price">
              {formatCurrency(tier || discounted ? item.finalUnitPrice : item.price)}
            </span>
            {struck !== null && <span className="ml-2 text-xs text-gray-400 line-through">{formatCurrency(struck)}</span>}
          </p>
          <div className="mt-1 flex flex-wrap gap-1 text-[10px] font-semibold">
            {tier && <span className="rounded bg-blue-50 px-1.5 py-0.5 text-blue-700">{t('tierActive')}</span>}
            {discounted && (
              <span className="rounded bg-green-50 px-1.5 py-0.5 text-green-700">
                {item.discountType === 'percentage' ? `${item.discount}%` : formatCurrency(item.discount)}
              </span>
            )}
            {belowCost && <span className="rounded bg-red-50 px-1.5 py-0.5 text-red-700">{t('belowCost')}</span>}
          </div>
        </div>
        <button type="button" aria-label={t('remove')} onClick={() => props.onRemove(item.skuId)} className="rounded p-1 text-gray-400 hover:text-red-600">
          <Trash2 size={16} aria-hidden="true" />
        </button>
      </div>
      <div className="flex items-center gap-2">
        <button
          type="button"
          aria-label="-"
          disabled={item.quantity <= 1}
          onClick={() => props.onUpdateQuantity(item.skuId, -1)}
          className="rounded-lg border border-gray-200 p-1 disabled:opacity-40"
        >
          <Minus size={14} aria-hidden="true" />
        </button>
        <input
          inputMode="numeric"
          aria-label="Quantity"
          value={quantityText}
          onChange={(event) => setQuantityText(event.target.value)}
          onBlur={() => {
            const quantity = typedQuantity(quantityText);
            setQuantityText(String(quantity));
            if (quantity !== item.quantity) props.onSetQuantity(item.skuId, quantity);
          }}
          onKeyDown={(event) => {
            if (event.key === 'Enter') event.currentTarget.blur();
          }}
          className="w-12 rounded border border-gray-200 py-0.5 text-center text-sm"
        />
        <button type="button" aria-label="+" onClick={() => props.onUpdateQuantity(item.skuId, 1)} className="rounded-lg border border-gray-200 p-1">
          <Plus size={14} aria-hidden="true" />
        </button>
        <span className="ml-auto text-sm font-semibold">{formatCurrency(item.lineTotal)}</span>
      </div>
      <div className="flex items-center justify-between gap-2">
        <NoteEditor item={item} onUpdateNote={props.onUpdateNote} locale={locale} />
        {props.showDiscountButton && (
          <button type="button" onClick={() => props.onApplyDiscount(item.skuId)} className="text-xs font-medium text-purple-600">
            {discounted ? t('discount') : t('applyDiscount')}
          </button>
        )}
      </div>
    </li>
  );
});

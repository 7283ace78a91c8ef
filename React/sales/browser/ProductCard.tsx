// One product tile of the browser (grid) or one row (list).
import { memo } from 'react';
import { getInitials } from '../../core/format';
import { raiseToast } from '../../core/sale/saleContext';
import type { BrowserProduct } from './browserProducts';
import { browserText } from './browserTexts';
import { cardState, gridStockBadge, listStockText, priceText } from './productCardModel';
import { SmartImage } from './SmartImage';

export interface ProductCardProps {
  product: BrowserProduct;
  onAdd: (product: BrowserProduct) => void;
  layout: 'grid' | 'list';
  locale: string;
  formatCurrency: (amount: number) => string;
}

function Thumb({ product, className }: { product: BrowserProduct; className: string }) {
  if (product.image_url_1) return <SmartImage mediaId={product.image_url_1} alt={product.name} className={className} />;
  return (
    <div className={`flex items-center justify-center bg-purple-50 font-semibold text-purple-600 ${className}`} aria-hidden="true">
      {getInitials(product.name)}
    </div>
  );
}

export const ProductCard = memo(function ProductCard({ product, onAdd, layout, locale, formatCurrency }: ProductCardProps) {
  const state = cardState(product);
  const inactive = product.isActive === false;
  const onClick = () => {
    if (state.outOfStock) return;
    if (inactive) {
      raiseToast(`${product.name}${browserText('inactiveSuffix', locale)}`, 'warning');
      return;
    }
    onAdd(product);
  };
  const price = priceText(product, formatCurrency);
  const variants = product.skuCount > 1 ? `${product.skuCount} VAR` : null;

  if (layout === 'list') {
    return (
      <button
        type="button"
        onClick={onClick}
        aria-disabled={state.outOfStock}
        data-testid="product-card"
        data-product-id={product.id}
        className={`flex w-full items-center gap-3 rounded-xl border border-gray-100 bg-white p-2 text-left hover:border-purple-200 ${state.outOfStock ? 'opacity-50' : ''}`}
      >
        <Thumb product={product} className="h-12 w-12 shrink-0 rounded-lg text-sm" />
        <span className="min-w-0 flex-1">
          <span className="block truncate text-sm font-medium text-gray-900">{product.name}</span>
          <span className="block text-sm font-semibold text-purple-700">{price}</span>
        </span>
        <span className="shrink-0 text-right text-xs">
          <span className={`block font-semibold ${state.outOfStock ? 'text-red-600' : state.low ? 'text-orange-600' : 'text-gray-600'}`}>
            {listStockText(product, locale)}
          </span>
          {variants && <span className="block text-gray-500">{variants}</span>}
        </span>
      </button>
    );
  }

  return (
    <button
      type="button"
      onClick={onClick}
      aria-disabled={state.outOfStock}
      data-testid="product-card"
      data-product-id={product.id}
      className={`flex flex-col overflow-hidden rounded-2xl border border-gray-100 bg-white text-left hover:border-purple-200 ${state.outOfStock ? 'opacity-50' : ''}`}
    >
      <span className="relative block aspect-square w-full">
        <Thumb product={product} className="absolute inset-0 text-2xl" />
        <span
          className={`absolute left-2 top-2 rounded-full px-2 py-0.5 text-[10px] font-bold text-white ${
            state.outOfStock ? 'bg-red-600' : state.low ? 'bg-orange-500' : 'bg-gray-900/70'
          }`}
        >
          {gridStockBadge(product, locale)}
        </span>
        {inactive && <span className="absolute right-2 top-2 rounded-full bg-gray-700 px-2 py-0.5 text-[10px] font-bold text-white">OFF</span>}
        {variants && (
          <span className="absolute bottom-2 right-2 rounded-full bg-purple-600 px-2 py-0.5 text-[10px] font-bold text-white">{variants}</span>
        )}
      </span>
      <span className="block p-2">
        <span className="line-clamp-2 block text-sm font-medium text-gray-900">{product.name}</span>
        <span className="block text-sm font-semibold text-purple-700">{price}</span>
      </span>
    </button>
  );
});

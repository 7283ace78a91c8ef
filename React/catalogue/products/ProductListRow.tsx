// One inventory row: a table row on wide screens, a card on narrow ones.
import { Copy, Pencil, Star, Trash2 } from 'lucide-react';
import { StockBadge } from '../../core/catalogue/StockBadge';
import { getInitials } from '../../core/format';
import { translate } from '../../i18n/translate';
import { productText } from './formTexts';
import { useDisplayableImage } from './productImage';
import type { ProductRow } from './productRows';

export interface ProductRowActions {
  onToggleActive: (row: ProductRow) => void;
  onToggleFeature: (row: ProductRow) => void;
  onToggleOnline: (row: ProductRow) => void;
  onEdit: (row: ProductRow) => void;
  onDuplicate: (row: ProductRow) => void;
  onDelete: (row: ProductRow) => void;
}

export interface ProductListRowProps extends ProductRowActions {
  row: ProductRow;
  categoryName: string;
  price: string;
  onlineOrdersEnabled: boolean;
  compact: boolean;
  locale: string;
}

function Thumb({ row }: { row: ProductRow }) {
  const src = useDisplayableImage(row.image_url_1);
  if (src) return <img src={src} alt={row.name} className="h-10 w-10 shrink-0 rounded-lg object-cover" />;
  return <div className="flex h-10 w-10 shrink-0 items-center justify-center rounded-lg bg-purple-100 text-xs font-bold text-purple-700">{getInitials(row.name)}</div>;
}

// The table keeps its borders separate (for its rounded corners), so a row's line is its cells'.
const CELL = 'border-b border-gray-50 px-3 py-2';

const FLAG = 'rounded px-1.5 py-0.5 text-[10px] font-bold';

function Flags({ row, onlineOrdersEnabled, locale, actions }: { row: ProductRow; onlineOrdersEnabled: boolean; locale: string; actions: ProductRowActions }) {
  return (
    <div className="flex flex-wrap items-center gap-1">
      <button type="button" aria-label={`${translate('product', 'active', locale)} ${row.name}`} aria-pressed={row.isActive} onClick={() => actions.onToggleActive(row)} className={`${FLAG} ${row.isActive ? 'bg-green-100 text-green-700' : 'bg-gray-200 text-gray-600'}`}>
        {row.isActive ? 'ON' : 'OFF'}
      </button>
      <span title={translate('product', 'trackStock', locale)} className={`${FLAG} ${row.isUnlimited ? 'bg-gray-200 text-gray-600' : 'bg-blue-100 text-blue-700'}`}>
        {row.isUnlimited ? 'OFF' : 'ON'}
      </span>
      {onlineOrdersEnabled && (
        <button
          type="button"
          title={translate('inventory', row.onlineVisible ? 'onlineVisibleTitle' : 'onlineHiddenTitle', locale)}
          onClick={() => actions.onToggleOnline(row)}
          className={`${FLAG} ${row.onlineVisible ? 'bg-sky-100 text-sky-700' : 'bg-gray-200 text-gray-600'}`}
        >
          {row.onlineVisible ? 'WEB' : 'LOCAL'}
        </button>
      )}
      <span className="text-[10px] text-gray-400">ID: {row.id.slice(-8)}</span>
      {Boolean(row.hasVariants) && <span className={`${FLAG} bg-purple-100 text-purple-700`}>VAR</span>}
    </div>
  );
}

function Buttons({ row, locale, actions }: { row: ProductRow; locale: string; actions: ProductRowActions }) {
  const b = 'rounded-lg p-1.5 text-gray-500 hover:bg-gray-100';
  return (
    <div className="flex items-center gap-1">
      <button type="button" title={productText('featureProduct', locale)} aria-label={`${productText('featureProduct', locale)} ${row.name}`} aria-pressed={row.isFeature} onClick={() => actions.onToggleFeature(row)} className={b}>
        <Star size={16} className={row.isFeature ? 'fill-amber-400 text-amber-400' : ''} aria-hidden="true" />
      </button>
      <button type="button" title={translate('product', 'edit', locale)} aria-label={`${translate('product', 'edit', locale)} ${row.name}`} onClick={() => actions.onEdit(row)} className={b}>
        <Pencil size={16} aria-hidden="true" />
      </button>
      <button type="button" title={translate('inventory', 'duplicateProduct', locale)} aria-label={`${translate('inventory', 'duplicateProduct', locale)} ${row.name}`} onClick={() => actions.onDuplicate(row)} className={b}>
        <Copy size={16} aria-hidden="true" />
      </button>
      <button type="button" title={translate('common', 'delete', locale)} aria-label={`${translate('common', 'delete', locale)} ${row.name}`} onClick={() => actions.onDelete(row)} className={`${b} hover:text-red-600`}>
        <Trash2 size={16} aria-hidden="true" />
      </button>
    </div>
  );
}

export function ProductListRow({ row, categoryName, price, onlineOrdersEnabled, compact, locale, ...actions }: ProductListRowProps) {
  if (compact) {
    return (
      <div data-testid="product-row" className="space-y-2 rounded-2xl border border-gray-100 bg-white p-3">
        <div className="flex items-center gap-3">
          <Thumb row={row} />
          <div className="min-w-0 flex-1">
            <p className="truncate text-sm font-semibold text-gray-900">{row.name}</p>
            <Flags row={row} onlineOrdersEnabled={onlineOrdersEnabled} locale={locale} actions={actions} />
          </div>
          <StockBadge stock={row.stock} unlimited={row.isUnlimited} />
        </div>
        <div className="flex items-center justify-between text-xs text-gray-600">
          <span>{price}</span>
          <span>{categoryName}</span>
          <Buttons row={row} locale={locale} actions={actions} />
        </div>
      </div>
    );
  }
  return (
    <tr data-testid="product-row">
      <td className={CELL}>
        <div className="flex items-center gap-3">
          <Thumb row={row} />
          <div className="min-w-0">
            <p className="truncate text-sm font-semibold text-gray-900">{row.name}</p>
            <Flags row={row} onlineOrdersEnabled={onlineOrdersEnabled} locale={locale} actions={actions} />
          </div>
        </div>
      </td>
      <td className={`${CELL} text-sm`}>{price}</td>
      <td className={CELL}>
        <StockBadge stock={row.stock} unlimited={row.isUnlimited} />
      </td>
      <td className={`${CELL} text-sm text-gray-600`}>{categoryName}</td>
      <td className={CELL}>
        <Buttons row={row} locale={locale} actions={actions} />
      </td>
    </tr>
  );
}

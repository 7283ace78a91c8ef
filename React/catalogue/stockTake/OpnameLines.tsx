// The running session's lines: one per matching item, as cards on narrow screens and as a table on
// wide ones. Only the lines near the view are drawn, and a line draws again only when its item
// changes, so a count typed in a session of 20,000 items redraws that one line.
import { memo } from 'react';
import { translate } from '../../i18n/translate';
import type { StockOpnameItem } from '../../storage/types';
import { differenceOf, isCounted, readCountText } from './stockTakeModel';
import { stockTakeText } from './stockTakeTexts';
import { LineSpacer } from '../../core/chrome/LineSpacer';
import { useWindowedLines } from '../../core/chrome/windowedLines';

export type CountHandler = (skuId: string, count: number | null) => void;

interface LineProps {
  item: StockOpnameItem;
  onCount: CountHandler;
  locale: string;
}

function Difference({ item, locale }: { item: StockOpnameItem; locale: string }) {
  if (!isCounted(item)) return <span className="text-xs text-gray-400">{translate('stockOpname', 'notCounted', locale)}</span>;
  const diff = differenceOf(item);
  const colour = diff > 0 ? 'text-green-600' : diff < 0 ? 'text-red-600' : 'text-gray-500';
  return <span className={`text-sm font-semibold ${colour}`}>{diff > 0 ? `+${diff}` : diff}</span>;
}

function CountInput({ item, onCount, locale }: LineProps) {
  return (
    <input
      type="number"
      min={0}
      placeholder="-"
      aria-label={`${stockTakeText('countOf', locale)} ${item.productName} ${item.variantLabel}`.trim()}
      className="w-24 rounded-lg border border-gray-200 px-2 py-1"
      value={item.actualStock ?? ''}
      onChange={(event) => {
        const value = readCountText(event.target.value);
        if (value !== undefined) onCount(item.skuId, value);
      }}
    />
  );
}

function ActiveBadge({ item, locale }: { item: StockOpnameItem; locale: string }) {
  return (
    <span className={`rounded px-1.5 text-[10px] ${item.isActive ? 'bg-green-100 text-green-700' : 'bg-gray-200 text-gray-600'}`}>
      {stockTakeText(item.isActive ? 'active' : 'inactive', locale)}
    </span>
  );
}

// Every line keeps one height (long names are cut), so the lines out of view take their place exactly.
function ItemNames({ item, locale }: { item: StockOpnameItem; locale: string }) {
  return (
    <>
      <p className="truncate font-medium text-gray-900">
        {item.productName} <ActiveBadge item={item} locale={locale} />
      </p>
      <p className="h-4 truncate text-xs text-gray-500">
        {item.variantLabel} {item.barcode}
      </p>
    </>
  );
}

const CardLine = memo(function CardLine({ item, onCount, locale, lineRef }: LineProps & { lineRef?: (node: HTMLElement | null) => void }) {
  return (
    <div ref={lineRef} className="pb-2">
      <div data-testid="opname-item" className="space-y-2 rounded-2xl bg-white p-3 shadow-sm">
        <ItemNames item={item} locale={locale} />
        <div className="flex items-center justify-between gap-2 text-sm">
          <span>
            {translate('stockOpname', 'systemStock', locale)}: {item.systemStock}
          </span>
          <CountInput item={item} onCount={onCount} locale={locale} />
          <Difference item={item} locale={locale} />
        </div>
      </div>
    </div>
  );
});

const TableLine = memo(function TableLine({ item, onCount, locale, lineRef }: LineProps & { lineRef?: (node: HTMLElement | null) => void }) {
  return (
    <tr ref={lineRef} data-testid="opname-item" className="border-t border-gray-50">
      <td className="px-3 py-2">
        <ItemNames item={item} locale={locale} />
      </td>
      <td className="px-3 py-2">{item.systemStock}</td>
      <td className="px-3 py-2">
        <CountInput item={item} onCount={onCount} locale={locale} />
      </td>
      <td className="px-3 py-2">
        <Difference item={item} locale={locale} />
      </td>
    </tr>
  );
});

export interface OpnameLinesProps {
  items: readonly StockOpnameItem[];
  onCount: CountHandler;
  compact: boolean;
  locale: string;
}

export function OpnameLines({ items, onCount, compact, locale }: OpnameLinesProps) {
  const lines = useWindowedLines(items.length);
  const drawn = items.slice(lines.start, lines.end);
  const t = (key: string) => translate('stockOpname', key, locale);
  if (compact) {
    return (
      <div ref={lines.listRef} data-testid="opname-lines" style={{ paddingTop: lines.before, paddingBottom: lines.after }}>
        {drawn.map((item, index) => (
          <CardLine key={item.skuId} item={item} onCount={onCount} locale={locale} lineRef={index === 0 ? lines.lineRef : undefined} />
        ))}
      </div>
    );
  }
  return (
    <table data-testid="opname-lines" className="w-full table-fixed rounded-2xl bg-white text-left text-sm">
      <thead className="text-xs text-gray-500">
        <tr>
          <th className="px-3 py-2">{t('productAndVariant')}</th>
          <th className="w-32 px-3 py-2">{t('systemStock')}</th>
          <th className="w-36 px-3 py-2">{t('actualStock')}</th>
          <th className="w-36 px-3 py-2">{t('difference')}</th>
        </tr>
      </thead>
      <tbody ref={lines.listRef}>
        {lines.before > 0 && <LineSpacer height={lines.before} columns={4} />}
        {drawn.map((item, index) => (
          <TableLine key={item.skuId} item={item} onCount={onCount} locale={locale} lineRef={index === 0 ? lines.lineRef : undefined} />
        ))}
        {lines.after > 0 && <LineSpacer height={lines.after} columns={4} />}
      </tbody>
    </table>
  );
}

// The stock ledger: every movement, newest first, filtered by type; cards on narrow screens and a
// table on wide ones, drawing only the movements near the view.
import { memo, useState } from 'react';
import { useIsMobile } from '../../core/chrome/useMediaQuery';
import { translate } from '../../i18n/translate';
import { TRANSLATIONS } from '../../i18n/translations';
import type { InventoryMovement } from '../../storage/types';
import { sessionDate } from './HistoryTab';
import { movementTypeKey } from './stockTakeModel';
import { stockTakeText } from './stockTakeTexts';
import { LineSpacer } from '../../core/chrome/LineSpacer';
import { useWindowedLines } from '../../core/chrome/windowedLines';

export const MOVEMENT_TYPES = ['sale', 'refund', 'stock_opname', 'manual', 'purchase'] as const;

export function movementLabel(type: string, locale: string): string {
  const key = movementTypeKey(type);
  const known = TRANSLATIONS.stockOpname?.[key] !== undefined;
  return known ? translate('stockOpname', key, locale) : type;
}

const changeText = (qtyChange: number) => (qtyChange > 0 ? `+${qtyChange}` : String(qtyChange));
const changeColour = (qtyChange: number) => (qtyChange > 0 ? 'text-green-600' : qtyChange < 0 ? 'text-red-600' : '');

interface MovementLineProps {
  movement: InventoryMovement;
  locale: string;
  lineRef?: (node: HTMLElement | null) => void;
}

const MovementCard = memo(function MovementCard({ movement, locale, lineRef }: MovementLineProps) {
  return (
    <div ref={lineRef} className="pb-2">
      <div data-testid="movement-card" className="rounded-2xl bg-white p-3 shadow-sm">
        <div className="flex items-center justify-between gap-2">
          <p className="min-w-0 truncate font-medium text-gray-900">
            {movement.productName} <span className="text-xs text-gray-500">{movement.variantLabel}</span>
          </p>
          <span className={`shrink-0 text-sm font-semibold ${changeColour(movement.qtyChange)}`}>{changeText(movement.qtyChange)}</span>
        </div>
        <p className="truncate text-xs text-gray-500">
          {movementLabel(movement.type, locale)} • {sessionDate(movement.createdAt, locale)} • {movement.createdBy || '-'}
        </p>
      </div>
    </div>
  );
});

const MovementRow = memo(function MovementRow({ movement, locale, lineRef }: MovementLineProps) {
  return (
    <tr ref={lineRef} data-testid="movement-row" className="border-t border-gray-50">
      <td className="truncate px-3 py-2 text-xs text-gray-500">{sessionDate(movement.createdAt, locale)}</td>
      <td className="truncate px-3 py-2">
        {movement.productName} <span className="text-xs text-gray-500">{movement.variantLabel}</span>
      </td>
      <td className="truncate px-3 py-2">{movementLabel(movement.type, locale)}</td>
      <td className={`px-3 py-2 font-semibold ${changeColour(movement.qtyChange)}`}>{changeText(movement.qtyChange)}</td>
      <td className="truncate px-3 py-2 text-xs">{movement.createdBy || '-'}</td>
    </tr>
  );
});

function LedgerLines({ movements, locale }: { movements: readonly InventoryMovement[]; locale: string }) {
  const compact = useIsMobile();
  const lines = useWindowedLines(movements.length);
  const drawn = movements.slice(lines.start, lines.end);
  const t = (key: string) => translate('stockOpname', key, locale);
  if (compact) {
    return (
      <div ref={lines.listRef} data-testid="movement-cards" style={{ paddingTop: lines.before, paddingBottom: lines.after }}>
        {drawn.map((movement, index) => (
          <MovementCard key={movement.id} movement={movement} locale={locale} lineRef={index === 0 ? lines.lineRef : undefined} />
        ))}
      </div>
    );
  }
  return (
    <table className="w-full table-fixed rounded-2xl bg-white text-left text-sm">
      <thead className="text-xs text-gray-500">
        <tr>
          <th className="w-44 px-3 py-2">{t('date')}</th>
          <th className="px-3 py-2">{t('productAndVariant')}</th>
          <th className="w-32 px-3 py-2">{t('type')}</th>
          <th className="w-24 px-3 py-2">{t('qtyChange')}</th>
          <th className="w-32 px-3 py-2">{t('by')}</th>
        </tr>
      </thead>
      <tbody ref={lines.listRef}>
        {lines.before > 0 && <LineSpacer height={lines.before} columns={5} />}
        {drawn.map((movement, index) => (
          <MovementRow key={movement.id} movement={movement} locale={locale} lineRef={index === 0 ? lines.lineRef : undefined} />
        ))}
        {lines.after > 0 && <LineSpacer height={lines.after} columns={5} />}
      </tbody>
    </table>
  );
}


export function LedgerTab({ movements, locale }: { movements: readonly InventoryMovement[]; locale: string }) {
  const t = (key: string) => translate('stockOpname', key, locale);
  const [type, setType] = useState<string>('all');
  const shown = type === 'all' ? movements : movements.filter((movement) => movement.type === type);
  const chip = (value: string, label: string) => (
    <button key={value} type="button" aria-pressed={type === value} onClick={() => setType(value)} className={`rounded-full px-3 py-1 text-xs font-medium ${type === value ? 'bg-purple-600 text-white' : 'bg-gray-100 text-gray-600'}`}>
      {label}
    </button>
  );
  return (
    <div className="space-y-3">
      <div className="flex flex-wrap gap-2">
        {chip('all', stockTakeText('allHistory', locale))}
        {MOVEMENT_TYPES.map((value) => chip(value, movementLabel(value, locale)))}
      </div>
      {shown.length === 0 ? (
        <div className="py-16 text-center">
          <p className="text-base font-semibold text-gray-800">{t('noMovements')}</p>
          <p className="text-sm text-gray-500">{t('noMovementsDesc')}</p>
        </div>
      ) : (
        <LedgerLines movements={shown} locale={locale} />
      )}
    </div>
  );
}

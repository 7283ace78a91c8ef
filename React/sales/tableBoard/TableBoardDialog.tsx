// The table board: the dining areas as grids of tables with their open bills.
import { Check, X } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import type { POSState } from '../../core/state/stateTypes';
import { getDiningGridRows } from '../../core/dining/diningLayout';
import { getDeliveryFee } from '../../base/deliveryFee';
import { getEffectiveOrderType } from '../../core/sale/cart/orderType';
import {
  activeDraftOf,
  billTotal,
  buildTableBoard,
  currentTableOf,
  diningAreasWithTables,
  formatElapsedTime,
  queueLabel,
  shownAreaId,
  tableKey,
  tileStatus,
} from './boardModel';
import { boardText } from './boardTexts';
import { releaseTable, selectTable, type TableBoardContext } from './tableBoardActions';

const TYPE_LABEL = { take_away: 'Take Away', dine_in: 'Dine-in', delivery: 'Delivery' } as const;

export interface TableBoardDialogProps {
  onClose: () => void;
  onOpenBills: () => void;
}

export function TableBoardDialog({ onClose, onOpenBills }: TableBoardDialogProps) {
  const pos = usePOS();
  const { state, locale, formatCurrency } = pos;
  const t = (key: Parameters<typeof boardText>[0]) => boardText(key, locale);
  const stateRef = useRef<POSState>(state);
  stateRef.current = state;

  const effective = getEffectiveOrderType(state);
  const now = Date.now();
  const areas = useMemo(() => diningAreasWithTables(state.shopSettings.diningConfig, locale), [state.shopSettings.diningConfig, locale]);
  const board = buildTableBoard(state, effective, locale, now);
  const byKey = new Map(board.map((entry) => [tableKey(entry.tableNumber), entry]));
  const currentTable = currentTableOf(state);
  const allTables = areas.flatMap((area) => area.tables);
  const selectedTable = allTables.find((table) => table.name === state.tableNumber) ?? null;
  const activeEntry = board.find((entry) => entry.isActive) ?? null;

  const [chosenArea, setChosenArea] = useState<string | null>(null);
  const shown = shownAreaId(areas, chosenArea, selectedTable?.areaId ?? null);
  const area = areas.find((candidate) => candidate.id === shown) ?? null;

  // The board belongs to dine-in orders only.
  useEffect(() => {
    if (effective !== 'dine_in') onClose();
  }, [effective, onClose]);

  const context: TableBoardContext = {
    getState: () => stateRef.current,
    restoreDraft: pos.restoreDraft,
    updateDraft: pos.updateDraft,
    startOpenBill: pos.startOpenBill,
    setOrderType: pos.setOrderType,
    setTableNumber: pos.setTableNumber,
    close: onClose,
  };
  const run = (work: Promise<void>) => void work.catch((error: unknown) => console.warn('[TableBoard] Action failed:', error));

  const loaded = activeDraftOf(state);
  const items = state.cart.length > 0 ? state.cart : loaded?.items ?? [];
  const itemCount = items.reduce((sum, line) => sum + (Number(line.quantity) || 0), 0);
  const queue = state.queueNumber ?? loaded?.queueNumber ?? null;
  const currentTotal = billTotal({
    items,
    deliveryFee: getDeliveryFee({ onlineOrderContext: state.onlineOrderContext }),
    manualDiscount: state.manualDiscount,
    manualDiscountType: state.manualDiscountType,
  });
  const rows = area ? getDiningGridRows(area.tables) : 0;

  return (
    <div className="fixed inset-0 z-[190] flex items-stretch justify-center bg-black/50 p-2 sm:p-6" onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={t('title')}
        className="flex w-full max-w-6xl flex-col overflow-hidden rounded-[1.5rem] bg-white"
        onClick={(event) => event.stopPropagation()}
        data-testid="table-board"
      >
        <div className="flex items-start justify-between gap-3 border-b border-gray-100 p-4">
          <div>
            <p className="text-xs font-semibold tracking-wide text-purple-600">{t('small')}</p>
            <h2 className="text-xl font-semibold">{t('title')}</h2>
            <p className="text-sm text-gray-500">{t('intro')}</p>
          </div>
          <button type="button" aria-label={translate('common', 'close', locale)} onClick={onClose} className="rounded-lg p-2 text-gray-500 hover:bg-gray-100">
            <X size={20} aria-hidden="true" />
          </button>
        </div>
        <div className="flex min-h-0 flex-1 flex-col gap-4 overflow-y-auto p-4 lg:flex-row">
          <div className="flex min-w-0 flex-1 flex-col gap-3">
            <div className="flex flex-wrap items-center gap-3 text-xs">
              <span className="flex items-center gap-1"><span className="h-3 w-3 rounded bg-orange-400" />{t('occupied')}</span>
              <span className="flex items-center gap-1"><span className="h-3 w-3 rounded border border-gray-300 bg-white" />{t('available')}</span>
              <span className="flex items-center gap-1"><span className="h-3 w-3 rounded bg-purple-600" />{t('current')}</span>
              <button type="button" onClick={onOpenBills} className="ml-auto font-semibold text-purple-600">{t('allOpenBills')}</button>
            </div>
            {areas.length > 1 && (
              <div className="flex flex-wrap gap-2">
                {areas.map((candidate) => (
                  <button
                    key={candidate.id}
                    type="button"
                    aria-pressed={candidate.id === shown}
                    onClick={() => setChosenArea(candidate.id)}
                    className={`rounded-full px-3 py-1 text-sm ${candidate.id === shown ? 'bg-purple-600 text-white' : 'border border-gray-200'}`}
                  >
                    {candidate.name}
                  </button>
                ))}
              </div>
            )}
            <button
              type="button"
              onClick={() => run(releaseTable(context))}
              aria-pressed={!selectedTable && !currentTable}
              className={`rounded-xl border p-3 text-left ${!selectedTable && !currentTable ? 'border-purple-500 bg-purple-50' : 'border-gray-200'}`}
            >
              <span className="block text-sm font-semibold">{t('noTable')}</span>
              <span className="block text-xs text-gray-500">{t('noTableDesc')}</span>
            </button>
            {area ? (
              <div>
                <p className="mb-2 text-sm font-semibold">
                  {area.name} <span className="font-normal text-gray-500">{area.tables.length} {t('tables')}</span>
                </p>
                <div className="relative grid gap-2" style={{ gridTemplateColumns: `repeat(${area.gridColumns}, minmax(0, 1fr))`, gridTemplateRows: `repeat(${rows}, minmax(7rem, auto))` }}>
                  {Array.from({ length: rows * area.gridColumns }, (_, index) => (
                    <div
                      key={`cell-${index}`}
                      className="rounded-xl border border-dashed border-gray-100"
                      style={{ gridColumn: (index % area.gridColumns) + 1, gridRow: Math.floor(index / area.gridColumns) + 1 }}
                    />
                  ))}
                  {area.tables.map((table) => {
                    const entry = byKey.get(tableKey(table.name));
                    const status = tileStatus(entry);
                    const checked = table.id === selectedTable?.id || (currentTable !== null && table.name === currentTable);
                    return (
                      <button
                        key={table.id}
                        type="button"
                        onClick={() => run(selectTable(context, table.name))}
                        data-testid="board-table"
                        data-table-name={table.name}
                        data-status={status}
                        style={{ gridColumn: `${table.col} / span ${table.colSpan}`, gridRow: `${table.row} / span ${table.rowSpan}` }}
                        className={`relative flex flex-col rounded-xl border p-2 text-left text-xs ${
                          status === 'current' ? 'border-purple-600 bg-purple-600 text-white' : status === 'occupied' ? 'border-orange-300 bg-orange-50' : 'border-gray-200 bg-white'
                        }`}
                      >
                        {checked && <Check size={14} className="absolute right-2 top-2" aria-hidden="true" />}
                        <span className="opacity-70">{t('table')}</span>
                        <span className="text-base font-semibold">{table.name}</span>
                        <span className="opacity-70">{table.capacity} {t('seats')}</span>
                        <span className="font-semibold">{status === 'current' ? t('current') : status === 'occupied' ? t('occupied') : t('available')}</span>
                        <span className="opacity-80">
                          {entry ? (entry.itemCount > 0 ? `${entry.itemCount}${t('items')} • ${formatCurrency(entry.totalAmount)}` : t('noItems')) : t('ready')}
                        </span>
                        {entry && <span className="opacity-80">{t('elapsed')} • {formatElapsedTime(entry.startedAt, locale, now)}</span>}
                      </button>
                    );
                  })}
                </div>
              </div>
            ) : (
              <div className="py-10 text-center">
                <p className="font-semibold">{t('noTables')}</p>
                <p className="text-sm text-gray-500">{t('noTablesDesc')}</p>
              </div>
            )}
          </div>
          <aside className="flex w-full shrink-0 flex-col gap-2 rounded-2xl bg-gray-50 p-4 text-sm lg:w-72" data-testid="board-current-bill">
            <p className="text-xs font-semibold text-purple-600">{t('currentBill')}</p>
            <p className="text-lg font-semibold">{currentTable ?? t('noTableSelected')}</p>
            {selectedTable && <p className="text-gray-500">{areas.find((candidate) => candidate.id === selectedTable.areaId)?.name}</p>}
            {effective && <p className="flex justify-between"><span>{t('type')}</span><span>{TYPE_LABEL[effective]}</span></p>}
            <p className="flex justify-between"><span>{t('status')}</span><span>{currentTable ? t('activeOnTable') : t('waiting')}</span></p>
            <p className="flex justify-between"><span>{t('itemsLabel')}</span><span>{itemCount}</span></p>
            {queue !== null && <p className="flex justify-between"><span>{t('queue')}</span><span>{queueLabel(queue)}</span></p>}
            <p className="flex justify-between font-semibold"><span>{t('total')}</span><span>{formatCurrency(currentTotal)}</span></p>
            {activeEntry && <p className="flex justify-between"><span>{t('elapsed')}</span><span>{formatElapsedTime(activeEntry.startedAt, locale, now)}</span></p>}
            {currentTable && (
              <button type="button" onClick={onClose} className="mt-2 rounded-xl bg-purple-600 px-4 py-2 font-semibold text-white">{t('resume')}</button>
            )}
            <button type="button" onClick={onOpenBills} className="rounded-xl border border-gray-200 px-4 py-2">{t('allOpenBills')}</button>
          </aside>
        </div>
      </div>
    </div>
  );
}

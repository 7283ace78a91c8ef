// Sales in the sections: the recent rows of the overview and the full list of the panel.
import { memo } from 'react';
import { formatDateTime } from '../../core/format';
import { translate } from '../../i18n/translate';
import type { OrderSource, Transaction } from '../../storage/types';
import { queueText } from '../invoice/invoiceModel';
import { formatOrderNumber, getOrderTypeLabel, isVoidedTransaction, normalizeOrderType, resolveTransactionSource } from '../screen/statsLink';
import { EmptyRow } from './SectionCard';
import { WindowedList } from './WindowedRows';

export const ORDER_TYPE_CHIP: Record<string, string> = {
  dine_in: 'bg-green-50 text-green-700',
  delivery: 'bg-blue-50 text-blue-700',
  take_away: 'bg-amber-50 text-amber-700',
};

const CHIP = 'rounded-full px-2 py-0.5 text-[10px] font-semibold';
const hasQueue = (sale: Transaction) => sale.queueNumber !== undefined && sale.queueNumber !== null && String(sale.queueNumber) !== '';

export function OrderTypeChip({ sale, locale }: { sale: Transaction; locale: string }) {
  const type = normalizeOrderType(sale.orderType);
  if (!type) return null;
  return <span className={`${CHIP} ${ORDER_TYPE_CHIP[type]}`}>{getOrderTypeLabel(type, locale)}</span>;
}

export interface SaleListProps {
  sales: readonly Transaction[];
  sources: readonly OrderSource[];
  locale: string;
  money: (n: number) => string;
  onOpen: (sale: Transaction) => void;
}

export function RecentTransactions({ sales, sources, locale, money, onOpen }: SaleListProps) {
  if (sales.length === 0) return <EmptyRow text={translate('report', 'noTransactions', locale)} />;
  return (
    <ul className="divide-y divide-gray-50" data-testid="recent-rows">
      {sales.map((sale) => {
        const voided = isVoidedTransaction(sale);
        const source = resolveTransactionSource(sale, sources);
        return (
          <li key={sale.id} className="flex justify-between gap-3 py-2.5">
            <div className="min-w-0 space-y-1">
              <button type="button" className="text-left text-sm font-semibold text-purple-700" onClick={() => onOpen(sale)}>
                {`${formatOrderNumber(sale.orderNumber, sale.id)}${voided ? ' (VOIDED)' : ''}`}
              </button>
              <p className="text-xs text-gray-500">{formatDateTime(sale.timestamp)}</p>
              <div className="flex flex-wrap gap-1">
                <OrderTypeChip sale={sale} locale={locale} />
                {source && <span className={`${CHIP} bg-purple-50 text-purple-700`}>{`${source.icon || '🏷️'} ${source.name}`}</span>}
                {hasQueue(sale) && <span className={`${CHIP} bg-gray-100 text-gray-700`}>{`#${queueText(sale.queueNumber!)}`}</span>}
                {sale.tableNumber && <span className={`${CHIP} bg-gray-100 text-gray-700`}>{sale.tableNumber}</span>}
              </div>
              {voided && sale.voidReason && <p className="text-xs text-red-600">{`Reason: ${sale.voidReason}`}</p>}
            </div>
            <div className="shrink-0 text-right">
              <p className="text-sm font-semibold tabular-nums">{money(sale.total)}</p>
              <p className="text-[11px] text-gray-500">{sale.paymentMethod}</p>
            </div>
          </li>
        );
      })}
    </ul>
  );
}

interface PanelLineProps {
  sale: Transaction;
  locale: string;
  money: (n: number) => string;
  onOpen: (sale: Transaction) => void;
  lineRef?: (node: HTMLElement | null) => void;
}

// Every line draws at one height: the order-type line keeps its height without a chip, the
// queue and table line is there (empty) without either, and long texts are cut.
const PanelLine = memo(function PanelLine({ sale, locale, money, onOpen, lineRef }: PanelLineProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  const queue = hasQueue(sale) ? `${t('dining', 'queueNumber')} #${queueText(sale.queueNumber!)}` : '';
  const table = sale.tableNumber ? `${t('dining', 'tableNumber')}: ${sale.tableNumber}` : '';
  return (
    <li ref={lineRef} className="flex justify-between gap-3 border-b border-gray-50 py-2.5">
      <div className="min-w-0 space-y-1">
        <p className="truncate text-sm">
          <button type="button" className="font-semibold text-purple-700" onClick={() => onOpen(sale)}>
            {formatOrderNumber(sale.orderNumber, sale.id)}
          </button>
          {isVoidedTransaction(sale) && <span className="ml-2 text-xs font-semibold text-red-600">{t('history', 'voided')}</span>}
        </p>
        <p className="truncate text-xs text-gray-500">{formatDateTime(sale.timestamp)}</p>
        <div className="flex h-5 items-center gap-1 overflow-hidden whitespace-nowrap text-xs text-gray-500">
          <OrderTypeChip sale={sale} locale={locale} />
          <span>{`${Array.isArray(sale.items) ? sale.items.length : 0} ${t('report', 'items')}`}</span>
        </div>
        <p className="h-4 truncate text-xs text-gray-500">{[queue, table].filter(Boolean).join(' • ')}</p>
      </div>
      <div className="shrink-0 text-right">
        <p className="whitespace-nowrap text-sm font-semibold tabular-nums">{money(sale.total)}</p>
        <p className="truncate text-[11px] text-gray-500">{sale.paymentMethod}</p>
      </div>
    </li>
  );
});

/** Every filtered sale, drawing those near the view. */
export function TransactionPanelList({ sales, locale, money, onOpen }: Omit<SaleListProps, 'sources'>) {
  if (sales.length === 0) return <EmptyRow text={translate('report', 'noTransactions', locale)} />;
  return (
    <WindowedList
      rows={sales}
      testId="transaction-panel-rows"
      drawRow={(sale, _index, lineRef) => <PanelLine key={sale.id} sale={sale} locale={locale} money={money} onOpen={onOpen} lineRef={lineRef} />}
    />
  );
}

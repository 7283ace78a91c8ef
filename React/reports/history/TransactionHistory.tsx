// The "history" view: the shop's sales with a search, period chips and six filters, ten a page,
// each card opening its invoice, taking a note, dispatching a courier or being voided.
import { History } from 'lucide-react';
import { useMemo, useState } from 'react';
import { MAPS_SEARCH_BASE } from '../../base/config';
import { effectivePermissions, isAdmin } from '../../core/appShell/permissions';
import { PageHeader } from '../../core/chrome/PageHeader';
import { PAGE_CONTAINER_CLASS, SEARCH_INPUT_CLASS } from '../../core/chrome/classLists';
import { useMediaQuery } from '../../core/chrome/useMediaQuery';
import type { CourierDispatch } from '../../core/couriers/CourierChooser';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import { openExternalUrl } from '../../printing/nativeBridge';
import type { Transaction, User } from '../../storage/types';
import { HistoryCard } from './HistoryCard';
import { NoteDialog, VoidDialog } from './HistoryDialogs';
import { HistoryFilterBar, PeriodChips } from './HistoryFilterBar';
import {
  INITIAL_HISTORY_FILTERS, cashierList, filterHistory, historyPage, historySourceResolver, historySources, paymentOptions, type HistoryFilters,
} from './historyFilters';

/** Admins and staff with the refund or delete right; a shop without users checks nothing. */
function canVoidSales(user: User | null): boolean {
  if (!user) return true;
  if (isAdmin(user)) return true;
  const rights = effectivePermissions(user);
  return rights.showRefundButton === true || rights.showDeleteButton === true;
}

function openMap(lat: number, lng: number) {
  const url = `${MAPS_SEARCH_BASE}/?api=1&query=${encodeURIComponent(`${lat},${lng}`)}`;
  if (!openExternalUrl(url)) window.open(url, '_blank', 'noopener,noreferrer');
}

export function TransactionHistory() {
  const { state, formatCurrency, setView, selectTransaction, voidTransaction, updateTransaction, patchTransaction } = usePOS();
  const locale = state.shopSettings.locale || 'id';
  const wide = useMediaQuery('(min-width: 768px)');
  const [filters, setFilters] = useState<HistoryFilters>(INITIAL_HISTORY_FILTERS);
  const [page, setPage] = useState(1);
  const [expanded, setExpanded] = useState<string | null>(null);
  const [voiding, setVoiding] = useState<Transaction | null>(null);
  const [noting, setNoting] = useState<Transaction | null>(null);

  const { shopSettings, transactions, users, customers, currentUser } = state;
  const sources = useMemo(() => historySources(shopSettings), [shopSettings]);
  const resolveSource = useMemo(() => historySourceResolver(sources), [sources]);
  const payments = useMemo(() => paymentOptions(shopSettings), [shopSettings]);
  const cashiers = useMemo(() => cashierList(transactions, users), [transactions, users]);
  const filtered = useMemo(() => filterHistory(transactions, filters, { resolveSource, payments }), [transactions, filters, resolveSource, payments]);
  const customersById = useMemo(() => new Map(customers.map((customer) => [customer.id, customer])), [customers]);
  const shown = historyPage(filtered, page);

  const change = (patch: Partial<HistoryFilters>) => {
    setFilters((current) => ({ ...current, ...patch }));
    setPage(1);
  };
  const t = (section: string, key: string) => translate(section, key, locale);
  const dispatchCourier = (sale: Transaction) => (dispatch: CourierDispatch) =>
    void patchTransaction(sale.id, {
      deliveryDispatchMethod: dispatch.method,
      deliveryDriverName: dispatch.driverName,
      deliveryDriverPhone: dispatch.driverPhone,
      deliveryDispatchedAt: dispatch.dispatchedAt,
      deliveryDispatchBy: currentUser?.name,
    });

  return (
    <div className={`${PAGE_CONTAINER_CLASS} ${wide ? 'flex gap-6' : ''}`}>
      {wide ? (
        <aside className="w-44 shrink-0">
          <PeriodChips period={filters.period} locale={locale} vertical onChange={(period) => change({ period })} />
        </aside>
      ) : (
        <div className="sticky top-0 z-10 -mx-6 mb-3 overflow-x-auto bg-white px-6 py-2">
          <PeriodChips period={filters.period} locale={locale} onChange={(period) => change({ period })} />
        </div>
      )}
      <div className="min-w-0 flex-1 space-y-4">
        <PageHeader
          icon={<History size={20} aria-hidden="true" />}
          title={t('history', 'transactionHistory')}
          subtitle={`${filtered.length} ${t('history', 'totalTransactions')}`}
        />
        <input
          type="search"
          className={SEARCH_INPUT_CLASS}
          placeholder={t('history', 'search')}
          value={filters.search}
          onChange={(event) => change({ search: event.target.value })}
        />
        <HistoryFilterBar filters={filters} locale={locale} sources={sources} payments={payments} cashiers={cashiers} onChange={change} />
        {filtered.length === 0 ? (
          <div className="flex flex-col items-center gap-2 py-16 text-gray-400">
            <History size={40} aria-hidden="true" />
            <p>{t('history', 'noHistory')}</p>
          </div>
        ) : (
          <div className="space-y-3">
            {shown.items.map((sale) => (
              <HistoryCard
                key={sale.id}
                sale={sale}
                source={resolveSource(sale)}
                customer={sale.customerId ? customersById.get(sale.customerId) : undefined}
                locale={locale}
                money={formatCurrency}
                expanded={expanded === sale.id}
                canVoid={canVoidSales(currentUser)}
                onToggle={() => setExpanded((current) => (current === sale.id ? null : sale.id))}
                onOpenInvoice={() => {
                  selectTransaction(sale);
                  setView('invoice');
                }}
                onNote={() => setNoting(sale)}
                onVoid={() => setVoiding(sale)}
                onDispatch={dispatchCourier(sale)}
                patchSale={(target, patch) => patchTransaction(target.id, patch)}
                openMap={openMap}
              />
            ))}
          </div>
        )}
        {shown.pages > 1 && (
          <div className="flex items-center justify-between text-sm" data-testid="history-pager">
            <span>{`${shown.first}–${shown.last} / ${filtered.length}`}</span>
            <div className="flex gap-2">
              <button type="button" className="rounded-xl border border-gray-200 px-3 py-1.5 disabled:opacity-40" disabled={shown.page <= 1} onClick={() => setPage(shown.page - 1)}>
                {t('common', 'prev')}
              </button>
              <button
                type="button"
                className="rounded-xl border border-gray-200 px-3 py-1.5 disabled:opacity-40"
                disabled={shown.page >= shown.pages}
                onClick={() => setPage(shown.page + 1)}
              >
                {t('common', 'next')}
              </button>
            </div>
          </div>
        )}
      </div>
      {voiding && (
        <VoidDialog sale={voiding} locale={locale} money={formatCurrency} onClose={() => setVoiding(null)} onVoid={(reason) => voidTransaction(voiding.id, reason)} />
      )}
      {noting && <NoteDialog sale={noting} locale={locale} onClose={() => setNoting(null)} onSave={(note) => updateTransaction(noting.id, note)} />}
    </div>
  );
}

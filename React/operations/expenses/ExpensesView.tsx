// The expenses screen: expenses and capital cash in two tabs, filtered by period and user,
// with their totals, pages of 25, editing, deleting and the CSV export.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { Download, Plus, Wallet } from 'lucide-react';
import { PAGE_CONTAINER_CLASS, PRIMARY_BUTTON_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { PageHeader } from '../../core/chrome/PageHeader';
import { saveCsv } from '../../core/files/csv';
import { generateId } from '../../base/ids';
import { usePOS } from '../../core/provider/usePOS';
import { useMaySee } from '../../core/session/userRights';
import { reportingFailures } from '../../core/toast/storeFailureToast';
import { translate } from '../../i18n/translate';
import type { CashMovement, Expense } from '../../storage/types';
import { CapitalCashAddDialog } from './CapitalCashAddDialog';
import { CapitalCashEditModal } from './CapitalCashEditModal';
import { capitalRecords, type CapitalStore, defaultCapitalStore } from './capitalStore';
import { capitalCsv, expenseCsvName, expensesCsv, type ExpenseTab } from './expenseCsv';
import { ExpenseEditModal } from './ExpenseEditModal';
import { ExpenseRecordList, type ExpenseListRow } from './ExpenseRecordList';
import { expenseText } from './expenseTexts';
import { EXPENSE_PERIODS, type ExpensePeriod, filterByPeriodAndUser } from './periodFilter';

export const EXPENSES_PER_PAGE = 25;

const PERIOD_LABELS: Record<ExpensePeriod, string> = {
  all: 'all',
  today: 'today',
  week: 'thisWeek',
  month: 'thisMonth',
  year: 'yearly',
  range: 'range',
};

const sum = (records: readonly { amount: number }[]) => records.reduce((total, record) => total + (Number(record.amount) || 0), 0);

export interface ExpensesPanelProps {
  /** Where capital cash is kept. */
  capitalStore: CapitalStore;
}

/** The screen over the application's store. */
export function ExpensesView() {
  return <ExpensesPanel capitalStore={defaultCapitalStore} />;
}

export function ExpensesPanel({ capitalStore }: ExpensesPanelProps) {
  const { expenses, state, locale, formatCurrency, setShowExpenseModal, updateExpense, deleteExpense } = usePOS();
  const [capital, setCapital] = useState<CashMovement[]>([]);
  const [tab, setTab] = useState<ExpenseTab>('expenses');
  const [period, setPeriod] = useState<ExpensePeriod>('all');
  const [from, setFrom] = useState('');
  const [to, setTo] = useState('');
  const [user, setUser] = useState('all');
  const [page, setPage] = useState(1);
  const [adding, setAdding] = useState(false);
  const [editingExpense, setEditingExpense] = useState<Expense | null>(null);
  const [editingCapital, setEditingCapital] = useState<CashMovement | null>(null);
  const mayExport = useMaySee('export');
  const common = (key: string) => translate('common', key, locale);

  const reloadCapital = useCallback(async () => {
    // The store answers an empty list when it fails.
    setCapital(capitalRecords(await capitalStore.getCashMovements()));
  }, [capitalStore]);
  useEffect(() => {
    void reloadCapital();
  }, [reloadCapital]);
  useEffect(() => setPage(1), [tab, period, from, to, user]);

  const filteredExpenses = useMemo(() => filterByPeriodAndUser(expenses, period, from, to, user), [expenses, period, from, to, user]);
  const filteredCapital = useMemo(() => filterByPeriodAndUser(capital, period, from, to, user), [capital, period, from, to, user]);
  const expenseSum = sum(filteredExpenses);
  const capitalSum = sum(filteredCapital);

  const userNames = useMemo(() => {
    const names = new Set<string>();
    for (const record of [...expenses, ...capital]) if (record.processedBy) names.add(record.processedBy);
    for (const known of state.users) if (known.name) names.add(known.name);
    return [...names].sort();
  }, [expenses, capital, state.users]);

  const rows: ExpenseListRow[] =
    tab === 'expenses'
      ? filteredExpenses.map((record) => ({ kind: 'expenses', record }))
      : filteredCapital.map((record) => ({ kind: 'capital', record }));
  const pages = Math.max(1, Math.ceil(rows.length / EXPENSES_PER_PAGE));
  const current = Math.min(page, pages);
  const shown = rows.slice((current - 1) * EXPENSES_PER_PAGE, current * EXPENSES_PER_PAGE);

  const exportCsv = () =>
    saveCsv({ filename: expenseCsvName(tab, period), csv: tab === 'expenses' ? expensesCsv(filteredExpenses) : capitalCsv(filteredCapital) });

  // Capital cash is written here, not through the provider's actions: a refused write is reported here.
  const addCapital = reportingFailures(async (amount: number, note: string) => {
    await capitalStore.saveCashMovement({
      id: generateId('CM'),
      shiftId: '',
      type: 'paid_in',
      amount,
      note,
      timestamp: Date.now(),
      processedBy: state.currentUser?.name || 'Admin',
    });
    setAdding(false);
    await reloadCapital();
  }, () => locale);

  const card = (label: string, amount: number, target?: ExpenseTab) => {
    const body = (
      <>
        <span className="text-xs font-medium text-gray-500">{label}</span>
        <span className={`text-lg font-bold ${amount < 0 ? 'text-red-600' : 'text-gray-900'}`}>{formatCurrency(amount)}</span>
      </>
    );
    const className = `flex flex-col items-start gap-1 rounded-2xl border p-4 text-left ${target && tab === target ? 'border-purple-300 bg-purple-50' : 'border-gray-100 bg-white'}`;
    return target ? (
      <button type="button" className={className} onClick={() => setTab(target)} data-testid={`card-${target}`}>
        {body}
      </button>
    ) : (
      <div className={className} data-testid="card-balance">
        {body}
      </div>
    );
  };

  const chip = (active: boolean) =>
    `rounded-full border px-3 py-1.5 text-xs font-medium ${active ? 'border-purple-600 bg-purple-600 text-white' : 'border-gray-200 bg-white text-gray-600'}`;

  return (
    <div className={PAGE_CONTAINER_CLASS} data-testid="expenses-view">
      <PageHeader
        icon={<Wallet size={20} aria-hidden="true" />}
        title={expenseText('title', locale)}
        subtitle={`${expenses.length} ${expenseText('expensesCount', locale)} • ${capital.length} ${expenseText('capitalCount', locale)}`}
        actions={
          <>
            <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={() => setAdding(true)}>
              <Plus size={16} aria-hidden="true" />
              {expenseText('addCapital', locale)}
            </button>
            <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={() => setShowExpenseModal(true)}>
              <Plus size={16} aria-hidden="true" />
              {translate('expense', 'addExpense', locale)}
            </button>
          </>
        }
      />

      <div className="mt-4 grid gap-3 sm:grid-cols-3">
        {card(expenseText('generalExpenses', locale), expenseSum, 'expenses')}
        {card(expenseText('generalCapital', locale), capitalSum, 'capital')}
        {card(expenseText('balance', locale), capitalSum - expenseSum)}
      </div>

      <div className="mt-4 flex gap-2" role="tablist">
        {(['expenses', 'capital'] as const).map((name) => (
          <button type="button" role="tab" key={name} aria-selected={tab === name} onClick={() => setTab(name)} className={chip(tab === name)}>
            {expenseText(name === 'expenses' ? 'tabExpenses' : 'tabCapital', locale)}
          </button>
        ))}
      </div>
      <p className="mt-2 text-sm text-gray-600" data-testid="tab-total">
        {expenseText(tab === 'expenses' ? 'totalExpenses' : 'totalCapital', locale)}: {formatCurrency(tab === 'expenses' ? expenseSum : capitalSum)} · {rows.length}{' '}
        {expenseText('filtered', locale)}
      </p>

      <div className="mt-3 flex flex-wrap items-center gap-2">
        {EXPENSE_PERIODS.map((name) => (
          <button type="button" key={name} aria-pressed={period === name} onClick={() => setPeriod(name)} className={chip(period === name)}>
            {translate('report', PERIOD_LABELS[name], locale)}
          </button>
        ))}
        {period === 'range' && (
          <span className="flex items-center gap-1 text-xs">
            <input type="date" aria-label={expenseText('from', locale)} value={from} onChange={(event) => setFrom(event.target.value)} className="rounded-lg border border-gray-200 px-2 py-1" />
            –
            <input type="date" aria-label={expenseText('to', locale)} value={to} onChange={(event) => setTo(event.target.value)} className="rounded-lg border border-gray-200 px-2 py-1" />
          </span>
        )}
        <select aria-label={expenseText('user', locale)} value={user} onChange={(event) => setUser(event.target.value)} className="rounded-lg border border-gray-200 px-2 py-1.5 text-xs">
          <option value="all">{expenseText('allUsers', locale)}</option>
          {userNames.map((name) => (
            <option key={name} value={name}>
              {name}
            </option>
          ))}
        </select>
        {user !== 'all' && (
          <button type="button" onClick={() => setUser('all')} className="text-xs font-medium text-purple-700">
            {expenseText('reset', locale)}
          </button>
        )}
        {mayExport && (
          <button type="button" onClick={exportCsv} className={`${SECONDARY_BUTTON_CLASS} ml-auto`}>
            <Download size={16} aria-hidden="true" />
            {common('export')}
          </button>
        )}
      </div>

      <div className="mt-4 flex flex-col gap-3">
        <ExpenseRecordList
          tab={tab}
          rows={shown}
          locale={locale}
          formatCurrency={formatCurrency}
          onOpen={(row) => (row.kind === 'expenses' ? setEditingExpense(row.record) : setEditingCapital(row.record))}
        />
        {pages > 1 && (
          <div className="flex items-center justify-center gap-3 text-xs">
            <button type="button" disabled={current <= 1} onClick={() => setPage(current - 1)} className="rounded-lg border border-gray-200 px-3 py-1 disabled:opacity-40">
              {common('prev')}
            </button>
            <span data-testid="expense-page">
              {common('page')} {current} / {pages}
            </span>
            <button type="button" disabled={current >= pages} onClick={() => setPage(current + 1)} className="rounded-lg border border-gray-200 px-3 py-1 disabled:opacity-40">
              {common('next')}
            </button>
          </div>
        )}
      </div>

      {adding && <CapitalCashAddDialog locale={locale} onClose={() => setAdding(false)} onSave={addCapital} />}
      {editingExpense && (
        <ExpenseEditModal expense={editingExpense} locale={locale} onClose={() => setEditingExpense(null)} onSave={updateExpense} onDelete={deleteExpense} />
      )}
      {editingCapital && (
        <CapitalCashEditModal
          movement={editingCapital}
          locale={locale}
          onClose={() => setEditingCapital(null)}
          onSave={reportingFailures(async (movement: CashMovement) => {
            await capitalStore.saveCashMovement(movement);
            setEditingCapital(null);
            await reloadCapital();
          }, () => locale)}
          onDelete={reportingFailures(async (id: string) => {
            await capitalStore.deleteCashMovement(id);
            setEditingCapital(null);
            await reloadCapital();
          }, () => locale)}
        />
      )}
    </div>
  );
}

// The shift screen: the open shift with its cash movements, opening and closing shifts, and the
// history of closed shifts.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { ArrowDownCircle, ArrowUpCircle, Clock, RefreshCw } from 'lucide-react';
import { PAGE_CONTAINER_CLASS, PRIMARY_BUTTON_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { PageHeader } from '../../core/chrome/PageHeader';
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import { formatCurrency, formatDateTime, formatTime } from '../../core/format';
import { generateId } from '../../base/ids';
import { usePOS } from '../../core/provider/usePOS';
import { shiftSummaryOf, type ShiftSale, type ShiftSalesTotals } from '../../core/shift/shiftSummary';
import { translate } from '../../i18n/translate';
import type { CashMovement, Shift } from '../../storage/types';
import { CashMovementModal } from './CashMovementModal';
import { CloseShiftModal } from './CloseShiftModal';
import { OpenShiftModal } from './OpenShiftModal';
import { ShiftCard } from './ShiftCard';
import { formatShiftDuration } from './shiftFormat';
import { readShiftSales } from './shiftSales';
import { defaultShiftStore, type ShiftStore } from './shiftStore';
import { shiftText } from './shiftTexts';

interface Loaded {
  active: Shift | null;
  shifts: Shift[];
  /** Every sale, as much of it as a shift's summary reads. */
  sales: ShiftSale[];
  /** The open shift's sales totals, counted when the screen loaded. */
  openTotals: ShiftSalesTotals | null;
  movements: CashMovement[];
}

const EMPTY: Loaded = { active: null, shifts: [], sales: [], openTotals: null, movements: [] };

/** The screen over the application's store. */
export function ShiftView() {
  return <ShiftPanel store={defaultShiftStore} />;
}

export function ShiftPanel({ store }: { store: ShiftStore }) {
  const { state, locale } = usePOS();
  const { shopSettings: settings, currentUser } = state;
  const currency = settings.currency || 'IDR';
  const currencySymbol = settings.currencySymbol;
  const paymentMethods = Array.isArray(settings.paymentMethods) && settings.paymentMethods.length > 0 ? settings.paymentMethods : DEFAULT_PAYMENT_METHODS;
  const t = (key: string) => translate('shift', key, locale);
  const money = (amount: number) => formatCurrency(amount, { currency, currencySymbol, locale });

  const [loaded, setLoaded] = useState<Loaded>(EMPTY);
  const [loading, setLoading] = useState(true);
  const [dialog, setDialog] = useState<'open' | 'close' | 'paid_in' | 'paid_out' | null>(null);
  // The methods of the moment the screen loads count, as the sales of that moment do.
  const methodsRef = useRef(paymentMethods);
  methodsRef.current = paymentMethods;

  const load = useCallback(async () => {
    setLoading(true);
    try {
      const [active, shifts, transactions] = await Promise.all([store.getActiveShift(), store.getShifts(), store.getTransactions()]);
      const movements = active ? await store.getCashMovementsForShift(active.id) : [];
      const { sales, openTotals } = await readShiftSales(transactions, active, methodsRef.current);
      setLoaded({ active, shifts, sales, openTotals, movements });
    } catch (error) {
      console.error('Failed to load shift data:', error);
    } finally {
      setLoading(false);
    }
  }, [store]);
  useEffect(() => {
    void load();
  }, [load]);

  const { active, shifts, sales, openTotals, movements } = loaded;
  // From what was loaded: a sale made elsewhere shows after a reload, a movement at once.
  const summary = useMemo(() => (active && openTotals ? shiftSummaryOf(active, openTotals, movements) : null), [active, openTotals, movements]);
  const closedShifts = shifts.filter((shift) => shift.status === 'closed');

  const openShift = async (startingCash: number) => {
    if (!currentUser) return;
    await store.saveShift({
      id: generateId('SH'),
      cashierId: currentUser.id,
      cashierName: currentUser.name,
      status: 'open',
      openedAt: Date.now(),
      startingCash,
    });
    setDialog(null);
    await load();
  };

  const closeShift = async (actualCash: number) => {
    if (!active || !summary) return;
    await store.saveShift({ ...active, ...summary, status: 'closed', closedAt: Date.now(), actualCash, difference: actualCash - summary.expectedCash });
    setDialog(null);
    await load();
  };

  const addMovement = async (type: CashMovement['type'], amount: number, note: string) => {
    if (!active) return;
    await store.saveCashMovement({
      id: generateId('CM'),
      shiftId: active.id,
      type,
      amount,
      note,
      timestamp: Date.now(),
      processedBy: currentUser?.name ?? '',
    });
    setDialog(null);
    const fresh = await store.getCashMovementsForShift(active.id);
    setLoaded((was) => ({ ...was, movements: fresh }));
  };

  const dialogProps = { locale, currency, currencySymbol, onClose: () => setDialog(null) };

  return (
    <div className={PAGE_CONTAINER_CLASS} data-testid="shift-view">
      <PageHeader
        icon={<Clock size={20} aria-hidden="true" />}
        title={t('shiftManagement')}
        subtitle={currentUser?.name || 'Admin'}
        actions={
          <button type="button" title={shiftText('refresh', locale)} aria-label={shiftText('refresh', locale)} onClick={() => void load()} className={SECONDARY_BUTTON_CLASS}>
            <RefreshCw size={16} aria-hidden="true" className={loading ? 'animate-spin' : ''} />
          </button>
        }
      />

      {loading && !active && shifts.length === 0 ? (
        <div className="flex justify-center p-10" role="progressbar" aria-label={translate('common', 'loading', locale)}>
          <RefreshCw size={24} className="animate-spin text-purple-600" aria-hidden="true" />
        </div>
      ) : active && summary ? (
        <section className="mt-4 rounded-2xl border border-green-100 bg-white p-4" data-testid="open-shift">
          <p className="text-sm font-semibold text-green-700">
            {t('shiftOpen')} · {active.cashierName}
          </p>
          <p className="text-xs text-gray-500">
            {formatDateTime(active.openedAt, locale)} · {formatShiftDuration(Date.now() - active.openedAt, locale)}
          </p>
          <div className="mt-3 grid grid-cols-3 gap-2 rounded-xl bg-gray-50 p-3 text-center text-xs" data-testid="open-shift-strip">
            <div>
              <p className="text-gray-500">{t('grossSales')}</p>
              <p className="font-bold text-gray-900">{money(summary.grossSales)}</p>
            </div>
            <div>
              <p className="text-gray-500">{shiftText('txns', locale)}</p>
              <p className="font-bold text-gray-900">{summary.transactionCount}</p>
            </div>
            <div>
              <p className="text-gray-500">{t('expectedCash')}</p>
              <p className="font-bold text-gray-900">{money(summary.expectedCash)}</p>
            </div>
          </div>
          <div className="mt-3 grid grid-cols-2 gap-2">
            <button type="button" onClick={() => setDialog('paid_in')} className={SECONDARY_BUTTON_CLASS}>
              <ArrowDownCircle size={16} aria-hidden="true" />
              {t('paidIn')}
            </button>
            <button type="button" onClick={() => setDialog('paid_out')} className={SECONDARY_BUTTON_CLASS}>
              <ArrowUpCircle size={16} aria-hidden="true" />
              {t('paidOut')}
            </button>
          </div>
          <h3 className="mt-4 text-xs font-semibold uppercase text-gray-500">{t('cashManagement')}</h3>
          <ul className="mt-1 flex flex-col gap-1 text-sm" data-testid="shift-movements">
            {movements.map((movement) => (
              <li key={movement.id} className="flex justify-between gap-2">
                <span>
                  {movement.note || t(movement.type === 'paid_in' ? 'paidIn' : 'paidOut')} <span className="text-xs text-gray-400">{formatTime(movement.timestamp)}</span>
                </span>
                <span className={movement.type === 'paid_in' ? 'text-green-600' : 'text-red-600'}>{(movement.type === 'paid_in' ? '+' : '-') + money(movement.amount)}</span>
              </li>
            ))}
          </ul>
          <button type="button" onClick={() => setDialog('close')} className={`${PRIMARY_BUTTON_CLASS} mt-4 w-full`}>
            {t('closeShift')}
          </button>
        </section>
      ) : (
        <section className="mt-4 flex flex-col items-center gap-2 rounded-2xl border border-dashed border-gray-200 p-8 text-center">
          <p className="text-sm font-semibold text-gray-800">{t('noActiveShift')}</p>
          <p className="text-xs text-gray-500">{t('enterStartingCash')}</p>
          <button type="button" onClick={() => setDialog('open')} className={PRIMARY_BUTTON_CLASS}>
            {t('openShift')}
          </button>
        </section>
      )}

      <section className="mt-6">
        <h2 className="mb-2 text-sm font-semibold text-gray-800">
          {t('shiftHistory')} ({closedShifts.length})
        </h2>
        {closedShifts.length === 0 ? (
          <p className="text-sm text-gray-500">{t('noShifts')}</p>
        ) : (
          <div className="flex flex-col gap-2">
            {closedShifts.map((shift) => (
              <ShiftCard
                key={shift.id}
                shift={shift}
                locale={locale}
                currency={currency}
                currencySymbol={currencySymbol}
                transactions={sales}
                paymentMethods={paymentMethods}
                loadMovements={(id) => store.getCashMovementsForShift(id)}
              />
            ))}
          </div>
        )}
      </section>

      <OpenShiftModal isOpen={dialog === 'open'} onConfirm={openShift} {...dialogProps} />
      {summary && (
        <CloseShiftModal isOpen={dialog === 'close'} onConfirm={closeShift} expectedCash={summary.expectedCash} shiftSummary={summary} {...dialogProps} />
      )}
      <CashMovementModal isOpen={dialog === 'paid_in'} type="paid_in" onConfirm={(amount, note) => addMovement('paid_in', amount, note)} {...dialogProps} />
      <CashMovementModal isOpen={dialog === 'paid_out'} type="paid_out" onConfirm={(amount, note) => addMovement('paid_out', amount, note)} {...dialogProps} />
    </div>
  );
}

// The stock-take screen: the running session, the finished sessions and the stock ledger.
import { useState } from 'react';
import { ClipboardList } from 'lucide-react';
import type { ViewScreenProps } from '../../core/appShell/viewTypes';
import { PAGE_CONTAINER_CLASS } from '../../core/chrome/classLists';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { PageHeader } from '../../core/chrome/PageHeader';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import type { StockOpnameSession } from '../../storage/types';
import { HistoryTab } from './HistoryTab';
import { LedgerTab } from './LedgerTab';
import { OpnameTab } from './OpnameTab';
import { defaultStockTakeStore, type StockTakeStore } from './stockTakeStore';
import { stockTakeText } from './stockTakeTexts';
import { useStockTake } from './useStockTake';

type Tab = 'opname' | 'history' | 'movements';

export function StockOpnameView({ shell, store = defaultStockTakeStore }: ViewScreenProps & { store?: StockTakeStore }) {
  const { locale } = usePOS();
  const take = useStockTake(store);
  const [tab, setTab] = useState<Tab>('opname');
  const [confirm, setConfirm] = useState<{ kind: 'adjust' | 'delete'; session: StockOpnameSession } | null>(null);
  const t = (key: string, section = 'stockOpname') => translate(section, key, locale);

  const finish = async () => {
    if (await take.finish()) setTab('history');
  };
  const confirmed = () => {
    if (!confirm) return;
    const { kind, session } = confirm;
    setConfirm(null);
    void (kind === 'adjust' ? take.adjust(session) : take.remove(session));
  };
  const tabs: [Tab, string][] = [
    ['opname', stockTakeText('tabOpname', locale)],
    ['history', stockTakeText('tabHistory', locale)],
    ['movements', stockTakeText('tabMovements', locale)],
  ];

  return (
    <div className={PAGE_CONTAINER_CLASS}>
      <PageHeader icon={<ClipboardList size={20} aria-hidden="true" />} title={t('stockOpname')} />
      <div role="tablist" className="mt-4 flex gap-2">
        {tabs.map(([name, label]) => (
          <button key={name} type="button" role="tab" aria-selected={tab === name} onClick={() => setTab(name)} className={`relative rounded-xl px-4 py-2 text-sm font-medium ${tab === name ? 'bg-purple-600 text-white' : 'bg-white text-gray-600'}`}>
            {label}
            {name === 'opname' && take.running && <span data-testid="running-marker" className="absolute -right-1 -top-1 h-2.5 w-2.5 rounded-full bg-amber-500" />}
          </button>
        ))}
      </div>
      <div className="mt-4">
        {take.loading && !take.running && take.history.length === 0 ? (
          <div role="progressbar" className="mx-auto my-16 h-8 w-8 animate-spin rounded-full border-2 border-purple-600 border-t-transparent" />
        ) : tab === 'opname' ? (
          <OpnameTab
            session={take.running}
            onStart={() => void take.start()}
            onCount={take.setCount}
            onScan={take.scan}
            onFinish={() => void finish()}
            openCamera={(onCode) => shell.handleOpenScanner(onCode)}
            locale={locale}
          />
        ) : tab === 'history' ? (
          <HistoryTab sessions={take.history} onAdjust={(session) => setConfirm({ kind: 'adjust', session })} onDelete={(session) => setConfirm({ kind: 'delete', session })} locale={locale} />
        ) : (
          <LedgerTab movements={take.movements} locale={locale} />
        )}
      </div>
      <ConfirmDialog
        show={confirm !== null}
        title={t('stockOpname')}
        message={confirm?.kind === 'adjust' ? t('adjustConfirm') : t('deleteSessionConfirm')}
        confirmText={t('ok', 'common')}
        cancelText={t('cancel', 'common')}
        onConfirm={confirmed}
        onCancel={() => setConfirm(null)}
      />
    </div>
  );
}

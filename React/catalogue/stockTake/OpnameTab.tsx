// The running session: its strip and cards, the scan field, the filters and one line per item.
import { useEffect, useMemo, useRef, useState } from 'react';
import { Camera, ScanLine, X } from 'lucide-react';
import { PRIMARY_BUTTON_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { MOBILE_QUERY, useMediaQuery } from '../../core/chrome/useMediaQuery';
import { translate } from '../../i18n/translate';
import type { StockOpnameSession } from '../../storage/types';
import { type CountHandler, OpnameLines } from './OpnameLines';
import { type DifferenceFilter, filterItems, type StatusFilter, summarizeSession } from './stockTakeModel';
import { stockTakeText } from './stockTakeTexts';

export interface OpnameTabProps {
  session: StockOpnameSession | null;
  onStart: () => void;
  onCount: CountHandler;
  onScan: (code: string) => void;
  onFinish: () => void;
  openCamera: (onCode: (code: string) => void) => void;
  locale: string;
}

export function OpnameTab({ session, onStart, onCount, onScan, onFinish, openCamera, locale }: OpnameTabProps) {
  const compact = useMediaQuery(MOBILE_QUERY);
  const t = (key: string) => translate('stockOpname', key, locale);
  const [scanMode, setScanMode] = useState(false);
  const [code, setCode] = useState('');
  const [search, setSearch] = useState('');
  const [difference, setDifference] = useState<DifferenceFilter>('all');
  const [status, setStatus] = useState<StatusFilter>('all');
  const scanRef = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (scanMode) scanRef.current?.focus();
  }, [scanMode, session]);

  // A scanner's Enter in the count field is taken here, in the window's capture phase, before the
  // application's keyboard-wedge reader would turn the burst into a sale lookup.
  const onScanRef = useRef(onScan);
  onScanRef.current = onScan;
  useEffect(() => {
    if (!scanMode) return undefined;
    const onKey = (event: KeyboardEvent) => {
      const field = scanRef.current;
      if (event.key !== 'Enter' || !field || event.target !== field) return;
      event.preventDefault();
      event.stopPropagation();
      const text = field.value;
      if (text.trim() === '') return;
      onScanRef.current(text);
      setCode('');
      field.focus();
    };
    window.addEventListener('keydown', onKey, true);
    return () => window.removeEventListener('keydown', onKey, true);
  }, [scanMode]);

  const sessionItems = session?.items;
  const summary = useMemo(() => summarizeSession({ items: sessionItems ?? [] }), [sessionItems]);
  const items = useMemo(() => filterItems(sessionItems ?? [], search, difference, status), [sessionItems, search, difference, status]);

  if (!session) {
    return (
      <div className="py-16 text-center">
        <p className="text-base font-semibold text-gray-800">{stockTakeText('noSession', locale)}</p>
        <p className="mb-6 text-sm text-gray-500">{stockTakeText('noSessionDesc', locale)}</p>
        <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={onStart}>
          {t('startOpname')}
        </button>
      </div>
    );
  }
  const count = (text: string) => {
    onScan(text);
    setCode('');
    scanRef.current?.focus();
  };
  return (
    <div className="space-y-4">
      <div className="flex flex-wrap items-center justify-between gap-2 rounded-xl bg-purple-50 px-4 py-3 text-sm" data-testid="opname-strip">
        <span>
          {stockTakeText('counted', locale)} {summary.counted}/{summary.total} • {stockTakeText('withDifferences', locale)} {summary.differences}
        </span>
        <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={onFinish}>
          {t('finishCount')}
        </button>
      </div>
      <div className="grid grid-cols-2 gap-2 sm:grid-cols-5" data-testid="opname-cards">
        {[
          [t('totalItems'), summary.total],
          [t('totalActive'), summary.active],
          [t('totalInactive'), summary.inactive],
          [stockTakeText('counted', locale), `${summary.counted} / ${summary.total}`],
          [t('totalDifferences'), summary.differences],
        ].map(([label, value]) => (
          <div key={String(label)} className="rounded-xl bg-white p-3 shadow-sm">
            <p className="text-[11px] text-gray-500">{label}</p>
            <p className="text-lg font-semibold text-gray-900">{value}</p>
          </div>
        ))}
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <button type="button" className={SECONDARY_BUTTON_CLASS} aria-pressed={scanMode} onClick={() => setScanMode((on) => !on)}>
          <ScanLine size={16} aria-hidden="true" /> {t('scanMode')} {scanMode ? 'ON' : ''}
        </button>
        {scanMode && (
          <>
            <input
              ref={scanRef}
              className="min-w-[14rem] flex-1 rounded-xl border border-purple-300 px-3 py-2 text-sm outline-none"
              placeholder={t('scanToCount')}
              aria-label={t('scanToCount')}
              value={code}
              onChange={(event) => setCode(event.target.value)}
            />
            <button type="button" title={stockTakeText('openCamera', locale)} aria-label={stockTakeText('openCamera', locale)} className={SECONDARY_BUTTON_CLASS} onClick={() => openCamera(count)}>
              <Camera size={16} aria-hidden="true" />
            </button>
          </>
        )}
      </div>
      <div className="flex flex-wrap gap-2">
        <div className="relative flex-1">
          <input data-testid="opname-search" className="w-full rounded-xl border border-gray-200 px-3 py-2 text-sm" placeholder={t('searchProduct')} aria-label={t('searchProduct')} value={search} onChange={(event) => setSearch(event.target.value)} />
          {search && (
            <button type="button" aria-label={stockTakeText('clearSearch', locale)} className="absolute right-2 top-1/2 -translate-y-1/2 text-gray-400" onClick={() => setSearch('')}>
              <X size={14} aria-hidden="true" />
            </button>
          )}
        </div>
        <select aria-label={t('withDifference')} className="rounded-xl border border-gray-200 px-3 py-2 text-sm" value={difference} onChange={(event) => setDifference(event.target.value as DifferenceFilter)}>
          <option value="all">{t('allItems')}</option>
          <option value="diff">{t('withDifference')}</option>
        </select>
        <select aria-label={t('allStatus')} className="rounded-xl border border-gray-200 px-3 py-2 text-sm" value={status} onChange={(event) => setStatus(event.target.value as StatusFilter)}>
          <option value="all">{t('allStatus')}</option>
          <option value="active">{t('activeOnly')}</option>
          <option value="inactive">{t('inactiveOnly')}</option>
        </select>
      </div>
      {items.length === 0 ? (
        <p className="py-8 text-center text-sm text-gray-500">{t('noMatchingProducts')}</p>
      ) : (
        <OpnameLines items={items} onCount={onCount} compact={compact} locale={locale} />
      )}
    </div>
  );
}

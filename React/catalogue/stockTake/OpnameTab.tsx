// The running session: its strip and cards, the scan field, the filters and one line per item.
import { useEffect, useRef, useState } from 'react';
import { Camera, ScanLine, X } from 'lucide-react';
import { PRIMARY_BUTTON_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { MOBILE_QUERY, useMediaQuery } from '../../core/chrome/useMediaQuery';
import { translate } from '../../i18n/translate';
import type { StockOpnameItem, StockOpnameSession } from '../../storage/types';
import { type DifferenceFilter, differenceOf, filterItems, isCounted, readCountText, type StatusFilter, summarizeSession } from './stockTakeModel';
import { stockTakeText } from './stockTakeTexts';

export interface OpnameTabProps {
  session: StockOpnameSession | null;
  onStart: () => void;
  onCount: (skuId: string, count: number | null) => void;
  onScan: (code: string) => void;
  onFinish: () => void;
  openCamera: (onCode: (code: string) => void) => void;
  locale: string;
}

function Difference({ item, locale }: { item: StockOpnameItem; locale: string }) {
  if (!isCounted(item)) return <span className="text-xs text-gray-400">{translate('stockOpname', 'notCounted', locale)}</span>;
  const diff = differenceOf(item);
  const colour = diff > 0 ? 'text-green-600' : diff < 0 ? 'text-red-600' : 'text-gray-500';
  return <span className={`text-sm font-semibold ${colour}`}>{diff > 0 ? `+${diff}` : diff}</span>;
}

function CountInput({ item, onCount, locale }: { item: StockOpnameItem; onCount: OpnameTabProps['onCount']; locale: string }) {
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
  const summary = summarizeSession(session);
  const items = filterItems(session.items, search, difference, status);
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
          <input className="w-full rounded-xl border border-gray-200 px-3 py-2 text-sm" placeholder={t('searchProduct')} aria-label={t('searchProduct')} value={search} onChange={(event) => setSearch(event.target.value)} />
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
      ) : compact ? (
        <div className="space-y-2">
          {items.map((item) => (
            <div key={item.skuId} data-testid="opname-item" className="space-y-2 rounded-2xl bg-white p-3 shadow-sm">
              <p className="font-medium text-gray-900">
                {item.productName} <ActiveBadge item={item} locale={locale} />
              </p>
              <p className="text-xs text-gray-500">
                {item.variantLabel} {item.barcode}
              </p>
              <div className="flex items-center justify-between gap-2 text-sm">
                <span>
                  {t('systemStock')}: {item.systemStock}
                </span>
                <CountInput item={item} onCount={onCount} locale={locale} />
                <Difference item={item} locale={locale} />
              </div>
            </div>
          ))}
        </div>
      ) : (
        <table className="w-full rounded-2xl bg-white text-left text-sm">
          <thead className="text-xs text-gray-500">
            <tr>
              <th className="px-3 py-2">{t('productAndVariant')}</th>
              <th className="px-3 py-2">{t('systemStock')}</th>
              <th className="px-3 py-2">{t('actualStock')}</th>
              <th className="px-3 py-2">{t('difference')}</th>
            </tr>
          </thead>
          <tbody>
            {items.map((item) => (
              <tr key={item.skuId} data-testid="opname-item" className="border-t border-gray-50">
                <td className="px-3 py-2">
                  <p className="font-medium text-gray-900">
                    {item.productName} <ActiveBadge item={item} locale={locale} />
                  </p>
                  <p className="text-xs text-gray-500">
                    {item.variantLabel} {item.barcode}
                  </p>
                </td>
                <td className="px-3 py-2">{item.systemStock}</td>
                <td className="px-3 py-2">
                  <CountInput item={item} onCount={onCount} locale={locale} />
                </td>
                <td className="px-3 py-2">
                  <Difference item={item} locale={locale} />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}

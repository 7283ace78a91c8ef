// The preview of a checked import file: its counters, the errors that block it or the first
// 20 rows, and the confirmation (with the import's progress while it runs).
import type { ReactNode } from 'react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import type { ImportError } from './csvTable';
import { importText } from './importTexts';

export const PREVIEW_ROWS = 20;

export interface ImportPreviewProps {
  title: string;
  counters: [label: string, value: number][];
  errors: readonly ImportError[];
  /** The table of the first rows (shown only without errors). */
  table: ReactNode;
  rowCount: number;
  locale: string;
  importing: boolean;
  /** Rows done and all rows while the import runs. */
  progress?: { done: number; total: number } | null;
  /** Above the errors and the table (the product preview's clear-first box). */
  options?: ReactNode;
  onCancel: () => void;
  onConfirm: () => void;
}

export function ImportPreview({ title, counters, errors, table, rowCount, locale, importing, progress, options, onCancel, onConfirm }: ImportPreviewProps) {
  const t = (key: string) => translate('inventory', key, locale);
  return (
    <div className="fixed inset-0 z-[210] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} flex max-h-[90vh] max-w-2xl flex-col p-6`}>
        <h2 className={MODAL_TITLE_CLASS}>{title}</h2>
        <div className="mt-4 grid grid-cols-3 gap-3">
          {counters.map(([label, value]) => (
            <div key={label} className="rounded-xl bg-gray-50 p-3 text-center" data-testid="import-counter">
              <p className="text-xl font-bold text-gray-900">{value}</p>
              <p className="text-xs text-gray-500">{label}</p>
            </div>
          ))}
        </div>
        {options}
        <div className="mt-4 min-h-0 flex-1 overflow-auto">
          {errors.length > 0 ? (
            <div className="rounded-xl border border-red-100 bg-red-50 p-3 text-xs text-red-700" data-testid="import-errors">
              <p className="mb-2 font-semibold">
                {errors.length} {t('importError')}
              </p>
              <ul className="flex flex-col gap-1">
                {errors.map((error, index) => (
                  <li key={index}>
                    {`${t('rowNumber')} ${error.row}${error.column ? ` [${error.column}]` : ''}: ${error.message}`}
                  </li>
                ))}
              </ul>
            </div>
          ) : (
            <>
              {table}
              {rowCount > PREVIEW_ROWS && <p className="mt-2 text-xs text-gray-500">{`+${rowCount - PREVIEW_ROWS}${importText('more', locale)}`}</p>}
            </>
          )}
        </div>
        {importing && progress && (
          <div className="mt-3" data-testid="import-progress">
            <div className="h-2 overflow-hidden rounded-full bg-gray-100">
              <div className="h-full bg-purple-600 transition-all" style={{ width: `${progress.total ? Math.round((100 * progress.done) / progress.total) : 0}%` }} />
            </div>
            <p className="mt-1 text-right text-xs text-gray-500">{`${progress.done} / ${progress.total}`}</p>
          </div>
        )}
        <div className="mt-4 flex gap-3">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onCancel}>
            {t('importCancel')}
          </button>
          <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`} onClick={onConfirm} disabled={errors.length > 0 || importing}>
            {importing ? t('importing') : t('confirmImport')}
          </button>
        </div>
      </div>
    </div>
  );
}

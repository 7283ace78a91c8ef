// Finished sessions, newest first, with Adjust All (once) and delete.
import { Trash2 } from 'lucide-react';
import { PRIMARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import type { StockOpnameSession } from '../../storage/types';
import { useSessionSummaries } from './historySummaries';
import { stockTakeText } from './stockTakeTexts';

export function sessionDate(time: number, locale: string): string {
  return new Date(time).toLocaleString(locale === 'en' ? 'en-US' : 'id-ID', { dateStyle: 'medium', timeStyle: 'short' });
}

export interface HistoryTabProps {
  sessions: readonly StockOpnameSession[];
  onAdjust: (session: StockOpnameSession) => void;
  onDelete: (session: StockOpnameSession) => void;
  locale: string;
}

export function HistoryTab({ sessions, onAdjust, onDelete, locale }: HistoryTabProps) {
  const t = (key: string) => translate('stockOpname', key, locale);
  const summaries = useSessionSummaries(sessions);
  if (sessions.length === 0) {
    return (
      <div className="py-16 text-center">
        <p className="text-base font-semibold text-gray-800">{stockTakeText('noHistory', locale)}</p>
        <p className="text-sm text-gray-500">{stockTakeText('noHistoryDesc', locale)}</p>
      </div>
    );
  }
  if (!summaries) {
    return <div role="progressbar" aria-label={translate('common', 'loading', locale)} className="mx-auto my-16 h-8 w-8 animate-spin rounded-full border-2 border-purple-600 border-t-transparent" />;
  }
  return (
    <div className="space-y-2">
      {sessions.map((session, index) => {
        const { total, differences } = summaries[index];
        return (
          <div key={session.id} data-testid="history-session" className="flex flex-wrap items-center justify-between gap-3 rounded-2xl bg-white p-4 shadow-sm">
            <div>
              <p className="text-sm font-semibold text-gray-900">{stockTakeText('session', locale)}</p>
              <p className="text-xs text-gray-500">
                {sessionDate(session.completedAt ?? session.createdAt, locale)} • {session.createdBy}
              </p>
              <p className="text-xs text-gray-600">
                <span data-testid="session-status">{session.status === 'adjusted' ? t('adjusted') : t('completed')}</span> • {total} {t('items')} • {differences} {t('differences')}
              </p>
            </div>
            <div className="flex items-center gap-2">
              {session.status === 'completed' && differences > 0 && (
                <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={() => onAdjust(session)}>
                  {t('adjustAll')}
                </button>
              )}
              <button type="button" title={stockTakeText('deleteSessionTitle', locale)} aria-label={stockTakeText('deleteSessionTitle', locale)} className="rounded-lg p-2 text-gray-400 hover:text-red-600" onClick={() => onDelete(session)}>
                <Trash2 size={16} aria-hidden="true" />
              </button>
            </div>
          </div>
        );
      })}
    </div>
  );
}

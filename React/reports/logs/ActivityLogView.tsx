// The "logs" view: the activity log with period chips, a search, user and action filters, fifty
// entries a page, a coloured badge per action and the CSV of the filtered entries.
import { Download, ScrollText } from 'lucide-react';
import { useMemo, useState } from 'react';
import { saveCsv } from '../../core/files/csv';
import { PageHeader } from '../../core/chrome/PageHeader';
import { PAGE_CONTAINER_CLASS, SEARCH_INPUT_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { formatDateTime } from '../../core/format';
import { usePOS } from '../../core/provider/usePOS';
import { useMaySee } from '../../core/session/userRights';
import { localTexts } from '../../i18n/localTexts';
import { translate } from '../../i18n/translate';
import {
  BADGE_CLASSES, INITIAL_LOG_FILTERS, activityLogsCsv, activityLogsCsvName, badgeColour, filterLogs, logActions, logPage, logUsers, type LogFilters, type LogPeriod,
} from './activityLogModel';

const text = localTexts({
  allActions: { id: 'Semua Aksi', en: 'All Actions' },
  noActivity: { id: 'Aktivitas sistem belum terekam', en: 'No system activity recorded yet' },
  from: { id: 'Dari', en: 'From' },
  to: { id: 'Sampai', en: 'To' },
});

const PERIODS: readonly [LogPeriod, string][] = [['all', 'all'], ['today', 'today'], ['week', 'thisWeek'], ['month', 'thisMonth'], ['range', 'range']];
const SELECT = 'rounded-xl border border-gray-200 bg-white px-3 py-2 text-sm';

export function ActivityLogView() {
  const { state } = usePOS();
  const locale = state.shopSettings.locale || 'id';
  const t = (section: string, key: string) => translate(section, key, locale);
  const mayExport = useMaySee('export');
  const [filters, setFilters] = useState<LogFilters>(INITIAL_LOG_FILTERS);
  const [page, setPage] = useState(1);
  const logs = state.activityLogs;
  const users = useMemo(() => logUsers(logs), [logs]);
  const actions = useMemo(() => logActions(logs), [logs]);
  const filtered = useMemo(() => filterLogs(logs, filters), [logs, filters]);
  const shown = logPage(filtered, page);
  const change = (patch: Partial<LogFilters>) => {
    setFilters((current) => ({ ...current, ...patch }));
    setPage(1);
  };
  const exportCsv = () => saveCsv({ filename: activityLogsCsvName(), csv: activityLogsCsv(filtered) });

  return (
    <div className={`${PAGE_CONTAINER_CLASS} space-y-4`}>
      <PageHeader icon={<ScrollText size={20} aria-hidden="true" />} title={t('logs', 'activityLogs')} subtitle={`${filtered.length} ${t('report', 'records')}`} />
      <div className="flex flex-wrap gap-2" role="group" aria-label="period">
        {PERIODS.map(([key, label]) => (
          <button
            key={key}
            type="button"
            aria-pressed={filters.period === key}
            className={`rounded-xl px-3 py-2 text-sm font-medium ${filters.period === key ? 'bg-purple-600 text-white' : 'bg-gray-50 text-gray-700 hover:bg-gray-100'}`}
            onClick={() => change({ period: key })}
          >
            {t('report', label)}
          </button>
        ))}
        {filters.period === 'range' && (
          <span className="flex items-center gap-2 text-sm">
            <input type="date" aria-label={text('from', locale)} className={SELECT} value={filters.from} onChange={(event) => change({ from: event.target.value })} />
            <span>–</span>
            <input type="date" aria-label={text('to', locale)} className={SELECT} value={filters.to} onChange={(event) => change({ to: event.target.value })} />
          </span>
        )}
      </div>
      <div className="flex flex-wrap items-center gap-2">
        <input type="search" className={`${SEARCH_INPUT_CLASS} min-w-48 flex-1`} placeholder={t('common', 'search')} value={filters.search} onChange={(event) => change({ search: event.target.value })} />
        <select aria-label={t('logs', 'user')} className={SELECT} value={filters.user} onChange={(event) => change({ user: event.target.value })}>
          <option value="all">{t('history', 'allCashiers')}</option>
          {users.map((name) => (
            <option key={name} value={name}>
              {name}
            </option>
          ))}
        </select>
        <select aria-label={t('logs', 'action')} className={SELECT} value={filters.action} onChange={(event) => change({ action: event.target.value })}>
          <option value="all">{text('allActions', locale)}</option>
          {actions.map((action) => (
            <option key={action} value={action}>
              {action}
            </option>
          ))}
        </select>
        {mayExport && (
          <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={exportCsv}>
            <Download size={16} aria-hidden="true" />
            {t('common', 'export')}
          </button>
        )}
      </div>
      <div className="overflow-x-auto rounded-2xl border border-gray-100 bg-white">
        <table className="w-full text-left text-sm">
          <thead className="bg-gray-50 text-xs uppercase text-gray-500">
            <tr>
              <th className="px-4 py-3">{t('logs', 'time')}</th>
              <th className="px-4 py-3">{t('logs', 'user')}</th>
              <th className="px-4 py-3">{t('logs', 'action')}</th>
              <th className="px-4 py-3">{t('logs', 'details')}</th>
            </tr>
          </thead>
          <tbody>
            {shown.items.map((log) => (
              <tr key={log.id} className="border-t border-gray-100" data-testid="log-row">
                <td className="whitespace-nowrap px-4 py-2 text-gray-600">{formatDateTime(log.timestamp)}</td>
                <td className="whitespace-nowrap px-4 py-2">{log.userName || 'System'}</td>
                <td className="px-4 py-2">
                  <span className={`rounded-md px-2 py-0.5 text-xs font-semibold ${BADGE_CLASSES[badgeColour(log.action)]}`} data-colour={badgeColour(log.action)}>
                    {log.action}
                  </span>
                </td>
                <td className="max-w-md truncate whitespace-nowrap px-4 py-2 text-gray-600" title={log.details ?? ''}>
                  {log.details}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        {shown.items.length === 0 && (
          <div className="py-12 text-center text-gray-500">
            <p className="font-medium">{t('logs', 'noLogs')}</p>
            <p className="text-xs">{text('noActivity', locale)}</p>
          </div>
        )}
      </div>
      <div className="flex items-center justify-end gap-3 text-sm" data-testid="log-pager">
        <button type="button" className="rounded-xl border border-gray-200 px-3 py-1.5 disabled:opacity-40" disabled={shown.page <= 1} onClick={() => setPage(shown.page - 1)}>
          {t('common', 'prev')}
        </button>
        <span>{`${t('common', 'page')} ${shown.page} / ${shown.pages}`}</span>
        <button type="button" className="rounded-xl border border-gray-200 px-3 py-1.5 disabled:opacity-40" disabled={shown.page >= shown.pages} onClick={() => setPage(shown.page + 1)}>
          {t('common', 'next')}
        </button>
      </div>
    </div>
  );
}

// The scheduled local backup: the switch, the presets, the daily slots, the last slot run and the next run.
import { Plus, Trash2 } from 'lucide-react';
import { useEffect, useState } from 'react';
import {
  backupPresets,
  DEFAULT_BACKUP_TIME,
  effectiveBackupTimes,
  lastRunSlot,
  matchingPreset,
  MAX_ADDED_SLOTS,
  nextBackupRun,
  normalizeBackupTimes,
  presetTimesLabel,
} from '../../core/backup/backupTimes';
import { translate } from '../../i18n/translate';
import type { ShopSettings } from '../../storage/types';
import { formatNextRun } from './backupFormat';

export interface BackupScheduleCardProps {
  settings: ShopSettings;
  locale: string;
  disabled: boolean;
  save(patch: Partial<ShopSettings>): Promise<void>;
}

/** Re-renders once a minute, so the next run moves on while the panel stays open. */
function useMinuteClock(): Date {
  const [now, setNow] = useState(() => new Date());
  useEffect(() => {
    const timer = window.setInterval(() => setNow(new Date()), 60_000);
    return () => window.clearInterval(timer);
  }, []);
  return now;
}

export function BackupScheduleCard({ settings, locale, disabled, save }: BackupScheduleCardProps) {
  const t = (key: string) => translate('backup', key, locale);
  const now = useMinuteClock();
  const enabled = settings.localAutoBackupEnabled === true;
  const slots = effectiveBackupTimes(settings.localAutoBackupTimes);
  const active = enabled && !disabled;
  const saveSlots = (times: unknown[]) => {
    const normal = normalizeBackupTimes(times);
    return save({ localAutoBackupTimes: normal.length > 0 ? normal : [DEFAULT_BACKUP_TIME] });
  };
  const highlighted = matchingPreset(slots);
  const last = lastRunSlot(settings.localAutoBackupLastRunByTime);
  const next = nextBackupRun(slots, now);

  return (
    <section className="rounded-2xl border border-gray-200 p-4 dark:border-gray-700" data-testid="backup-schedule">
      <div className="flex items-center justify-between gap-3">
        <div>
          <h3 className="font-semibold text-gray-900 dark:text-gray-100">{t('autoBackupFrequency')}</h3>
          <p className="text-xs text-gray-500">{t('autoBackupFrequencyDesc')}</p>
        </div>
        <button
          type="button"
          role="switch"
          aria-checked={enabled}
          aria-label={t('autoBackupFrequency')}
          disabled={disabled}
          onClick={() => void save({ localAutoBackupEnabled: !enabled })}
          className={`relative h-6 w-11 shrink-0 rounded-full transition-colors disabled:opacity-50 ${enabled ? 'bg-purple-600' : 'bg-gray-300 dark:bg-gray-600'}`}
        >
          <span className={`absolute left-0 top-0.5 h-5 w-5 rounded-full bg-white transition-transform ${enabled ? 'translate-x-5' : 'translate-x-0.5'}`} />
        </button>
      </div>
      <div className={`mt-3 flex flex-col gap-3 ${active ? '' : 'pointer-events-none opacity-50'}`} aria-disabled={!active}>
        <div className="grid grid-cols-2 gap-2 sm:grid-cols-4">
          {backupPresets(slots).map((preset) => (
            <button
              key={preset.id}
              type="button"
              disabled={!active}
              aria-pressed={highlighted === preset.id}
              onClick={() => void saveSlots(preset.times)}
              className={`rounded-xl border px-3 py-2 text-left text-xs ${highlighted === preset.id ? 'border-purple-500 bg-purple-50 text-purple-700' : 'border-gray-200 text-gray-700 dark:border-gray-600 dark:text-gray-200'}`}
            >
              <span className="block font-semibold">{t(preset.labelKey)}</span>
              <span className="block">{presetTimesLabel(preset.times)}</span>
            </button>
          ))}
        </div>
        <ul className="flex flex-col gap-2">
          {slots.map((slot, index) => (
            <li key={`${slot}-${index}`} className="flex items-center gap-2">
              <label className="flex flex-1 items-center gap-2 text-xs text-gray-600 dark:text-gray-300">
                {`${t('localBackupSlot')} ${index + 1}`}
                <input
                  type="time"
                  value={slot}
                  disabled={!active}
                  aria-label={`${t('localBackupSlot')} ${index + 1}`}
                  className="rounded-lg border border-gray-200 px-2 py-1 text-sm dark:border-gray-600 dark:bg-gray-800"
                  onChange={(event) => void saveSlots(slots.map((entry, i) => (i === index ? event.target.value : entry)))}
                />
              </label>
              <button
                type="button"
                aria-label={t('removeBackupTime')}
                title={t('removeBackupTime')}
                disabled={!active || slots.length <= 1}
                onClick={() => void saveSlots(slots.filter((_, i) => i !== index))}
                className="rounded-lg p-2 text-gray-500 hover:bg-gray-100 disabled:opacity-40"
              >
                <Trash2 size={16} aria-hidden="true" />
              </button>
            </li>
          ))}
        </ul>
        <button
          type="button"
          disabled={!active || slots.length >= MAX_ADDED_SLOTS}
          onClick={() => void saveSlots([...slots, DEFAULT_BACKUP_TIME])}
          className="flex items-center gap-1 self-start rounded-xl border border-gray-200 px-3 py-2 text-xs disabled:opacity-40 dark:border-gray-600"
        >
          <Plus size={14} aria-hidden="true" />
          {t('addBackupTime')}
        </button>
      </div>
      <dl className="mt-3 grid gap-1 text-xs text-gray-600 dark:text-gray-300">
        <div className="flex justify-between gap-2">
          <dt>{t('localBackupLastSlot')}</dt>
          <dd data-testid="backup-last-slot">{last ? `${last.slot} • ${last.day}` : t('localBackupNoSlotRun')}</dd>
        </div>
        <div className="flex justify-between gap-2">
          <dt>{t('localBackupNext')}</dt>
          <dd>{next ? formatNextRun(next, locale) : t('localBackupNotScheduled')}</dd>
        </div>
      </dl>
      <p className="mt-2 text-xs text-gray-500">{t('localBackupAppActiveOnly')}</p>
    </section>
  );
}

// The daily time slots of scheduled local backups: their normal form, which are due, the next
// run, and the presets the panel offers.

export const DEFAULT_BACKUP_TIME = '18:00';
export const MAX_ADDED_SLOTS = 6;

const SLOT = /^\d{2}:\d{2}$/;

/** Each entry as trimmed text, only "HH:MM", no duplicates, sorted; anything else than a list gives []. */
export function normalizeBackupTimes(times: unknown): string[] {
  if (!Array.isArray(times)) return [];
  const kept = new Set<string>();
  for (const entry of times) {
    const text = String(entry).trim();
    if (SLOT.test(text)) kept.add(text);
  }
  return [...kept].sort();
}

/** The slots that count: the normal form, or the default slot when that is empty. */
export function effectiveBackupTimes(times: unknown): string[] {
  const normal = normalizeBackupTimes(times);
  return normal.length > 0 ? normal : [DEFAULT_BACKUP_TIME];
}

const two = (n: number) => String(n).padStart(2, '0');

/** The local day key: four-digit year, month and day joined by "-". */
export function localDayKey(date: Date): string {
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}

function slotToday(slot: string, now: Date): Date | null {
  const [hours, minutes] = slot.split(':').map(Number);
  if (!Number.isFinite(hours) || !Number.isFinite(minutes)) return null;
  const at = new Date(now);
  at.setHours(hours, minutes, 0, 0);
  return at;
}

/** Slots whose time today has come and that have not run today. */
export function dueBackupSlots(times: readonly string[], lastRunByTime: Record<string, unknown> | undefined, now: Date): string[] {
  const today = localDayKey(now);
  return times.filter((slot) => {
    const at = slotToday(slot, now);
    return at !== null && at.getTime() <= now.getTime() && lastRunByTime?.[slot] !== today;
  });
}

/** The earliest coming run: each slot today, or tomorrow when that moment is not later than now. */
export function nextBackupRun(times: readonly string[], now: Date): Date | null {
  let next: Date | null = null;
  for (const slot of times) {
    const at = slotToday(slot, now);
    if (!at) continue;
    if (at.getTime() <= now.getTime()) at.setDate(at.getDate() + 1);
    if (!next || at.getTime() < next.getTime()) next = at;
  }
  return next;
}

export type BackupPresetId = 'daily' | '6h' | '3h' | '1h';

const everyHours = (step: number) => Array.from({ length: 24 / step }, (_, i) => `${two(i * step)}:00`);

/** The presets in the panel's order with their slots for the current list. */
export function backupPresets(current: readonly string[]): { id: BackupPresetId; labelKey: string; times: string[] }[] {
  return [
    { id: 'daily', labelKey: 'oncePerDay', times: [current[0] ?? DEFAULT_BACKUP_TIME] },
    { id: '6h', labelKey: 'every6Hours', times: everyHours(6) },
    { id: '3h', labelKey: 'every3Hours', times: everyHours(3) },
    { id: '1h', labelKey: 'everyHour', times: everyHours(1) },
  ];
}

/** The preset whose slots equal the current list; with several slots that match none, none. */
export function matchingPreset(current: readonly string[]): BackupPresetId | null {
  const same = (a: readonly string[], b: readonly string[]) => a.length === b.length && a.every((slot, i) => slot === b[i]);
  return backupPresets(current).find((preset) => same(preset.times, current))?.id ?? null;
}

/** A preset's times as its button shows them: one time, or "first · second · last". */
export function presetTimesLabel(times: readonly string[]): string {
  if (times.length <= 1) return times[0] ?? '';
  if (times.length === 2) return `${times[0]} · ${times[1]}`;
  return `${times[0]} · ${times[1]} · ${times[times.length - 1]}`;
}

/** The slot that ran last (by day, then slot), or null. */
export function lastRunSlot(lastRunByTime: Record<string, unknown> | undefined): { slot: string; day: string } | null {
  const runs = Object.entries(lastRunByTime ?? {}).map(([slot, day]) => ({ slot, day: String(day) }));
  if (runs.length === 0) return null;
  const key = (run: { slot: string; day: string }) => `${run.day} ${run.slot}`;
  return runs.sort((a, b) => (key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0)).at(-1) ?? null;
}

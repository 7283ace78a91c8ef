// Small readers and sorts the report figures share.

/** A number, 0 when absent or not finite. */
export const amount = (value: unknown): number => {
  const n = Number(value ?? 0);
  return Number.isFinite(n) ? n : 0;
};

/** The value as text, '' when absent. */
export const nonEmpty = (value: unknown): string => (value === undefined || value === null ? '' : String(value));

/** A stable descending sort of the rows by `key`. */
export const byDesc = <T>(rows: Iterable<T>, key: (row: T) => number): T[] => [...rows].sort((a, b) => key(b) - key(a));

/** The first record of each id. */
export function firstById<T extends { id: string }>(records: readonly T[]): Map<string, T> {
  const map = new Map<string, T>();
  for (const record of records) if (!map.has(record.id)) map.set(record.id, record);
  return map;
}

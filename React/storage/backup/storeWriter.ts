// The rows a restore writes into the shell database: each record without the empty fields whose
// column is null anyway.
import { COLUMN_UPGRADES } from '../columnUpgrades';
import { SQLITE_TABLES } from '../sqliteSchema';

/** Per table, the columns whose schema gives a default: a null written there must stay null. */
const DEFAULTED_COLUMNS: ReadonlyMap<string, ReadonlySet<string>> = (() => {
  const map = new Map<string, Set<string>>();
  for (const { name, columns } of [...SQLITE_TABLES, ...COLUMN_UPGRADES.map((upgrade) => ({ name: upgrade.table, columns: upgrade.columns }))]) {
    const set = map.get(name) ?? new Set<string>();
    for (const definition of columns) if (/\bDEFAULT\b/i.test(definition)) set.add(definition.split(/\s+/)[0]);
    map.set(name, set);
  }
  return map;
})();

/**
 * The record without its empty fields where the column's own value is null anyway: a row read
 * from the shell database names every column, and half the work of writing it back is binding
 * those nulls. The stored row is the same.
 */
export function withoutPlainNulls(table: string, record: object): object {
  const defaulted = DEFAULTED_COLUMNS.get(table);
  const lean: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(record)) {
    if ((value === null || value === undefined) && !defaulted?.has(key)) continue;
    lean[key] = value;
  }
  return lean;
}

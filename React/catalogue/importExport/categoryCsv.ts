// Checking and applying an imported category file: rows matched to stored categories by id,
// else by name ignoring case; names met twice in the file, and renames onto another category's
// name, are reported, so names stay unique ignoring case as on adding.
import { generateId } from '../../base/ids';
import type { Category } from '../../storage/types';
import { cellOf, type ImportError, missingColumn, readCsvTable } from './csvTable';

export interface CategoryCsvRow {
  rowNumber: number;
  category_id: string;
  category_name: string;
}

export interface CategoryParseResult {
  rows: CategoryCsvRow[];
  errors: ImportError[];
  insertCount: number;
  updateCount: number;
}

export interface CategoryImportActions {
  addCategory(name: string, id?: string): Promise<Category>;
  updateCategory(category: Category): Promise<void>;
}

const nameKey = (name: string): string => name.trim().toLowerCase();

export function parseCategoryCsv(text: string, categories: readonly Category[]): CategoryParseResult {
  const table = readCsvTable(text);
  if (!('columns' in table)) return { rows: [], errors: [table], insertCount: 0, updateCount: 0 };
  if (!table.columns.has('category_name')) return { rows: [], errors: [missingColumn('category_name')], insertCount: 0, updateCount: 0 };
  const ids = new Set(categories.map((category) => category.id));
  const names = new Set(categories.map((category) => nameKey(category.name)));
  const rows: CategoryCsvRow[] = [];
  const errors: ImportError[] = [];
  const seen = new Set<string>();
  let insertCount = 0;
  let updateCount = 0;
  for (const { rowNumber, cells } of table.rows) {
    const row: CategoryCsvRow = { rowNumber, category_id: cellOf(table, cells, 'category_id'), category_name: cellOf(table, cells, 'category_name') };
    if (row.category_name === '') {
      errors.push({ row: rowNumber, column: 'category_name', message: 'Category name is required' });
      continue;
    }
    const key = nameKey(row.category_name);
    if (seen.has(key)) errors.push({ row: rowNumber, column: 'category_name', message: `Duplicate category name in file: "${row.category_name}"` });
    seen.add(key);
    const namedOther = categories.some((category) => category.id !== row.category_id && nameKey(category.name) === key);
    if (row.category_id !== '' && names.has(key) && (!ids.has(row.category_id) || namedOther)) {
      errors.push({ row: rowNumber, column: 'category_id', message: `Category id conflicts with existing category name: "${row.category_name}"` });
    }
    if (ids.has(row.category_id) || names.has(key)) updateCount += 1;
    else insertCount += 1;
    rows.push(row);
  }
  return { rows, errors, insertCount, updateCount };
}

export async function applyCategoryImport(rows: readonly CategoryCsvRow[], categories: readonly Category[], actions: CategoryImportActions): Promise<{ inserted: number; updated: number }> {
  // The import's own copy: the state's category objects are never changed in place.
  let known: Category[] = categories.map(({ id, name }) => ({ id, name }));
  let inserted = 0;
  let updated = 0;
  for (const row of rows) {
    const name = row.category_name.trim();
    const key = nameKey(name);
    const target = known.find((category) => row.category_id !== '' && category.id === row.category_id) ?? known.find((category) => nameKey(category.name) === key);
    if (target) {
      const takenByOther = known.some((category) => category.id !== target.id && nameKey(category.name) === key);
      if (target.name !== name && !takenByOther) {
        await actions.updateCategory({ id: target.id, name });
        known = known.map((category) => (category.id === target.id ? { id: target.id, name } : category));
      }
      updated += 1;
    } else {
      const created = await actions.addCategory(name, row.category_id || generateId('C'));
      known = [...known, { id: created.id, name: created.name }];
      inserted += 1;
    }
  }
  return { inserted, updated };
}

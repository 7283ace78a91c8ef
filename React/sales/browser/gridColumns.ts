// The grid's column count, kept in local storage.
export const GRID_COLUMNS_KEY = 'morvel.productGridColumns';
export const GRID_COLUMN_CHOICES: readonly number[] = [2, 3, 4, 5];

export function readGridColumns(storage: Pick<Storage, 'getItem'> | null = safeLocalStorage()): number {
  const stored = storage?.getItem(GRID_COLUMNS_KEY);
  return stored === '2' || stored === '3' || stored === '4' || stored === '5' ? Number(stored) : 3;
}

export function writeGridColumns(columns: number, storage: Pick<Storage, 'setItem'> | null = safeLocalStorage()): void {
  try {
    storage?.setItem(GRID_COLUMNS_KEY, String(columns));
  } catch {
    // A full or refused local storage only loses the preference.
  }
}

function safeLocalStorage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

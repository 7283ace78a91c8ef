// An imported CSV file as a header (trimmed, lower-cased names to positions) and data rows
// numbered from 2, or the one error of a file without data rows.
import { readCsvRows } from '../../core/files/csv';

export interface ImportError {
  row: number;
  column?: string;
  message: string;
}

export interface CsvTable {
  columns: Map<string, number>;
  rows: { rowNumber: number; cells: string[] }[];
}

export const EMPTY_FILE_ERROR = 'File is empty or has no data rows';

export function readCsvTable(text: string): CsvTable | ImportError {
  const rows = readCsvRows(text);
  if (rows.length < 2) return { row: 0, message: EMPTY_FILE_ERROR };
  const columns = new Map<string, number>();
  rows[0].forEach((name, index) => columns.set(name.trim().toLowerCase(), index));
  return { columns, rows: rows.slice(1).map((cells, index) => ({ rowNumber: index + 2, cells })) };
}

// The apostrophe that an export puts before a text a spreadsheet would run as a formula.
const NEUTRALIZED_FORMULA = /^'(?=[=+\-@\t\r])/;

/**
 * The trimmed text of a named column of a row (empty when the file has no such column), without
 * the apostrophe an export put before a formula-like text, so an exported file reads back as it was.
 */
export function cellOf(table: CsvTable, cells: readonly string[], column: string): string {
  const index = table.columns.get(column);
  return index === undefined ? '' : (cells[index] ?? '').replace(NEUTRALIZED_FORMULA, '').trim();
}

export const missingColumn = (column: string): ImportError => ({ row: 1, column, message: `Missing required column: ${column}` });

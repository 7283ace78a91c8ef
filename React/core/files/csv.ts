// CSV files of every export and the reader of every import. Exports are comma-separated, lines
// joined by a line feed with none after the last, UTF-8 with a byte-order mark.
import { saveFile } from './saveFile';

const BOM = '\uFEFF';
export const CSV_MIME_TYPE = 'text/csv;charset=utf-8;';

/** Saves a CSV text, prefixed with the byte-order mark unless it already starts with it. */
export function saveCsv({ filename, csv }: { filename: string; csv: string }): void {
  saveFile({ filename, mimeType: CSV_MIME_TYPE, content: csv.startsWith(BOM) ? csv : BOM + csv });
}

// A spreadsheet runs a cell that starts with one of these as a formula; a leading apostrophe
// makes it plain text again (the apostrophe itself is not shown).
const FORMULA_START = /^[=+\-@\t\r]/;

/** A text that no spreadsheet reads as a formula. */
export function neutralizeFormula(text: string): string {
  return FORMULA_START.test(text) ? `'${text}` : text;
}

const quote = (text: string): string => `"${text.replace(/"/g, '""')}"`;

/**
 * A text cell quoted only when it holds a comma, a double quote or a line break; empty or
 * absent gives an empty cell.
 */
export function csvField(text: string | null | undefined): string {
  if (text === null || text === undefined || text === '') return '';
  const safe = neutralizeFormula(String(text));
  return /[",\n\r]/.test(safe) ? quote(safe) : safe;
}

/** A text cell always in double quotes, inner double quotes doubled. */
export function csvQuoted(text: string | null | undefined): string {
  return quote(neutralizeFormula(text === null || text === undefined ? '' : String(text)));
}

/** A number cell: a plain decimal number, never prefixed (0 for anything not finite). */
export function csvNumber(value: number | null | undefined): string {
  return typeof value === 'number' && Number.isFinite(value) ? String(value) : '0';
}

/** Lines joined by a line feed, none after the last. */
export function joinCsvLines(lines: readonly string[]): string {
  return lines.join('\n');
}

/**
 * The rows of a CSV text: a leading byte-order mark dropped; ";" as the delimiter when the
 * first line holds ";" and no ","; quoted stretches anywhere in a field; rows whose fields are
 * all blank dropped.
 */
export function readCsvRows(text: string): string[][] {
  const body = text.startsWith(BOM) ? text.slice(1) : text;
  const firstLine = body.split(/\r|\n/, 1)[0] ?? '';
  const delimiter = firstLine.includes(';') && !firstLine.includes(',') ? ';' : ',';
  const rows: string[][] = [];
  let row: string[] = [];
  let field = '';
  let quoted = false;
  const endRow = () => {
    row.push(field);
    field = '';
    if (row.some((cell) => cell.trim() !== '')) rows.push(row);
    row = [];
  };
  for (let i = 0; i < body.length; i += 1) {
    const ch = body[i];
    if (quoted) {
      if (ch === '"') {
        if (body[i + 1] === '"') {
          field += '"';
          i += 1;
        } else {
          quoted = false;
        }
      } else {
        field += ch;
      }
    } else if (ch === '"') {
      quoted = true;
    } else if (ch === delimiter) {
      row.push(field);
      field = '';
    } else if (ch === '\n' || ch === '\r') {
      if (ch === '\r' && body[i + 1] === '\n') i += 1;
      endRow();
    } else {
      field += ch;
    }
  }
  if (field !== '' || row.length > 0) endRow();
  return rows;
}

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
  const endRow = () => {
    row.push(field);
    field = '';
    if (row.some((cell) => cell.trim() !== '')) rows.push(row);
    row = [];
  };
  // Runs of ordinary characters are taken whole (a large file is read in one pass of slices,
  // not a character at a time); only quotes, the delimiter and line breaks are looked at.
  const special = delimiter === ';' ? /[;"\r\n]/g : /[,"\r\n]/g;
  let i = 0;
  while (i < body.length) {
    special.lastIndex = i;
    const found = special.exec(body);
    if (!found) {
      field += body.slice(i);
      break;
    }
    field += body.slice(i, found.index);
    const ch = found[0];
    i = found.index + 1;
    if (ch === '"') {
      // A quoted stretch: everything up to the closing quote, two quotes standing for one.
      for (;;) {
        const close = body.indexOf('"', i);
        if (close === -1) {
          field += body.slice(i);
          i = body.length;
          break;
        }
        field += body.slice(i, close);
        if (body[close + 1] === '"') {
          field += '"';
          i = close + 2;
        } else {
          i = close + 1;
          break;
        }
      }
    } else if (ch === delimiter) {
      row.push(field);
      field = '';
    } else {
      if (ch === '\r' && body[i] === '\n') i += 1;
      endRow();
    }
  }
  if (field !== '' || row.length > 0) endRow();
  return rows;
}

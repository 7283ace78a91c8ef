// CSV files as the user gets them (the bytes handed to the bridge's `shareFile`), opened by
// LibreOffice Calc headless the way a user opens them: comma-separated, double quotes, UTF-8.
// The sheets come back as rows of cells with their type, their text and any formula.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export interface SavedFileBytes {
  name: string;
  bytes: Uint8Array;
}

export interface CalcCell {
  type: string;
  text: string;
  formula: string | null;
}

/** The files `run` hands to the user, captured at the bridge as bytes. */
export function capturedFiles(run: () => void): SavedFileBytes[] {
  const host = window as unknown as { AndroidBridge?: object };
  const saved: SavedFileBytes[] = [];
  host.AndroidBridge = {
    shareFile: (name: string, _type: string, base64: string) => saved.push({ name, bytes: Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)) }),
  };
  try {
    run();
  } finally {
    delete host.AndroidBridge;
  }
  return saved;
}

/** The Calc program, or null when LibreOffice is not installed (Debian's libreoffice-calc-nogui). */
export function findCalc(): string | null {
  for (const name of ['soffice', 'libreoffice']) {
    try {
      execFileSync('sh', ['-c', `command -v ${name}`], { stdio: 'pipe' });
      return name;
    } catch {
      // not on the path
    }
  }
  return null;
}

const TABLE = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0';
const OFFICE = 'urn:oasis:names:tc:opendocument:xmlns:office:1.0';

function readSheet(xml: string): CalcCell[][] {
  const doc = new DOMParser().parseFromString(xml, 'application/xml');
  return Array.from(doc.getElementsByTagNameNS(TABLE, 'table-row')).map((row) => {
    const cells: CalcCell[] = [];
    const rowCells = Array.from(row.getElementsByTagNameNS(TABLE, 'table-cell'));
    for (const [index, cell] of rowCells.entries()) {
      const text = Array.from(cell.childNodes)
        .filter((node) => node.nodeType === 1)
        .map((node) => node.textContent ?? '')
        .join('\n');
      const repeat = Number(cell.getAttributeNS(TABLE, 'number-columns-repeated') ?? '1');
      const shown = { type: cell.getAttributeNS(OFFICE, 'value-type') ?? '', text, formula: cell.getAttributeNS(TABLE, 'formula') };
      // A run of empty cells at the end of a row is only Calc's filler; one inside the row is cells.
      if (repeat > 1 && shown.type === '' && text === '' && index === rowCells.length - 1) continue;
      for (let i = 0; i < repeat; i += 1) cells.push(shown);
    }
    return cells;
  });
}

/** Opens every file in one Calc run and returns its sheet, by file name. */
export function openInCalc(program: string, files: readonly SavedFileBytes[]): Record<string, CalcCell[][]> {
  const dir = mkdtempSync(join(tmpdir(), 'morvel-calc-'));
  try {
    const paths = files.map((file) => {
      const path = join(dir, file.name);
      writeFileSync(path, file.bytes);
      return path;
    });
    execFileSync(
      program,
      [
        `-env:UserInstallation=file://${join(dir, 'profile')}`,
        '--headless',
        '--norestore',
        '--infilter=CSV:44,34,76,1',
        '--convert-to',
        'fods',
        '--outdir',
        join(dir, 'out'),
        ...paths,
      ],
      { stdio: 'pipe', timeout: 120_000, env: { ...process.env, HOME: dir } },
    );
    return Object.fromEntries(files.map((file) => [file.name, readSheet(readFileSync(join(dir, 'out', file.name.replace(/\.csv$/, '.fods')), 'utf8'))]));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** What every exported CSV file is made of: the byte-order mark, line feeds only, no line end after the last line. */
export function csvFileShape(bytes: Uint8Array) {
  const body = new TextDecoder('utf-8', { ignoreBOM: true }).decode(bytes);
  return {
    byteOrderMark: bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf,
    carriageReturns: body.includes('\r'),
    endsWithLineFeed: body.endsWith('\n'),
  };
}

const escapeXml = (text: string): string => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

/**
 * A CSV file as Calc writes it: the text cells of `rows` put in a sheet, saved as CSV with the
 * given separator, double quotes and UTF-8 (line breaks inside a cell are paragraphs of it).
 */
export function csvWrittenByCalc(program: string, rows: readonly (readonly string[])[], separator: ',' | ';'): string {
  const dir = mkdtempSync(join(tmpdir(), 'morvel-calc-out-'));
  try {
    const cell = (text: string) =>
      `<table:table-cell office:value-type="string">${text.split('\n').map((line) => `<text:p>${escapeXml(line)}</text:p>`).join('')}</table:table-cell>`;
    const body = rows.map((row) => `<table:table-row>${row.map(cell).join('')}</table:table-row>`).join('\n');
    writeFileSync(
      join(dir, 'sheet.fods'),
      `<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="${OFFICE}" xmlns:table="${TABLE}" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Sheet1">
${body}
</table:table></office:spreadsheet></office:body></office:document>`,
    );
    const options = `${separator.charCodeAt(0)},34,76,1`;
    execFileSync(
      program,
      [`-env:UserInstallation=file://${join(dir, 'profile')}`, '--headless', '--norestore', '--convert-to', `csv:Text - txt - csv (StarCalc):${options}`, '--outdir', join(dir, 'out'), join(dir, 'sheet.fods')],
      { stdio: 'pipe', timeout: 120_000, env: { ...process.env, HOME: dir } },
    );
    return readFileSync(join(dir, 'out', 'sheet.csv'), 'utf8');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Files the program saved, opened by LibreOffice Calc headless the way a user opens a CSV
// (comma-separated, double quotes, UTF-8), read back from Calc's flat document as rows of
// cells with their type and their shown text.
import { execFileSync } from 'node:child_process';
import { closeSync, mkdtempSync, openSync, readSync, rmSync, writeFileSync } from 'node:fs';
import { StringDecoder } from 'node:string_decoder';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Download } from '@playwright/test';

export interface SheetCell {
  type: string;
  text: string;
}

const ENTITIES: Record<string, string> = { '&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"', '&apos;': "'" };
const decode = (xml: string) => xml.replace(/<[^>]+>/g, '').replace(/&(amp|lt|gt|quot|apos);/g, (entity) => ENTITIES[entity]);

function readRow(row: string): SheetCell[] {
  const cells: SheetCell[] = [];
  const found = [...row.matchAll(/<table:table-cell([^>]*?)(?:\/>|>([\s\S]*?)<\/table:table-cell>)/g)];
  for (const [index, match] of found.entries()) {
    const attributes = match[1];
    const type = /office:value-type="([^"]+)"/.exec(attributes)?.[1] ?? '';
    const text = [...(match[2] ?? '').matchAll(/<text:p[^>]*>([\s\S]*?)<\/text:p>/g)].map((p) => decode(p[1])).join('\n');
    const repeat = Number(/table:number-columns-repeated="(\d+)"/.exec(attributes)?.[1] ?? '1');
    // A run of empty cells closing a row is Calc's filler; one inside the row is cells.
    if (repeat > 1 && type === '' && text === '' && index === found.length - 1) continue;
    for (let i = 0; i < repeat; i += 1) cells.push({ type, text });
  }
  return cells;
}

const ROW_END = '</table:table-row>';

/** The rows of Calc's flat document, read piece by piece: a sheet of many sales is larger than one string may be. */
function readRows(path: string): SheetCell[][] {
  const rows: SheetCell[][] = [];
  const file = openSync(path, 'r');
  try {
    const chunk = Buffer.alloc(16 * 1024 * 1024);
    const decoder = new StringDecoder('utf8');
    let pending = '';
    for (let read = readSync(file, chunk); read > 0; read = readSync(file, chunk)) {
      pending += decoder.write(chunk.subarray(0, read));
      const end = pending.lastIndexOf(ROW_END);
      if (end < 0) continue;
      const complete = pending.slice(0, end + ROW_END.length);
      pending = pending.slice(end + ROW_END.length);
      for (const row of complete.match(/<table:table-row[\s\S]*?<\/table:table-row>/g) ?? []) rows.push(readRow(row));
    }
  } finally {
    closeSync(file);
  }
  return rows;
}

/** The bytes of a download. */
export async function downloadBytes(download: Download): Promise<Buffer> {
  const chunks: Buffer[] = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk as Buffer);
  return Buffer.concat(chunks);
}

/** Opens CSV files in one Calc run; each file's rows, by file name. */
export function openCsvInCalc(files: { name: string; bytes: Buffer }[]): Record<string, SheetCell[][]> {
  const dir = mkdtempSync(join(tmpdir(), 'morvel-day-calc-'));
  try {
    const paths = files.map((file) => {
      const path = join(dir, file.name);
      writeFileSync(path, file.bytes);
      return path;
    });
    execFileSync(
      'soffice',
      [`-env:UserInstallation=file://${join(dir, 'profile')}`, '--headless', '--norestore', '--infilter=CSV:44,34,76,1', '--convert-to', 'fods', '--outdir', join(dir, 'out'), ...paths],
      { stdio: 'pipe', timeout: 120_000, env: { ...process.env, HOME: dir } },
    );
    return Object.fromEntries(files.map((file) => [file.name, readRows(join(dir, 'out', file.name.replace(/\.csv$/, '.fods')))]));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** The rows below the header as records by column name. */
export function sheetRecords(rows: SheetCell[][]): Record<string, SheetCell>[] {
  const [header, ...body] = rows;
  return body.map((row) => Object.fromEntries(header.map((cell, index) => [cell.text, row[index] ?? { type: '', text: '' }])));
}

// The PDF files are read back by an outside reader (poppler's pdfinfo, pdftotext, pdfimages and
// pdftoppm), so a file that only looks right to its own writer fails here.
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, describe, expect, it, vi } from 'vitest';
import { buildImagePdf, buildTextPdf, LINES_PER_PAGE } from './pdfWriter';

// Outside readers and first renders are slow on a loaded machine; no test here measures time.
vi.setConfig({ testTimeout: 30_000 });

const here = dirname(fileURLToPath(import.meta.url));
const work = mkdtempSync(join(tmpdir(), 'morvel-pdf-'));
afterAll(() => rmSync(work, { recursive: true, force: true }));

let fileCount = 0;
function writePdf(bytes: Uint8Array): string {
  fileCount += 1;
  const file = join(work, `doc-${fileCount}.pdf`);
  writeFileSync(file, bytes);
  return file;
}

/** pdfinfo's fields; it fails (and so the test) on a file it cannot parse. `-f 1 -l N` lists every page's size. */
function pdfInfo(file: string, lastPage = 1): Record<string, string> {
  const out = execFileSync('pdfinfo', ['-f', '1', '-l', String(lastPage), file], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  const fields: Record<string, string> = {};
  for (const line of out.split('\n')) {
    const at = line.indexOf(':');
    if (at > 0) fields[line.slice(0, at).trim()] = line.slice(at + 1).trim();
  }
  return fields;
}

/** Text of one page (or all) in reading order. */
function pdfText(file: string, page?: number): string {
  const args = page ? ['-f', String(page), '-l', String(page)] : [];
  return execFileSync('pdftotext', [...args, '-layout', file, '-'], { encoding: 'utf8' });
}

/** What poppler writes to its error stream while reading (a wrong xref offset or stream length shows up here). */
function popplerComplaints(file: string): string {
  const texts = spawnSync('pdftotext', [file, '-'], { encoding: 'utf8' });
  const info = spawnSync('pdfinfo', [file], { encoding: 'utf8' });
  return `${texts.stderr}${info.stderr}`.trim() + (texts.status === 0 && info.status === 0 ? '' : ' (failed)');
}

/** The page rendered at 72 dpi (1 pixel = 1 point) as the bounding box of its non-white pixels, in points from the top left. */
function inkBox(file: string): { left: number; top: number; right: number; bottom: number; width: number; height: number } {
  const ppm = execFileSync('pdftoppm', ['-r', '72', '-f', '1', '-l', '1', file], { maxBuffer: 16 * 1024 * 1024 });
  // Binary PPM: "P6\n<w> <h>\n255\n" then RGB bytes.
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.subarray(0, 40).toString('latin1'));
  if (!header) throw new Error('pdftoppm gave no PPM');
  const width = Number(header[1]);
  const height = Number(header[2]);
  const start = header[0].length;
  let left = width;
  let top = height;
  let right = -1;
  let bottom = -1;
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const i = start + (y * width + x) * 3;
      if (ppm[i] < 200 || ppm[i + 1] < 200 || ppm[i + 2] < 200) {
        left = Math.min(left, x);
        right = Math.max(right, x);
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
      }
    }
  }
  return { left, top, right, bottom, width, height };
}

describe('buildTextPdf read back by poppler', () => {
  it('52 lines: two A4 pages of 51 and 1 line, Helvetica, title in the info dictionary', () => {
    const lines = Array.from({ length: 52 }, (_, i) => `Line ${String(i + 1).padStart(2, '0')} Rp 15.000`);
    const file = writePdf(buildTextPdf({ title: 'Laporan Harian', lines }));
    const info = pdfInfo(file, 2);
    expect(info.Pages).toBe('2');
    expect(info['PDF version']).toBe('1.4');
    expect(info.Title).toBe('Laporan Harian');
    expect(info.Producer).toBe('Morvel POS');
    expect(info['Page    1 size']).toMatch(/^595\.28 x 841\.89 pts \(A4\)/);
    expect(info['Page    2 size']).toMatch(/^595\.28 x 841\.89 pts \(A4\)/);
    const first = pdfText(file, 1);
    const second = pdfText(file, 2);
    expect(first).toContain('Line 01 Rp 15.000');
    expect(first).toContain('Line 51 Rp 15.000');
    expect(first).not.toContain('Line 52');
    expect(second.trim()).toBe('Line 52 Rp 15.000');
    expect(popplerComplaints(file)).toBe('');
    const fonts = execFileSync('pdffonts', [file], { encoding: 'utf8' });
    expect(fonts).toMatch(/Helvetica\s+Type 1/);
    expect(LINES_PER_PAGE).toBe(51);
  });

  it('lines read top to bottom in order, 15 points apart', () => {
    const file = writePdf(buildTextPdf({ title: 't', lines: ['alpha', 'beta', 'gamma'] }));
    const bbox = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
    const words = [...bbox.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>(\w+)<\/word>/g)].map((m) => ({
      x: Number(m[1]),
      y: Number(m[2]),
      word: m[3],
    }));
    expect(words.map((w) => w.word)).toEqual(['alpha', 'beta', 'gamma']);
    expect(words[0].x).toBeCloseTo(28, 0);
    expect(words[1].y - words[0].y).toBeCloseTo(15, 1);
    expect(words[2].y - words[1].y).toBeCloseTo(15, 1);
  });

  it('parentheses and backslashes survive in the title and the text', () => {
    const tricky = 'Shift (pagi) \\ A) (B';
    const file = writePdf(buildTextPdf({ title: tricky, lines: [tricky] }));
    expect(pdfInfo(file).Title).toBe(tricky);
    expect(pdfText(file).trim()).toBe(tricky);
    expect(popplerComplaints(file)).toBe('');
  });

  it('accented letters and the euro sign read back as written; a non-Latin title survives in the info', () => {
    const file = writePdf(buildTextPdf({ title: 'Laporan – Kafé 日本', lines: ['José Müller €5 “ok”', 'Ærø ñ'] }));
    expect(pdfText(file).trim().split('\n').map((l) => l.trim())).toEqual(['José Müller €5 “ok”', 'Ærø ñ']);
    expect(pdfInfo(file).Title).toBe('Laporan – Kafé 日本');
    expect(popplerComplaints(file)).toBe('');
  });

  it('characters the font cannot show print as a question mark, not as stray bytes', () => {
    const file = writePdf(buildTextPdf({ title: 't', lines: ['Kopi 日本 ok'] }));
    expect(pdfText(file).trim()).toBe('Kopi ?? ok');
  });

  it('no lines and no title: one page with one empty line', () => {
    const file = writePdf(buildTextPdf({ title: '', lines: [] }));
    expect(pdfInfo(file).Pages).toBe('1');
    expect(pdfText(file).trim()).toBe('');
    expect(popplerComplaints(file)).toBe('');
  });

  it('starts with the binary marker line and ends in %%EOF', () => {
    const bytes = buildTextPdf({ title: 'x', lines: ['y'] });
    expect(Array.from(bytes.subarray(0, 18))).toEqual([
      0x25, 0x50, 0x44, 0x46, 0x2d, 0x31, 0x2e, 0x34, 0x0a, 0x25, 0xc3, 0xbf, 0xc3, 0xbf, 0xc3, 0xbf, 0xc3, 0xbf,
    ]);
    expect(new TextDecoder().decode(bytes.subarray(-6))).toBe('\n%%EOF');
  });

  it('many pages stay readable (xref offsets checked by the reader)', () => {
    const lines = Array.from({ length: 51 * 7 + 3 }, (_, i) => `row ${i + 1}`);
    const file = writePdf(buildTextPdf({ title: 'big', lines }));
    expect(pdfInfo(file).Pages).toBe('8');
    expect(pdfText(file, 8).trim().split(/\s+/).slice(-2)).toEqual(['row', '360']);
    expect(popplerComplaints(file)).toBe('');
  });
});

describe('buildImagePdf read back by poppler', () => {
  const wide = new Uint8Array(readFileSync(join(here, '__fixtures__', 'wide-capture.jpg')));
  const tall = new Uint8Array(readFileSync(join(here, '__fixtures__', 'tall-capture.jpg')));

  it('a capture wider than tall: full width inside the margins, centred, hanging from the top margin', () => {
    const file = writePdf(buildImagePdf({ jpegBytes: wide, imageWidth: 300, imageHeight: 120, title: 'ORD-1765807509000' }));
    const info = pdfInfo(file);
    expect(info.Pages).toBe('1');
    expect(info.Title).toBe('ORD-1765807509000');
    expect(info['Page    1 size'] ?? info['Page size']).toMatch(/^595\.28 x 841\.89 pts \(A4\)/);
    const images = execFileSync('pdfimages', ['-list', file], { encoding: 'utf8' });
    expect(images).toMatch(/\s300\s+120\s+rgb\s+3\s+8\s+jpeg/);
    const box = inkBox(file);
    // 539.28 × 215.71 points at (28, 28) from the top left.
    expect(box.left).toBeGreaterThanOrEqual(27);
    expect(box.left).toBeLessThanOrEqual(29);
    expect(box.right).toBeGreaterThanOrEqual(box.width - 30);
    expect(box.top).toBeGreaterThanOrEqual(27);
    expect(box.top).toBeLessThanOrEqual(29);
    expect(box.bottom - box.top).toBeGreaterThanOrEqual(213);
    expect(box.bottom - box.top).toBeLessThanOrEqual(217);
    expect(popplerComplaints(file)).toBe('');
  });

  it('a very tall capture: full inner height, narrower, centred across the page', () => {
    const file = writePdf(buildImagePdf({ jpegBytes: tall, imageWidth: 100, imageHeight: 1200, title: 'Invoice' }));
    const box = inkBox(file);
    // 785.89 points high, 65.49 wide, centred: left edge at (595.28 − 65.49) / 2 = 264.9.
    expect(box.top).toBeGreaterThanOrEqual(27);
    expect(box.top).toBeLessThanOrEqual(29);
    expect(box.bottom).toBeGreaterThanOrEqual(box.height - 30);
    expect(box.left).toBeGreaterThanOrEqual(263);
    expect(box.left).toBeLessThanOrEqual(266);
    expect(box.right - box.left).toBeGreaterThanOrEqual(63);
    expect(box.right - box.left).toBeLessThanOrEqual(67);
  });
});

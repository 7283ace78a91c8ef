// An outside decoder reads what the label code draws: zbarimg (zbar-tools) decodes every
// EAN-13, EAN-8 and Code 128 image, rendered by rsvg-convert, and the ESC/POS raster made from
// it, turned back into an image by our decoder. Both images are black and white, as the printer
// and a scanner see them: the image's frame is an 8 % grey line that zbar would take for an edge.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { code128Values, completeEan, generateBarcodeSvg, symbologyOf } from './barcodeSvg';
import { isDarkPixel, rasterFromPixels, rasterSize } from './escposRaster';
import { labelJobBytes, labelWidth } from './labelPrint';
import { decodeEscPos, rasterToPbm } from '../test/escposDecoder';
import { decodePng, type Pixels } from '../test/pngPixels';

const run = promisify(execFile);

const EAN13 = ['590123412345', '4006381333931', '001234567890', '978020137962', '2000000000008'];
const EAN8 = ['9638507', '73513537', '0000000', '5512345'];

// Every character of code set B but DEL (zbar hands DEL on as a control character), eight a code.
const PRINTABLE = Array.from({ length: 95 }, (_unused, i) => String.fromCharCode(32 + i)).join('');
const PRINTABLE_CODES = Array.from({ length: Math.ceil(PRINTABLE.length / 8) }, (_unused, i) => `[${PRINTABLE.slice(i * 8, i * 8 + 8)}]`);

// Two-character codes whose check value is each of 95 to 102, the values no character reaches.
function codeWithCheckValue(check: number): string {
  for (let a = 33; a < 127; a += 1)
    for (let b = 33; b < 127; b += 1) {
      const code = String.fromCharCode(a, b);
      if (code128Values(code).at(-2) === check) return code;
    }
  throw new Error(`no code with check value ${check}`);
}
const CHECK_CODES = Array.from({ length: 8 }, (_unused, i) => codeWithCheckValue(95 + i));

const CODE128 = ['ABC-123', '12345', 'Kopi Susu 1L', 'SKU-000123', ...PRINTABLE_CODES, ...CHECK_CODES];

const ZBAR_TYPE = { ean13: 'EAN-13', ean8: 'EAN-8', code128: 'CODE-128' } as const;

interface Label {
  code: string;
  expected: string;
  type: string;
}

const LABELS: Label[] = [...EAN13, ...EAN8, ...CODE128].map((code) => {
  const symbology = symbologyOf(code);
  return { code, type: ZBAR_TYPE[symbology], expected: symbology === 'code128' ? code.trim() : completeEan(code.trim()) };
});

let folder = '';

beforeAll(async () => {
  folder = await mkdtemp(join(tmpdir(), 'morvel-barcodes-'));
});

afterAll(async () => {
  await rm(folder, { recursive: true, force: true });
});

/** The image drawn by rsvg-convert (at its own size, or the given one), as RGBA pixels. */
async function renderPixels(svg: string, name: string, width?: number, height?: number): Promise<Pixels> {
  const svgFile = join(folder, `${name}.svg`);
  const pngFile = join(folder, `${name}.png`);
  await writeFile(svgFile, svg);
  const size = width && height ? ['-w', String(width), '-h', String(height)] : [];
  await spawnLimited(() => run('rsvg-convert', [...size, '-b', 'white', '-o', pngFile, svgFile]));
  return decodePng(await readFile(pngFile));
}

// A few renderers at a time: a busy machine slows down far more with dozens at once.
let running = 0;
const waiting: (() => void)[] = [];
async function spawnLimited<T>(work: () => Promise<T>): Promise<T> {
  while (running >= 4) await new Promise<void>((wake) => waiting.push(wake));
  running += 1;
  try {
    return await work();
  } finally {
    running -= 1;
    waiting.shift()?.();
  }
}

/** Black and white by the printer's rule, as a binary PBM. */
function blackAndWhite(pixels: Uint8Array, width: number, height: number): Uint8Array {
  const rowBytes = Math.ceil(width / 8);
  const header = new TextEncoder().encode(`P4\n${width} ${height}\n`);
  const image = new Uint8Array(header.length + rowBytes * height);
  image.set(header, 0);
  for (let y = 0; y < height; y += 1)
    for (let x = 0; x < width; x += 1) {
      const at = (y * width + x) * 4;
      if (isDarkPixel(pixels[at], pixels[at + 1], pixels[at + 2])) image[header.length + y * rowBytes + (x >> 3)] |= 0x80 >> (x & 7);
    }
  return image;
}

/** zbarimg over the files: what it read from each, as "TYPE:data". */
async function decode(files: string[]): Promise<Map<string, string[]>> {
  const { stdout } = await run('zbarimg', ['--xml', '-q', ...files], { maxBuffer: 16 << 20 }).catch(
    (error: { stdout?: string }) => ({ stdout: error.stdout ?? '' }),
  );
  const found = new Map<string, string[]>();
  for (const source of stdout.split('<source href=').slice(1)) {
    const href = /^'([^']*)'|^"([^"]*)"/.exec(source);
    const file = href?.[1] ?? href?.[2] ?? '';
    const symbols = [...source.matchAll(/<symbol type='([^']+)'[\s\S]*?<data><!\[CDATA\[([\s\S]*?)\]\]><\/data>/g)].map(
      (match) => `${match[1]}:${match[2]}`,
    );
    found.set(file, symbols);
  }
  return found;
}

function expectDecoded(found: Map<string, string[]>, files: string[]): void {
  const read = LABELS.map((label, i) => [label.code, found.get(files[i]) ?? []]);
  expect(read).toEqual(LABELS.map((label) => [label.code, [`${label.type}:${label.expected}`]]));
}

describe('zbarimg reads the barcode labels', () => {
  it('from the SVG image rendered to PNG', async () => {
    const files = await Promise.all(
      LABELS.map(async (label, i) => {
        const { data, width, height } = await renderPixels(generateBarcodeSvg(label.code, 'Label & Co'), `svg-${i}`);
        const file = join(folder, `svg-${i}.pbm`);
        await writeFile(file, blackAndWhite(data, width, height));
        return file;
      }),
    );
    expectDecoded(await decode(files), files);
  }, 180_000);

  it.each(['58mm', '80mm'])('from the ESC/POS label raster on %s paper', async (paper) => {
    const files = await Promise.all(
      LABELS.map(async (label, i) => {
        const svg = generateBarcodeSvg(label.code, 'Label & Co');
        const viewBox = /viewBox="0 0 ([\d.]+) ([\d.]+)"/.exec(svg);
        const size = rasterSize(Number(viewBox?.[1]), Number(viewBox?.[2]), labelWidth(paper));
        const { data } = await renderPixels(svg, `raster-${paper}-${i}`, size.width, size.height);
        const job = labelJobBytes(rasterFromPixels(data, size.width, size.height));
        const raster = decodeEscPos(job).find((item) => item.kind === 'raster');
        if (!raster || raster.kind !== 'raster') throw new Error('no raster in the label job');
        const file = join(folder, `raster-${paper}-${i}.pbm`);
        await writeFile(file, rasterToPbm(raster));
        return file;
      }),
    );
    expectDecoded(await decode(files), files);
  }, 180_000);
});

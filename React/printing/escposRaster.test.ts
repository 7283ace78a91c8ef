import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { imageToEscPosBitmap, isDarkPixel, rasterFromPixels, rasterSize } from './escposRaster';
import { decodeEscPos, rasterToText } from '../test/escposDecoder';

/** RGBA pixels from rows of "#" (black), "." (white), "r", "g", "b" (pure colours). */
function pixels(rows: string[]): Uint8ClampedArray {
  const colours: Record<string, number[]> = { '#': [0, 0, 0], '.': [255, 255, 255], r: [255, 0, 0], g: [0, 255, 0], b: [0, 0, 255] };
  const data = new Uint8ClampedArray(rows.length * rows[0].length * 4);
  rows.forEach((row, y) =>
    [...row].forEach((char, x) => {
      data.set([...colours[char], 255], (y * row.length + x) * 4);
    }),
  );
  return data;
}

describe('raster size', () => {
  it.each([
    ['a 500 x 250 logo at most 384 wide', 500, 250, 384, 384, 192],
    ['30 wide: rounded down to 24', 30, 10, 384, 24, 10],
    ['5 wide: at least 8', 5, 5, 384, 8, 5],
    ['the EAN-13 image on 58 mm', 351, 187, 384, 344, 187],
    ['exactly the maximum', 384, 100, 384, 384, 100],
    ['one dot over', 385, 100, 384, 384, 99],
    ['a label on 80 mm', 435.2, 223, 400, 400, 204],
    ['very flat', 1000, 2, 384, 384, 0],
  ])('%s', (_name, width, height, max, expectedWidth, expectedHeight) => {
    expect(rasterSize(width, height, max)).toEqual({ width: expectedWidth, height: expectedHeight });
  });
});

describe('raster block', () => {
  it.each<[string, [number, number, number], boolean]>([
    ['black', [0, 0, 0], true],
    ['mid grey 127', [127, 127, 127], true],
    ['grey 128', [128, 128, 128], false],
    ['pure red', [255, 0, 0], true],
    ['pure green', [0, 255, 0], false],
    ['pure blue', [0, 0, 255], true],
    ['white', [255, 255, 255], false],
  ])('%s prints %s', (_name, [r, g, b], dark) => {
    expect(isDarkPixel(r, g, b)).toBe(dark);
  });

  it('a 16 x 3 image: header, rows top first, leftmost pixel in the high bit, then left alignment', () => {
    const image = ['#.......#######.', '........#......#', 'rgb.............'];
    const block = rasterFromPixels(pixels(image), 16, 3);
    expect([...block]).toEqual([
      0x1b, 0x61, 0x01, 0x1d, 0x76, 0x30, 0x00, 2, 0, 3, 0,
      0b10000000, 0b11111110,
      0b00000000, 0b10000001,
      0b10100000, 0b00000000,
      0x1b, 0x61, 0x00,
    ]);
  });

  it('counts above 255 go low byte first', () => {
    const width = 8 * 260;
    const height = 300;
    const block = rasterFromPixels(new Uint8ClampedArray(width * height * 4).fill(255), width, height);
    expect([...block.subarray(7, 11)]).toEqual([260 & 0xff, 260 >> 8, 300 & 0xff, 300 >> 8]);
    expect(block.length).toBe(11 + 260 * 300 + 3);
  });

  it('decodes back to the same picture', () => {
    const image = ['#.#.#.#.#.#.#.#.#.#.#.#.', '.##########..########.##', '........................', '#######################.'];
    const [align, raster, back] = decodeEscPos(rasterFromPixels(pixels(image), 24, 4));
    expect(align).toEqual({ kind: 'align', value: 1 });
    expect(back).toEqual({ kind: 'align', value: 0 });
    if (raster.kind !== 'raster') throw new Error('no raster');
    expect([raster.width, raster.height, raster.mode]).toEqual([24, 4, 0]);
    expect(rasterToText(raster)).toEqual(image);
  });

  it('refuses a width that is not a multiple of 8 or too few pixels', () => {
    expect(() => rasterFromPixels(new Uint8ClampedArray(12 * 4), 12, 1)).toThrow('multiple of 8');
    expect(() => rasterFromPixels(new Uint8ClampedArray(8 * 4), 8, 2)).toThrow('cannot hold');
  });
});

describe('imageToEscPosBitmap', () => {
  interface FakeContext {
    fillStyle: string;
    calls: string[];
    fillRect(x: number, y: number, w: number, h: number): void;
    drawImage(image: unknown, x: number, y: number, w: number, h: number): void;
    getImageData(x: number, y: number, w: number, h: number): { data: Uint8ClampedArray };
  }
  let context: FakeContext | null;
  let imageSize: { width: number; height: number } | 'fails';

  class FakeImage {
    crossOrigin = '';
    naturalWidth = 0;
    naturalHeight = 0;
    width = 0;
    height = 0;
    onload: (() => void) | null = null;
    onerror: (() => void) | null = null;
    set src(_value: string) {
      setTimeout(() => {
        if (imageSize === 'fails') return this.onerror?.();
        this.naturalWidth = this.width = imageSize.width;
        this.naturalHeight = this.height = imageSize.height;
        this.onload?.();
      }, 0);
    }
  }

  beforeEach(() => {
    vi.stubGlobal('Image', FakeImage);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    context = {
      fillStyle: '',
      calls: [],
      fillRect(x, y, w, h) {
        this.calls.push(`fill ${this.fillStyle} ${x},${y},${w},${h}`);
      },
      drawImage(_image, x, y, w, h) {
        this.calls.push(`draw ${x},${y},${w},${h}`);
      },
      // A left half black, right half white picture of the asked size.
      getImageData(_x, _y, w, h) {
        const data = new Uint8ClampedArray(w * h * 4).fill(255);
        for (let y = 0; y < h; y += 1) for (let x = 0; x < w / 2; x += 1) data.set([0, 0, 0], (y * w + x) * 4);
        return { data };
      },
    };
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(() => context as unknown as CanvasRenderingContext2D);
  });

  afterEach(() => vi.unstubAllGlobals());

  it.each([
    [500, 250, 384, 48, 192],
    [30, 4, 384, 3, 4],
    [5, 2, 384, 1, 2],
  ])('a %i x %i image at most %i wide: %i bytes a row, %i rows, drawn on white first', async (w, h, max, rowBytes, rows) => {
    imageSize = { width: w, height: h };
    const block = await imageToEscPosBitmap('data:image/png;base64,AAAA', max);
    if (!block) throw new Error('no raster');
    const [, raster] = decodeEscPos(block);
    if (raster.kind !== 'raster') throw new Error('no raster');
    expect([raster.rowBytes, raster.height]).toEqual([rowBytes, rows]);
    expect(context?.calls).toEqual([`fill #ffffff 0,0,${rowBytes * 8},${rows}`, `draw 0,0,${rowBytes * 8},${rows}`]);
    expect(rasterToText(raster)[0]).toBe('#'.repeat(rowBytes * 4) + '.'.repeat(rowBytes * 4));
  });

  it('an image that does not load: null, logged', async () => {
    imageSize = 'fails';
    expect(await imageToEscPosBitmap('https://example.test/logo.png')).toBeNull();
    expect(console.error).toHaveBeenCalledWith('[ESC/POS] Failed to load image');
  });

  it('no drawing context: null', async () => {
    imageSize = { width: 16, height: 16 };
    context = null;
    expect(await imageToEscPosBitmap('data:image/png;base64,AAAA')).toBeNull();
  });

  it('a canvas that refuses its pixels: null, logged', async () => {
    imageSize = { width: 16, height: 16 };
    if (context)
      context.getImageData = () => {
        throw new Error('tainted canvas');
      };
    expect(await imageToEscPosBitmap('https://other.test/logo.png')).toBeNull();
    expect(console.error).toHaveBeenCalledWith('[ESC/POS] Bitmap conversion error:', expect.any(Error));
  });
});

// The logo conversion over a fixture picture: its size rule, the black-and-white threshold,
// transparency kept, and the file type test.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { decodePng } from '../../test/pngPixels';
import { isPngFile, logoSize, toBlackAndWhite } from './logoImage';

// 1024 × 300: columns 0–511 rgb(200,180,150), 512–767 rgb(220,200,180), 768–1023 transparent.
const fixture = decodePng(new Uint8Array(readFileSync(join(dirname(fileURLToPath(import.meta.url)), '__fixtures__', 'logo-1024x300.png'))));
const pixelAt = (data: Uint8Array, x: number, y = 0) => [...data.subarray((y * fixture.width + x) * 4, (y * fixture.width + x) * 4 + 4)];

describe('the shop logo', () => {
  it.each([
    [1024, 300, 512, 150],
    [200, 80, 200, 80],
    [512, 512, 512, 512],
    [513, 1, 512, 1],
    [5000, 3, 512, 1],
  ])('a %i × %i picture becomes %i × %i', (width, height, outWidth, outHeight) => {
    expect(logoSize(width, height)).toEqual({ width: outWidth, height: outHeight });
  });

  it('turns the fixture black below luminance 190, white above, and keeps transparent pixels', () => {
    expect(logoSize(fixture.width, fixture.height)).toEqual({ width: 512, height: 150 });
    const before = pixelAt(fixture.data, 900);
    const data = Uint8Array.from(fixture.data);
    toBlackAndWhite(data);
    expect(pixelAt(fixture.data, 10)).toEqual([200, 180, 150, 255]); // luminance 182.09
    expect(pixelAt(data, 10)).toEqual([0, 0, 0, 255]);
    expect(pixelAt(fixture.data, 600)).toEqual([220, 200, 180, 255]); // luminance 202.81
    expect(pixelAt(data, 600, 299)).toEqual([255, 255, 255, 255]);
    expect(before[3]).toBe(0);
    expect(pixelAt(data, 900)).toEqual(before);
    const levels = new Set<number>();
    for (let at = 0; at < data.length; at += 4) if (data[at + 3] !== 0) levels.add(data[at]);
    expect([...levels].sort()).toEqual([0, 255]);
  });

  it('keeps the alpha of a half-transparent pixel while it turns it black or white', () => {
    const data = new Uint8ClampedArray([10, 10, 10, 128, 250, 250, 250, 1]);
    toBlackAndWhite(data);
    expect([...data]).toEqual([0, 0, 0, 128, 255, 255, 255, 1]);
  });

  it.each([
    [{ type: 'image/png', name: 'logo' }, true],
    [{ type: 'image/jpeg', name: 'logo.PNG' }, true],
    [{ type: '', name: 'shop.png' }, true],
    [{ type: 'image/jpeg', name: 'logo.jpg' }, false],
    [{ type: 'image/svg+xml', name: 'logo.png.svg' }, false],
  ])('the type test of %o is %s', (file, passes) => {
    expect(isPngFile(file)).toBe(passes);
  });
});

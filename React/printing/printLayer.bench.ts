// Figures for the page's print work that runs on the script thread: rasterising a logo and a
// label, base64 of a raster job, and drawing barcode images. Run: npx vitest bench --run React/printing
import { bench, describe } from 'vitest';
import { generateBarcodeSvg } from './barcodeSvg';
import { rasterFromPixels } from './escposRaster';
import { bufferToBase64, combineBuffers, textToEscPosBuffer } from './escposText';

function noisePixels(width: number, height: number): Uint8ClampedArray {
  const data = new Uint8ClampedArray(width * height * 4);
  let seed = 7;
  for (let i = 0; i < data.length; i += 1) {
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    data[i] = seed & 0xff;
  }
  return data;
}

const logo = noisePixels(384, 192);
const label = noisePixels(400, 230);
const receiptText = 'Kopi Susu                2 x Rp 18.000\n'.repeat(60);
const job = combineBuffers(rasterFromPixels(logo, 384, 192), textToEscPosBuffer(receiptText));

describe('rasters', () => {
  bench('logo 384 x 192 to GS v 0', () => {
    rasterFromPixels(logo, 384, 192);
  });
  bench('label 400 x 230 to GS v 0', () => {
    rasterFromPixels(label, 400, 230);
  });
});

describe('job text', () => {
  bench(`base64 of a logo receipt (${job.length} bytes)`, () => {
    bufferToBase64(job);
  });
});

describe('barcode images', () => {
  bench('EAN-13 with a label', () => {
    generateBarcodeSvg('590123412345', 'Kopi Susu');
  });
  bench('Code 128, 20 characters', () => {
    generateBarcodeSvg('SKU-2026-000123-ABCD', 'Kopi Susu');
  });
});

// Building printed documents: a receipt of many lines, and text and image PDFs held in memory.
// Run: npx vitest bench --run React/printing/printedDocuments.bench.ts
import { bench, describe } from 'vitest';
import { cartLine, transaction } from '../test/stateFixtures';
import { buildImagePdf, buildTextPdf } from './pdfWriter';
import { buildPlainTextReceipt } from './textReceipt';

const lines = (n: number) =>
  Array.from({ length: n }, (_, i) => cartLine(`s${i}`, { productName: `Product number ${i} with a longer name`, price: 12_500, activePrice: 12_500, quantity: 1 + (i % 3), discount: i % 5, discountType: 'percentage' }));
const sale20 = transaction('b20', { items: lines(20), total: 1 });
const sale500 = transaction('b500', { items: lines(500), total: 1 });
const report = Array.from({ length: 10_000 }, (_, i) => `Row ${i}  Sari  08:00  17:00  9 h`);
const jpeg4mb = new Uint8Array(4 << 20).map((_v, i) => i & 0xff);

describe('receipt text', () => {
  bench('20 lines, 58 mm', () => {
    buildPlainTextReceipt(sale20, { locale: 'id', currency: 'IDR', receiptFooterNote: 'Terima kasih atas kunjungan anda' });
  });
  bench('500 lines, 80 mm', () => {
    buildPlainTextReceipt(sale500, { locale: 'en', currency: 'USD', printerConfig: { paperWidth: '80mm' } });
  });
});

describe('PDF', () => {
  bench('text PDF of 10,000 lines (197 pages)', () => {
    buildTextPdf({ title: 'Attendance', lines: report });
  }, { iterations: 20 });
  bench('image PDF around a 4 MiB capture', () => {
    buildImagePdf({ jpegBytes: jpeg4mb, imageWidth: 2048, imageHeight: 6000, title: 'ORD-1' });
  }, { iterations: 20 });
});

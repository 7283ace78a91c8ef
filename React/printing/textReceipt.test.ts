// Receipts as golden texts for a table of sales, and the layout rules a golden text cannot show.
// Set UPDATE_GOLDEN=1 to rewrite the golden files after a deliberate layout change (then read them).
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { matchGolden } from './__fixtures__/golden';
import { SALE_CASES, SALE_TIME } from './__fixtures__/sales';
import { cartLine, transaction } from '../test/stateFixtures';
import {
  amountLine,
  buildPlainTextReceipt,
  formatReceiptMoney,
  twoColumns,
  wrapFooterNote,
  wrapReceiptText,
} from './textReceipt';
import { chargedLine } from './receiptLines';

process.env.TZ = 'UTC';

const GOLDEN_DIR = join(dirname(fileURLToPath(import.meta.url)), '__fixtures__', 'receipts');

/** The money amount ending a printed line, read back from the text. */
function parseAmount(text: string, currencyPrefix: string, group: string, decimal: string): number {
  const match = /(?:Rp |\$)(-?[\d.,]+)$/.exec(text);
  if (!match || !text.includes(currencyPrefix)) return Number.NaN;
  return Number(match[1].split(group).join('').replace(decimal, '.'));
}

describe('buildPlainTextReceipt golden texts', () => {
  it.each(SALE_CASES)('$name', ({ name, sale, options }) => {
    matchGolden(GOLDEN_DIR, name, buildPlainTextReceipt(sale, options));
  });

  it.each(SALE_CASES)('$name: no line but an item\'s own text is wider than the paper, item rows fill it, five feeds end it', ({ sale, options }) => {
    const text = buildPlainTextReceipt(sale, options);
    const width = options.printerConfig?.paperWidth === '80mm' ? 48 : 32;
    expect(text.endsWith('\n\n\n\n\n\n')).toBe(true);
    expect(text.endsWith('\n\n\n\n\n\n\n')).toBe(false);
    // An item's name, variant and note print as one line each, however long.
    const itemTexts = new Set(sale.items.flatMap((item) => [item.productName, `  [${item.variantLabel}]`, `  ${options.locale === 'en' ? 'note: ' : 'catatan: '}${item.note}`]));
    for (const l of text.split('\n')) if (!itemTexts.has(l)) expect(l.length).toBeLessThanOrEqual(width);
    const itemRows = text.split('\n').filter((l) => / x /.test(l));
    for (const row of itemRows) expect(row).toHaveLength(width);
  });
});

describe('receipt lines add up to the total', () => {
  // Every sale in the table: Σ printed line amounts + tax + service + delivery − discount − points = total.
  it.each(SALE_CASES)('$name', ({ sale, options }) => {
    const text = buildPlainTextReceipt(sale, options);
    const en = options.locale === 'en';
    const prefix = options.currency === 'USD' ? '$' : 'Rp ';
    const [group, decimal] = en ? [',', '.'] : ['.', ','];
    const rows = text.split('\n').filter((l) => / x /.test(l));
    const printedSum = rows.reduce((sum, row) => sum + parseAmount(row, prefix, group, decimal), 0);
    const subtotalLine = text.split('\n').find((l) => l.startsWith('Subtotal'));
    expect(subtotalLine).toBeDefined();
    expect(parseAmount(subtotalLine!, prefix, group, decimal)).toBeCloseTo(printedSum, 6);
    const extras = sale.tax + sale.serviceCharge + (sale.deliveryFee ?? 0) - sale.discount - sale.pointsDiscount;
    expect(printedSum + extras).toBeCloseTo(sale.total, 6);
  });

  it('prints a tier-priced, discounted line at the charged unit price and names the discount', () => {
    const sale = transaction('t', {
      items: [cartLine('n', { productName: 'Nasi Goreng', price: 10_000, activePrice: 9_999, quantity: 3, discount: 10, discountType: 'percentage' })],
      total: 27_000,
      tenderedAmount: 27_000,
    });
    const lines = buildPlainTextReceipt(sale, { locale: 'id', currency: 'IDR' }).split('\n');
    const row = lines.findIndex((l) => l.startsWith('3 x '));
    expect(lines[row]).toBe(twoColumns('3 x Rp 9.000', 'Rp 27.000', 32));
    expect(lines[row - 1]).toBe('  Diskon 10% -Rp 2.997');
    expect(lines.find((l) => l.startsWith('Subtotal'))).toBe(amountLine('Subtotal', 'Rp 27.000', 32));
  });

  it.each([
    ['percentage over 100 acts as 100', { price: 8_000, discount: 150, discountType: 'percentage' as const }, 0],
    ['nominal above the unit leaves 0', { price: 8_000, discount: 9_000, discountType: 'nominal' as const }, 0],
    ['negative discount changes nothing', { price: 8_000, discount: -5, discountType: 'nominal' as const }, 8_000],
    ['adjustment lines keep their amount', { price: -5_000, discount: 1_000, isAdjustment: true }, -5_000],
    ['missing price is 0', { price: undefined as unknown as number, activePrice: undefined as unknown as number }, 0],
  ])('%s', (_name, fields, unit) => {
    const charged = chargedLine({ activePrice: fields.price, quantity: 2, ...fields });
    expect(charged.unitPrice).toBe(unit);
    expect(charged.lineTotal).toBe(unit * 2);
  });
});

describe('receipt layout rules', () => {
  it('58 mm rupiah: 2 x Rp 15.000 on the left, Rp 30.000 ending at column 32', () => {
    const sale = transaction('a', { timestamp: SALE_TIME, items: [cartLine('k', { productName: 'Kopi', price: 15_000, activePrice: 15_000, quantity: 2 })], total: 30_000 });
    const row = buildPlainTextReceipt(sale, { locale: 'id', currency: 'IDR' }).split('\n').find((l) => l.startsWith('2 x '));
    expect(row).toBe(`2 x Rp 15.000${' '.repeat(32 - 13 - 9)}Rp 30.000`);
  });

  it.each([
    ['short right part still takes 10 columns; left cut at 22', 'L'.repeat(30), 'Rp 5', 32, `${'L'.repeat(22)}      Rp 5`],
    ['right part longer than 10 columns', 'Left', 'Rp 1.000.000', 32, `Left${' '.repeat(16)}Rp 1.000.000`],
    ['right part wider than the line takes it all', 'Left', 'X'.repeat(40), 32, 'X'.repeat(40)],
  ])('twoColumns: %s', (_name, left, right, width, expected) => {
    expect(twoColumns(left, right, width)).toBe(expected);
  });

  it('amountLine: a label longer than the line is not cut', () => {
    const label = 'Poin ditukarkan (1200000 PTS)';
    expect(amountLine(label, 'Rp 1.200.000', 32)).toBe(`${label}Rp 1.200.000`);
    expect(amountLine('Total', 'Rp 5', 32)).toBe(`Total${' '.repeat(23)}Rp 5`);
  });

  it.each([
    [15000, 'id-ID', 'IDR', 'Rp 15.000'],
    [15000.5, 'id-ID', 'IDR', 'Rp 15.000,5'],
    [1234.5678, 'en-US', 'USD', '$1,234.568'],
    [3, 'en-US', 'EUR', '€3'],
    [10, 'en-US', 'MYR', 'RM 10'],
    [10, 'en-US', 'SGD', 'S$10'],
    [500, 'en-US', 'JPY', '¥500'],
    [500, 'en-US', 'CNY', '¥500'],
    [99, 'en-US', 'THB', '฿99'],
    [7, 'en-US', 'GBP', 'GBP 7'],
    [7000, 'id-ID', undefined, '7.000'],
    [-5000, 'id-ID', 'IDR', 'Rp -5.000'],
  ])('formatReceiptMoney(%s, %s, %s) = %s', (amount, tag, currency, expected) => {
    expect(formatReceiptMoney(amount, tag, currency)).toBe(expected);
  });

  it.each([
    ['default card method names Card/Bank', 'card', undefined, 'Bayar (Card/Bank)'],
    ['digital names QR PAY', 'digital', undefined, 'Bayar (QR PAY)'],
    ['an unknown id is normalised itself', 'voucher', undefined, 'Bayar (Voucher)'],
  ])('payment label: %s', (_name, method, methods, expected) => {
    const sale = transaction('p', { paymentMethod: method, total: 10_000, tenderedAmount: 10_000 });
    const text = buildPlainTextReceipt(sale, { locale: 'id', currency: 'IDR', paymentMethods: methods });
    expect(text.split('\n').some((l) => l.startsWith(expected))).toBe(true);
  });

  it('tendered 0 prints 0; a missing tender falls back to the total', () => {
    const zero = buildPlainTextReceipt(transaction('z', { total: 9_000, tenderedAmount: 0 }), { locale: 'id', currency: 'IDR' });
    expect(zero).toContain(twoColumns('Bayar (Cash)', 'Rp 0', 32));
    const missing = transaction('m', { total: 9_000 }) as Partial<ReturnType<typeof transaction>>;
    delete missing.tenderedAmount;
    const text = buildPlainTextReceipt(missing, { locale: 'id', currency: 'IDR' });
    expect(text).toContain(twoColumns('Bayar (Cash)', 'Rp 9.000', 32));
  });

  it('no slug: Powered by and Offline First centred; a slug: the catalogue address', () => {
    const plain = buildPlainTextReceipt(transaction('f'), { locale: 'en' }).split('\n');
    expect(plain).toContain('     Powered by Morvel POS');
    expect(plain).toContain('  Offline First - Cloud Ready');
    const withSlug = buildPlainTextReceipt(transaction('f'), { locale: 'en', catalogSlug: 'https://shop.morvel.id/kedai-a/menu' });
    expect(withSlug).toContain('       Visit our store at\n');
    expect(withSlug).toContain('shop.morvel.id/kedai-a\n');
  });

  it.each<[string, '58mm' | '80mm', 'id' | 'en', string, string]>([
    ['58 mm, Indonesian', '58mm', 'id', 'catatan: ', 'Rp 50.000'],
    ['80 mm, English', '80mm', 'en', 'note: ', 'Rp 50,000'],
  ])('an item\'s name, variant and note each print as one line, as written (%s)', (_name, paperWidth, locale, notePrefix, money) => {
    const name = 'Paket Keluarga  Ayam Bakar Madu Spesial dengan Nasi Uduk dan Es Jeruk';
    const variant = 'Pedas  Level 5, Nasi Tambah, Sambal Dipisah';
    const note = 'tanpa bawang   goreng, sambal dipisah ya kak terima kasih';
    const sale = transaction('w', { items: [cartLine('p', { productName: name, variantLabel: variant, note, price: 50_000, activePrice: 50_000, quantity: 1 })], total: 50_000 });
    const lines = buildPlainTextReceipt(sale, { locale, currency: 'IDR', printerConfig: { paperWidth } }).split('\n');
    const at = lines.indexOf(name);
    expect(at).toBeGreaterThan(0);
    expect(lines.slice(at, at + 4)).toEqual([
      name,
      `  [${variant}]`,
      `  ${notePrefix}${note}`,
      twoColumns(`1 x ${money}`, money, paperWidth === '80mm' ? 48 : 32),
    ]);
  });

  it('control characters from outside data never reach the printer', () => {
    const sale = transaction('c', { customerName: 'Evil\x1bp\x00\x19\x19Guy', items: [cartLine('x', { productName: 'Tea\x1d', note: 'hot\x07' })] });
    const text = buildPlainTextReceipt(sale, { locale: 'en', name: 'Shop\x1b@' });
    expect(text).not.toMatch(/[\x00-\x09\x0b-\x1f\x7f]/);
    expect(text).toContain('Customer : EvilpGuy');
  });

  it('the logo replaces the name at the top; a text data URL is no logo', () => {
    const sale = transaction('l');
    const withLogo = buildPlainTextReceipt(sale, { name: 'Kedai', printLogo: true, logo: 'data:image/png;base64,AAAA' });
    expect(withLogo.startsWith('\nOrder ID')).toBe(true);
    const textLogo = buildPlainTextReceipt(sale, { name: 'Kedai', printLogo: true, logo: 'data:text/plain,hi' });
    expect(textLogo.startsWith('\n             Kedai\n\n')).toBe(true);
  });
});

describe('wrapReceiptText and wrapFooterNote', () => {
  it.each([
    ['no words gives one empty line', '   ', 32, ['']],
    ['several words wrap at the width', 'Terima kasih atas kunjungan anda semoga hari anda menyenangkan', 32, ['Terima kasih atas kunjungan anda', 'semoga hari anda menyenangkan']],
    ['a 40-letter word gives 32 and 8', 'A'.repeat(40), 32, ['A'.repeat(32), 'A'.repeat(8)]],
    ['a short word then exactly 64 letters: nothing repeated', `Hi ${'B'.repeat(64)}`, 32, ['Hi', 'B'.repeat(32), 'B'.repeat(32)]],
    ['a long word after text leaves its tail as the current line', `Hi ${'C'.repeat(40)} end`, 32, ['Hi', 'C'.repeat(32), `${'C'.repeat(8)} end`]],
  ])('%s', (_name, text, width, expected) => {
    expect(wrapReceiptText(text, width)).toEqual(expected);
  });

  it('keeps empty lines and wraps each line on its own to at least 16 columns', () => {
    expect(wrapFooterNote('  one two three four five  \n\nsix', 10)).toEqual(['one two three', 'four five', '', 'six']);
  });

  it('a long footer note is wrapped within 32 columns, centred, after an empty line', () => {
    const note = 'Barang yang sudah dibeli tidak dapat ditukar atau dikembalikan';
    const lines = buildPlainTextReceipt(transaction('n'), { locale: 'id', receiptFooterNote: note }).split('\n');
    const start = lines.indexOf('  Offline First - Cloud Ready');
    expect(lines[start + 1]).toBe('');
    const noteLines = lines.slice(start + 2, lines.length - 6);
    expect(noteLines.map((l) => l.trim()).join(' ')).toBe(note);
    for (const l of noteLines) {
      expect(l.length).toBeLessThanOrEqual(32);
      expect(l.length - l.trimStart().length).toBe(Math.floor((32 - l.trim().length) / 2));
    }
  });

  it.each([
    ['receipt_footer_note', { receipt_footer_note: 'Old key' }, 'Old key'],
    ['printFooterNote', { printFooterNote: 'Print key' }, 'Print key'],
    ['a non-text note prints nothing', { receiptFooterNote: 42 }, null],
    ['blank note prints nothing', { receiptFooterNote: '  \r\n ' }, null],
  ])('footer note from %s', (_name, options, expected) => {
    const text = buildPlainTextReceipt(transaction('k'), { locale: 'en', ...options });
    const tail = text.split('\n').slice(-8).join('\n');
    if (expected) expect(tail).toContain(expected);
    else expect(text).toMatch(/Cloud Ready\n{6}$/);
  });
});

// Kitchen tickets as golden texts, the kitchen printer choice, and the daily summary's layout.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import type { KitchenPrintConfig, PrinterConfig } from '../storage/types';
import { cartLine, transaction } from '../test/stateFixtures';
import { SALE_CASES, SALE_TIME } from './__fixtures__/sales';
import { buildDailySummary, topProductLine } from './dailySummary';
import { buildKitchenTicket, kitchenPrinterConfig, normalizeKitchenConfig, wrapKitchenLine } from './kitchenTicket';
import { matchGolden } from './__fixtures__/golden';

process.env.TZ = 'UTC';

const GOLDEN_DIR = join(dirname(fileURLToPath(import.meta.url)), '__fixtures__', 'kitchen');

const receiptPrinter: PrinterConfig = {
  enabled: true,
  interface: 'usb',
  paperWidth: '80mm',
  address: 'Receipt-Printer',
  desktopPrinterName: 'Receipt-Printer',
  autoPrint: true,
};

describe('buildKitchenTicket golden texts', () => {
  const kitchenCases = SALE_CASES.map(({ name, sale, options }) => ({
    name,
    sale,
    options: {
      name: options.name,
      locale: options.locale,
      printerConfig: options.printerConfig,
      kitchenPrintConfig: name.startsWith('diner') ? { enabled: true, ticketTitle: '  BAR ORDER ' } : { enabled: true },
    },
  }));

  it.each(kitchenCases)('$name', ({ name, sale, options }) => {
    const ticket = buildKitchenTicket(sale, options);
    matchGolden(GOLDEN_DIR, name, ticket);
    expect(ticket).not.toMatch(/Rp|\$/);
  });
});

describe('kitchen ticket rules', () => {
  it('a sale of only adjustment lines and held-back lines keeps its header and two separators', () => {
    const sale = transaction('k', {
      timestamp: SALE_TIME,
      items: [
        cartLine('a', { productName: 'Promo', isAdjustment: true }),
        cartLine('b', { productName: 'Old promo', is_adjustment: true }),
        cartLine('c', { productName: 'Bottled water', sendToKitchen: false }),
      ],
    });
    const lines = buildKitchenTicket(sale, { locale: 'id' }).split('\n');
    const separators = lines.map((l, i) => (l === '-'.repeat(32) ? i : -1)).filter((i) => i >= 0);
    // One under the title, then the two around the (empty) item list.
    expect(separators).toHaveLength(3);
    expect(separators[2]).toBe(separators[1] + 1);
    expect(lines[separators[1] - 1]).toBe('15/12/2026, 14.05.09');
    expect(lines.join('\n')).not.toMatch(/Promo|water/);
  });

  it.each([
    ['id', '  catatan:  tanpa gula'],
    ['en', '  note:  no sugar'],
  ])('a line note (%s): the note label, a blank and the note, two blanks in', (locale, expected) => {
    const note = locale === 'id' ? 'tanpa gula' : 'no sugar';
    const sale = transaction('n', { timestamp: SALE_TIME, items: [cartLine('t', { productName: 'Teh', quantity: 1, note })] });
    expect(buildKitchenTicket(sale, { locale }).split('\n')).toContain(expected);
  });

  it('a 40-character name at quantity 2 on 32 columns: 29 characters, then two blanks and the last 11', () => {
    const name = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd';
    expect(name).toHaveLength(40);
    expect(wrapKitchenLine(`2x ${name}`, 32)).toEqual([`2x ${name.slice(0, 29)}`, `  ${name.slice(29)}`]);
  });

  it.each([
    ['empty text gives nothing', '   ', 32, '', []],
    ['indented continuation keeps at least 8 columns', 'one two three four five', 10, '  ', ['  one two ', '    three fo', '    ur five']],
    ['leading blanks after each cut are dropped', 'aaaa    bbbb', 8, '', ['aaaa    ', '  bbbb']],
  ])('wrapKitchenLine: %s', (_name, text, width, indent, expected) => {
    expect(wrapKitchenLine(text, width, indent)).toEqual(expected);
  });

  it.each([
    ['blank title falls back to ORDER DAPUR', { ticketTitle: '   ' }, 'id', 'ORDER DAPUR'],
    ['English fallback', {}, 'en', 'KITCHEN ORDER'],
    ['title trimmed', { ticketTitle: '  MEJA  ' }, 'id', 'MEJA'],
  ])('%s', (_name, kitchen, locale, title) => {
    const first = buildKitchenTicket(transaction('t'), { locale, kitchenPrintConfig: kitchen }).split('\n')[0];
    expect(first.trim()).toBe(title);
    expect(first).toBe(' '.repeat(Math.floor((32 - title.length) / 2)) + title);
  });

  it('normalises every field of a stored kitchen configuration', () => {
    expect(normalizeKitchenConfig({ enabled: 'yes', autoPrint: 0, printerInterface: 'serial', paperWidth: '76mm', printerAddress: ' 10.0.0.9 ' })).toEqual({
      enabled: false,
      autoPrint: true,
      ticketTitle: '',
      useSeparatePrinter: false,
      printerInterface: 'bluetooth',
      printerAddress: '10.0.0.9',
      paperWidth: '58mm',
    });
  });

  const kitchen = (overrides: Partial<KitchenPrintConfig>): KitchenPrintConfig => normalizeKitchenConfig({ enabled: true, ...overrides });

  it.each([
    [
      'separate network printer with an address',
      kitchen({ useSeparatePrinter: true, printerInterface: 'network', printerAddress: '10.0.0.9', paperWidth: '58mm' }),
      { enabled: true, interface: 'network', address: '10.0.0.9', paperWidth: '58mm', autoPrint: true, name: 'Kitchen Printer', desktopPrinterName: 'Receipt-Printer' },
    ],
    [
      'separate USB printer prints on its own Windows printer, not the receipt one',
      kitchen({ useSeparatePrinter: true, printerInterface: 'usb', printerAddress: 'Kitchen-Printer' }),
      { enabled: true, interface: 'usb', address: 'Kitchen-Printer', paperWidth: '58mm', autoPrint: true, name: 'Kitchen Printer', desktopPrinterName: 'Kitchen-Printer' },
    ],
    [
      'separate network printer without an address uses the receipt printer with the kitchen paper',
      kitchen({ useSeparatePrinter: true, printerInterface: 'network', printerAddress: '', paperWidth: '58mm' }),
      { ...receiptPrinter, paperWidth: '58mm' },
    ],
    ['not separate: the receipt printer', kitchen({ paperWidth: '80mm' }), { ...receiptPrinter, paperWidth: '80mm' }],
  ])('kitchenPrinterConfig: %s', (_name, kitchenConfig, expected) => {
    expect(kitchenPrinterConfig(receiptPrinter, kitchenConfig)).toEqual(expected);
  });

  it('no receipt printer and no separate one: no printer', () => {
    expect(kitchenPrinterConfig(undefined, kitchen({}))).toBeNull();
  });
});

describe('buildDailySummary', () => {
  const summary = {
    dateLabel: '15 Des 2026',
    totalRevenue: 1_250_000,
    totalExpense: 200_000,
    totalCost: 600_000,
    grossProfit: 650_000,
    profitMargin: 25.5,
    totalTransactions: 42,
    totalItems: 118,
    totalDiscount: 15_000,
    paymentBreakdown: { cash: 750_000, qris: 500_000 },
    topProducts: [
      { name: 'Kopi Susu Gula Aren Ekstra Besar Spesial', qty: 40 },
      { name: 'Teh', qty: 30 },
      { name: 'Roti', qty: 20 },
      { name: 'Nasi', qty: 10 },
      { name: 'Mie', qty: 5 },
      { name: 'Sixth', qty: 1 },
    ],
  };
  const printedAt = new Date(SALE_TIME);

  it('lays out the figures in 32 columns', () => {
    const text = buildDailySummary(summary, { name: 'Kedai', locale: 'id', currency: 'IDR' }, printedAt);
    expect(text).toBe(
      [
        '',
        '             Kedai',
        '',
        '       LAPORAN PENJUALAN',
        '          15 Des 2026',
        'Dicetak: 15/12/2026, 14.05.09',
        '-'.repeat(32),
        'Total Pendapatan    Rp 1.250.000',
        'Total Pengeluaran     Rp 200.000',
        'Total Modal           Rp 600.000',
        '-'.repeat(32),
        'Laba Kotor            Rp 650.000',
        'Margin Laba (%)             25,5',
        '-'.repeat(32),
        'Total Transaksi               42',
        'Item Terjual                 118',
        'Total Diskon           Rp 15.000',
        '-'.repeat(32),
        'Metode Pembayaran',
        '  cash                Rp 750.000',
        '  qris                Rp 500.000',
        '-'.repeat(32),
        'PRODUK TERLARIS',
        '1. Kopi Susu Gula Aren Ek... 40x',
        '2. Teh                       30x',
        '3. Roti                      20x',
        '4. Nasi                      10x',
        '5. Mie                        5x',
        '-'.repeat(32),
        '   Powered by Morvel POS',
        '-'.repeat(32),
        '',
        '',
        '',
        '',
        '',
      ].join('\n'),
    );
  });

  it('top product cut keeps the quantity right-aligned', () => {
    const row = topProductLine(1, 'X'.repeat(60), 123, 32);
    expect(row).toHaveLength(32);
    expect(row.endsWith('... 123x')).toBe(true);
  });

  it('80 mm English dollars without discount and without products', () => {
    const text = buildDailySummary(
      { ...summary, totalDiscount: 0, topProducts: [], paymentBreakdown: {} },
      { locale: 'en', currency: 'USD', printerConfig: { paperWidth: '80mm' } as PrinterConfig },
      printedAt,
    );
    expect(text).toContain(`Total Revenue${' '.repeat(48 - 13 - 10)}$1,250,000\n`);
    expect(text).toContain(`Profit Margin (%)${' '.repeat(48 - 17 - 4)}25.5\n`);
    expect(text).not.toContain('Total Discount');
    expect(text).not.toContain('TOP PRODUCTS');
  });
});

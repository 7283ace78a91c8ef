// The owner's screens for the benchmark (scripts/bench-owner-screens): what each screen shows
// once its content is drawn, and the ways to it from wherever the page is. Everything is found
// by the texts and roles the screens give; a long list may draw only the rows in view, so a
// screen counts as drawn once its first rows show.
import type { Page } from '@playwright/test';
import { shownInOrder } from './ownerSteps.mjs';
import { SHOWN } from './shopSteps.mjs';

export const BACK_TO_OVERVIEW = 'Kembali ke Ikhtisar';
const LOADING = 'Memuat...';

/** The reports' sections whose "Detail" button opens their panel, by their title. */
export const PANELS = {
  transactions: { title: 'Transaksi Terbaru', firstRow: { match: '^\\d+ Item$' } },
  topProducts: { title: 'Produk Terlaris', firstRow: { match: '^Barang \\d+$', button: true } },
  delivery: { title: 'Laporan Pengantaran', firstRow: { match: '^#WEB-\\d+$', button: true } },
} as const;
export type PanelKey = keyof typeof PANELS;

/** The categories' section, whose rows open the category drill-down. */
const CATEGORY_SECTION = 'Kategori Produk Terlaris';

/** Page-side predicates (source text) of what each step waits for. */
export const OWNER_SHOWN = {
  salesScreen: SHOWN.salesScreen,
  /** The overview on "Semua": its figures and the eight sections' "Detail" buttons, nothing still loading. */
  overview: `() => (${SHOWN.allChosen})() && (${shownInOrder({
    marks: [{ text: 'Total Pendapatan' }, { text: 'Detail', button: true, count: 8 }],
    absent: [BACK_TO_OVERVIEW],
    noStatus: LOADING,
  })})()`,
  anyPanel: shownInOrder({ marks: [{ text: BACK_TO_OVERVIEW, button: true }] }),
  panel: (key: PanelKey) =>
    shownInOrder({ marks: [{ text: PANELS[key].title, heading: true }, { text: BACK_TO_OVERVIEW, button: true }, PANELS[key].firstRow], noStatus: LOADING }),
  /** The report invoice dialog with its totals drawn to the last row, the change. */
  invoice: shownInOrder({ within: 'Invoice', marks: [{ text: 'Total Bayar' }, { text: 'Kembalian' }] }),
  /** A category drill-down: its subtitle and its first product row. */
  categoryDrillDown: shownInOrder({ within: '*', marks: [{ text: 'Kategori Detail' }, { match: '^[\\d.,]+ Item Terjual$' }] }),
  noDialog: `() => document.querySelector('[role="dialog"]') === null`,
  stockTakeTabs: shownInOrder({ marks: [{ text: 'Opname', button: true }, { text: 'Riwayat', button: true }] }),
  /** The stock take's history: its first finished session. */
  stockTakeHistory: shownInOrder({ marks: [{ text: 'Sesi Opname' }, { text: 'Selesai Hitung' }] }),
  noOpenShift: shownInOrder({ marks: [{ text: 'Tidak ada shift aktif' }] }),
  /** The open shift with its figures: the strip comes before the paid-in button. */
  openShift: shownInOrder({ marks: [{ text: 'Shift Aktif' }, { text: 'Transaksi' }, { text: 'Kas Masuk', button: true }] }),
};

export interface Waits {
  /** Milliseconds any one wait may take. */
  timeout: number;
}

export async function isShown(page: Page, shown: string): Promise<boolean> {
  return (await page.evaluate(`(${shown})()`)) as boolean;
}

export async function waitShown(page: Page, shown: string, { timeout }: Waits): Promise<void> {
  await page.waitForFunction(`(${shown})()`, undefined, { timeout, polling: 100 });
}

/** A shortcut key; a focused field would take the keys for itself, so the focus goes first. */
export async function shortcut(page: Page, key: string): Promise<void> {
  await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
  await page.keyboard.press(key);
}

const heading = (title: string) => `//*[self::h1 or self::h2 or self::h3 or self::h4][normalize-space(.)=${JSON.stringify(title)}]`;

/** The "Detail" button of the overview's section `title`. */
export const detailsButton = (page: Page, title: string) => page.locator(`xpath=(${heading(title)}/following::button[normalize-space(.)='Detail'])[1]`);
/** The first category row of the overview. */
export const firstCategoryRow = (page: Page) => page.locator(`xpath=(${heading(CATEGORY_SECTION)}/following::button[starts-with(normalize-space(.), '#1 ')])[1]`);
/** The first sale's order number in the transactions panel. */
export const firstOrderNumber = (page: Page) => page.locator(`xpath=(//button[normalize-space(.)=${JSON.stringify(BACK_TO_OVERVIEW)}]/following::button[starts-with(normalize-space(.), 'ORD-')])[1]`);
export const backToOverview = (page: Page) => page.locator(`xpath=(//button[normalize-space(.)=${JSON.stringify(BACK_TO_OVERVIEW)}])[1]`);
export const historyTab = (page: Page) => page.getByRole('tab', { name: 'Riwayat', exact: true });

/** Closes whichever dialog shows by its close button ("Tutup"). */
export async function closeDialog(page: Page, waits: Waits): Promise<void> {
  await page.locator('xpath=(//*[@role="dialog"]//button[@aria-label="Tutup"])[1]').click({ timeout: waits.timeout });
  await waitShown(page, OWNER_SHOWN.noDialog, waits);
}

export async function toSales(page: Page, waits: Waits): Promise<void> {
  if (await isShown(page, OWNER_SHOWN.salesScreen)) return;
  if (!(await isShown(page, OWNER_SHOWN.noDialog))) await closeDialog(page, waits);
  await shortcut(page, 'Control+1');
  await waitShown(page, OWNER_SHOWN.salesScreen, waits);
}

export async function toOverview(page: Page, waits: Waits): Promise<void> {
  if (!(await isShown(page, OWNER_SHOWN.noDialog))) await closeDialog(page, waits);
  if (await isShown(page, OWNER_SHOWN.overview)) return;
  if (await isShown(page, OWNER_SHOWN.anyPanel)) await backToOverview(page).click({ timeout: waits.timeout });
  else await shortcut(page, 'Control+5');
  await waitShown(page, OWNER_SHOWN.overview, waits);
}

export async function toPanel(page: Page, key: PanelKey, waits: Waits): Promise<void> {
  if (!(await isShown(page, OWNER_SHOWN.noDialog))) await closeDialog(page, waits);
  if (await isShown(page, OWNER_SHOWN.panel(key))) return;
  await toOverview(page, waits);
  await detailsButton(page, PANELS[key].title).click({ timeout: waits.timeout });
  await waitShown(page, OWNER_SHOWN.panel(key), waits);
}

/** The stock take screen opened, its tabs drawn (its sessions may still be on their way). */
export async function toStockTake(page: Page, waits: Waits): Promise<void> {
  await toSales(page, waits);
  await shortcut(page, 'Control+9');
  await waitShown(page, OWNER_SHOWN.stockTakeTabs, waits);
}

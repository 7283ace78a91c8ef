// The shop's printers and loyalty points as the owner sets them on the settings screen, and
// what the printers behind them receive: kitchen tickets at the kitchen's network printer, and
// a barcode label at the USB printer (a CUPS raw queue), read back by zbarimg.
import type { Page } from '@playwright/test';
import { expect } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import type { TcpPrinter } from '../fixtures/tcpPrinter';
import type { CupsQueue } from '../mainroad/fixtures/cupsQueue';
import { visible } from '../mainroad/fixtures/receiptGolden';
import { zbarRead } from '../printing/printingHarness';
import { decodeEscPos, type EscPosItem } from '../../React/test/escposDecoder';
import type { LoyaltySettings } from '../../React/storage/types';
import { openSettingsTab, storedSettings } from './daySteps';
import type { DayTexts } from './dayTexts';

/** One point for every 1,000 spent; a point takes 100 off a later sale. */
export const LOYALTY: LoyaltySettings = { spendingRequirement: 1_000, pointsEarned: 1, redeemValue: 100 };

const printerTab = (page: Page) => page.getByTestId('printer-settings-tab');

/** Clicks a switch and waits until the screen shows it moved (the next change reads the saved settings). */
async function flip(page: Page, name: string, exact = false): Promise<void> {
  const control = page.getByRole('switch', { name, exact });
  const was = await control.getAttribute('aria-checked');
  await control.click();
  await expect(control).toHaveAttribute('aria-checked', was === 'true' ? 'false' : 'true');
}

/** Loyalty on the store tab: switched on, then each figure typed; each field saves as it is typed. */
export async function setUpLoyaltyByScreen(page: Page, devhost: Devhost, texts: DayTexts): Promise<void> {
  await openSettingsTab(page, texts.store);
  const section = page.getByTestId('loyalty-section');
  await section.getByRole('switch', { name: texts.loyaltyEnabled }).click();
  await expect.poll(async () => (await storedSettings(devhost)).loyaltyEnabled).toBe(true);
  const fields: [string, keyof LoyaltySettings][] = [
    [texts.spendPerPoint, 'spendingRequirement'],
    [texts.pointsEarned, 'pointsEarned'],
    [texts.valuePerPoint, 'redeemValue'],
  ];
  for (const [label, member] of fields) {
    await section.getByLabel(label).fill(String(LOYALTY[member]));
    await expect.poll(async () => (await storedSettings(devhost)).loyaltySettings?.[member]).toBe(LOYALTY[member]);
  }
  expect((await storedSettings(devhost)).loyaltySettings).toEqual(LOYALTY);
}

/** The receipt printer and a separate kitchen printer, both on the network, on the printer tab. */
export async function setUpPrintersByScreen(page: Page, devhost: Devhost, texts: DayTexts, hosts: { receipt: string; kitchen: string }): Promise<void> {
  await openSettingsTab(page, texts.printer);
  const tab = printerTab(page);
  await flip(page, texts.enablePrinter);
  const receiptInterface = tab.getByLabel(texts.printerInterface);
  await receiptInterface.selectOption('network');
  await expect(receiptInterface).toHaveValue('network');
  const receiptIp = tab.getByLabel(texts.ipAddress);
  await receiptIp.fill(hosts.receipt);
  await receiptIp.blur();
  await expect.poll(async () => (await storedSettings(devhost)).printerConfig?.address).toBe(hosts.receipt);
  await flip(page, texts.autoPrintReceipt);
  await flip(page, texts.kitchenPrinter, true);
  await flip(page, texts.separateKitchenPrinter);
  const kitchenInterface = tab.getByLabel(texts.kitchenPrinterInterface);
  await kitchenInterface.selectOption('network');
  await expect(kitchenInterface).toHaveValue('network');
  // The kitchen's own address field comes below the receipt printer's.
  await expect(tab.getByLabel(texts.ipAddress)).toHaveCount(2);
  const kitchenIp = tab.getByLabel(texts.ipAddress).nth(1);
  await kitchenIp.fill(hosts.kitchen);
  await kitchenIp.blur();
  await expect.poll(async () => (await storedSettings(devhost)).kitchenPrintConfig?.printerAddress).toBe(hosts.kitchen);
  const stored = await storedSettings(devhost);
  expect(stored.printerConfig).toMatchObject({ enabled: true, interface: 'network', address: hosts.receipt, autoPrint: true });
  expect(stored.kitchenPrintConfig).toMatchObject({ enabled: true, useSeparatePrinter: true, printerInterface: 'network', printerAddress: hosts.kitchen });
}

/** The receipts moved to the USB printer: the system printers loaded and the queue chosen. */
export async function moveReceiptsToQueue(page: Page, devhost: Devhost, texts: DayTexts, queue: CupsQueue): Promise<void> {
  await openSettingsTab(page, texts.printer);
  const tab = printerTab(page);
  await tab.getByLabel(texts.printerInterface).selectOption('usb');
  await tab.getByRole('button', { name: texts.loadPrinters }).first().click();
  await tab.getByTestId('system-printer').filter({ hasText: queue.name }).getByRole('button', { name: texts.connect }).click();
  await expect
    .poll(async () => (await storedSettings(devhost)).printerConfig)
    .toMatchObject({ enabled: true, interface: 'usb', address: queue.name, desktopPrinterName: queue.name, autoPrint: true });
}

/** The kitchen tickets of the sales: one each, with its lines and no prices. */
export async function checkKitchenTickets(kitchen: TcpPrinter, texts: DayTexts, sales: { orderNumber: string; lines: string[] }[]): Promise<void> {
  const tickets = (await kitchen.waitForJobs(sales.length, 20_000)).map((job) => visible(job.toString('utf8')));
  expect(tickets).toHaveLength(sales.length);
  for (const sale of sales) {
    const mine = tickets.filter((ticket) => ticket.includes(sale.orderNumber));
    expect(mine, `kitchen tickets of ${sale.orderNumber}`).toHaveLength(1);
    expect(mine[0]).toContain(texts.kitchenTitle);
    for (const line of sale.lines) expect(mine[0]).toContain(line);
    expect(mine[0]).not.toMatch(/Rp/);
  }
}

type Raster = Extract<EscPosItem, { kind: 'raster' }>;

/** The product's barcode typed into its form and its label printed from there; the product saved with it. */
export async function printLabelFromProductForm(page: Page, texts: DayTexts, product: string, barcode: string): Promise<void> {
  await page.getByTestId('nav-inventory').click();
  await page.getByRole('button', { name: `${texts.edit} ${product}` }).click();
  const form = page.getByRole('dialog', { name: texts.edit });
  await form.getByLabel(texts.barcode, { exact: true }).fill(barcode);
  await form.getByRole('button', { name: texts.printLabel }).first().click();
  await expect(page.getByText('Barcode sent to bluetooth printer')).toBeVisible();
  await form.getByRole('button', { name: texts.saveProduct }).click();
  await expect(form).toHaveCount(0);
}

/** The jobs the USB printer received: text jobs as text, and what zbarimg reads from each label. */
export async function queueJobs(queue: CupsQueue, count: number): Promise<{ texts: string[]; labels: string[][] }> {
  const jobs = await queue.device.waitForJobs(count, 30_000);
  const rasters: Raster[] = [];
  const texts: string[] = [];
  for (const job of jobs) {
    const raster = decodeEscPos(job).find((item): item is Raster => item.kind === 'raster');
    if (raster) rasters.push(raster);
    else texts.push(visible(job.toString('utf8')));
  }
  return { texts, labels: await zbarRead(rasters) };
}

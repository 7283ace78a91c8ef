// The shop's settings as the owner makes them on the settings screen: the name, tax rate,
// feature switches and loyalty points on the store tab, the QR picture on the payment tab, the
// receipt and kitchen printers on the printer tab, and later in the day the receipts moved to
// the USB printer (a CUPS queue). Each change is awaited in the stored settings: some tabs show
// a change before its store write has settled.
import type { Page } from '@playwright/test';
import { expect } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import type { CupsQueue } from '../mainroad/fixtures/cupsQueue';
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

type FeatureFlag = 'shiftEnabled' | 'supplierEnabled' | 'stockOpnameEnabled' | 'onlineOrdersEnabled' | 'deliveryEnabled';

/**
 * The store tab: the shop's name and tax rate, the features the day uses switched on (shifts,
 * suppliers, stock takes, online orders, deliveries), then loyalty switched on and its figures
 * typed; each field saves as it is typed.
 */
export async function setUpStoreTab(page: Page, devhost: Devhost, texts: DayTexts, shop: { name: string; taxRate: number }): Promise<void> {
  await openSettingsTab(page, texts.store);
  const name = page.getByTestId('shop-identity').getByLabel(texts.storeName);
  await name.fill(shop.name);
  await name.blur();
  await expect.poll(async () => (await storedSettings(devhost)).name).toBe(shop.name);
  await page.getByTestId('money-section').getByLabel(texts.taxRate).fill(String(shop.taxRate));
  await expect.poll(async () => (await storedSettings(devhost)).taxRate).toBe(shop.taxRate);
  const features: [string, FeatureFlag][] = [
    [texts.shiftFeature, 'shiftEnabled'],
    [texts.supplierFeature, 'supplierEnabled'],
    [texts.stockTakeFeature, 'stockOpnameEnabled'],
    [texts.onlineOrdersFeature, 'onlineOrdersEnabled'],
    [texts.deliveryFeature, 'deliveryEnabled'],
  ];
  const switches = page.getByTestId('feature-switches');
  for (const [label, flag] of features) {
    await switches.getByRole('switch', { name: label, exact: true }).click();
    await expect.poll(async () => (await storedSettings(devhost))[flag], { message: flag }).toBe(true);
  }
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

/** The shop's payment QR picture, chosen on the payment tab; stored as the picture's data address. */
export async function chooseQrImage(page: Page, devhost: Devhost, texts: DayTexts, png: Buffer): Promise<void> {
  await openSettingsTab(page, texts.payment);
  await page.getByTestId('qr-image-input').setInputFiles({ name: 'qris.png', mimeType: 'image/png', buffer: png });
  await expect(page.getByTestId('qr-image')).toBeVisible();
  // The tab shows a change at once, before its store write has settled.
  await expect.poll(async () => (await storedSettings(devhost)).qrCodeImage).toBe(`data:image/png;base64,${png.toString('base64')}`);
}

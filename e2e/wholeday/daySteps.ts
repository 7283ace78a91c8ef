// The steps of a shop day that several parts of the day share: the first start through the
// wizard, the shop's settings, the product form, one paid sale, and the PIN screen when the
// program asks for it.
import type { Page } from '@playwright/test';
import { expect } from '@playwright/test';
import type { ShopSettings } from '../../React/storage/types';
import { dbRows, loadPageStorage } from '../mainroad/fixtures/mainroad';
import { cart, paymentDialog } from '../mainroad/fixtures/saleSteps';
import type { Devhost } from '../fixtures/devhost';
import type { DayTexts } from './dayTexts';

async function pressPin(page: Page, pin: string): Promise<void> {
  const wizard = page.getByTestId('first-run-wizard');
  for (const digit of pin) await wizard.getByRole('button', { name: digit, exact: true }).click();
  await wizard.getByRole('button', { name: 'OK' }).click();
}

/** A first start: the language, a new store in rupiah and the owner's PIN, typed twice. */
export async function newStoreThroughWizard(page: Page, texts: DayTexts, pin: string): Promise<void> {
  const wizard = page.getByTestId('first-run-wizard');
  await expect(wizard).toBeVisible({ timeout: 15_000 });
  await wizard.getByRole('button', { name: new RegExp(texts.language) }).click();
  // The language step is still in the wizard's own first language.
  await wizard.getByRole('button', { name: /^(Next|Lanjut)$/ }).click();
  await wizard.getByRole('button', { name: new RegExp(texts.createNewStore) }).click();
  await wizard.getByRole('button', { name: texts.next }).click();
  await wizard.getByRole('button', { name: /IDR/ }).click();
  await wizard.getByRole('button', { name: texts.next }).click();
  await pressPin(page, pin);
  await pressPin(page, pin);
  await expect(wizard.getByText(texts.storeCreated)).toBeVisible();
  await expect(wizard).toBeHidden({ timeout: 10_000 });
}

/** The cashier screen, after the PIN when the program asks for one. */
export async function reachSales(page: Page, pin: string): Promise<void> {
  const frame = page.getByTestId('app-frame');
  const login = page.getByTestId('pin-login');
  await expect(frame.or(login).first()).toBeVisible({ timeout: 15_000 });
  await expect(async () => {
    if (await login.isVisible()) {
      await page.keyboard.type(pin);
      await page.keyboard.press('Enter');
    }
    await expect(frame).toHaveAttribute('data-view', 'sales', { timeout: 2_000 });
  }).toPass({ timeout: 20_000 });
}

/** A patch over the stored settings, written through the page's storage; the page reloads to use it. */
export async function patchSettings(page: Page, patch: Partial<ShopSettings>): Promise<void> {
  await loadPageStorage(page);
  await page.evaluate(async (fields) => {
    const { storage, ensureSqliteReady } = (window as unknown as { __morvelStorage: { storage: { getSettings(): Promise<ShopSettings | null>; saveSettings(s: ShopSettings): Promise<void> }; ensureSqliteReady(): Promise<void> } }).__morvelStorage;
    await ensureSqliteReady();
    const stored = (await storage.getSettings()) ?? ({} as ShopSettings);
    await storage.saveSettings({ ...stored, ...fields } as ShopSettings);
  }, patch);
  await page.reload();
}

export async function storedSettings(devhost: Devhost): Promise<ShopSettings> {
  const [row] = await dbRows(devhost, "SELECT value FROM settings WHERE id = 'shopSettings'");
  return JSON.parse(String(row.value)) as ShopSettings;
}

/** A tracked product with one price and its quantity price tier, through the inventory screen's product form. */
export async function addProductByForm(page: Page, texts: DayTexts, product: { name: string; price: number; stock: number; tier: { minQty: number; price: number } }): Promise<void> {
  await page.getByTestId('nav-inventory').click();
  await page.getByRole('button', { name: texts.addProduct }).first().click();
  const form = page.getByRole('dialog', { name: texts.addProduct });
  await form.getByLabel(texts.productName).fill(product.name);
  await form.getByLabel(texts.price).fill(String(product.price));
  await form.getByLabel(texts.stock).fill(String(product.stock));
  await form.getByRole('button', { name: texts.addTier }).click();
  const tier = form.getByTestId('tiers-default');
  await tier.getByLabel(texts.minQty, { exact: true }).fill(String(product.tier.minQty));
  await tier.getByLabel(texts.tierPrice, { exact: true }).fill(String(product.tier.price));
  await form.getByRole('button', { name: texts.saveProduct }).click();
  await expect(form).toHaveCount(0);
  await expect(page.getByText(product.name).first()).toBeVisible();
}

/** A supplier typed into the suppliers screen's dialog, listed there once saved. */
export async function addSupplierByScreen(page: Page, texts: DayTexts, supplier: { name: string; phone: string; address: string }): Promise<void> {
  await page.getByTestId('nav-suppliers').click();
  await page.getByRole('button', { name: texts.addSupplier }).click();
  const form = page.getByRole('dialog', { name: texts.addSupplier });
  await form.getByLabel(texts.supplierName).fill(supplier.name);
  await form.getByLabel(texts.supplierPhone, { exact: true }).fill(supplier.phone);
  await form.getByLabel(texts.supplierAddress, { exact: true }).fill(supplier.address);
  await form.getByRole('button', { name: texts.save, exact: true }).click();
  await expect(form).toHaveCount(0);
  // The saved notice covers the screen until it closes by itself.
  await expect(page.getByRole('status', { name: texts.savedNotice })).toHaveCount(0, { timeout: 5_000 });
  await expect(page.getByTestId('supplier-row').filter({ hasText: supplier.name })).toContainText(supplier.phone);
}

/** A product CSV the owner made in LibreOffice Calc, imported from the inventory screen's import dialog. */
export async function importProductsCsv(page: Page, texts: DayTexts, csv: string): Promise<void> {
  await page.getByTestId('nav-inventory').click();
  await page.getByRole('button', { name: texts.importExport }).click();
  await page.getByTestId('product-file').setInputFiles({ name: 'produk.csv', mimeType: 'text/csv', buffer: Buffer.from(csv, 'utf8') });
  const preview = page.getByRole('dialog', { name: texts.importPreview });
  await preview.getByRole('button', { name: texts.confirmImport }).click();
  await expect(preview).toHaveCount(0, { timeout: 20_000 });
}

export async function goToSales(page: Page, texts: DayTexts): Promise<void> {
  await page.getByTestId('sidebar').getByRole('button', { name: texts.cashier }).first().click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
}

export async function saleCount(devhost: Devhost): Promise<number> {
  const [row] = await dbRows(devhost, 'SELECT COUNT(*) AS n FROM transactions');
  return Number(row.n);
}

/**
 * Pays the cart with the chosen method: `pay` works the method's dialog. Done when the sale is
 * stored and no dialog is left (the automatic print closes the success dialog by itself).
 */
export async function payCart(page: Page, devhost: Devhost, texts: DayTexts, method: RegExp, pay: (dialog: ReturnType<typeof paymentDialog>) => Promise<void>): Promise<void> {
  const before = await saleCount(devhost);
  await cart(page).getByRole('button', { name: method }).first().click();
  await cart(page).getByRole('button', { name: texts.payNow }).click();
  await pay(paymentDialog(page));
  await expect.poll(() => saleCount(devhost), { timeout: 15_000 }).toBe(before + 1);
  await expect(page.getByRole('dialog')).toHaveCount(0, { timeout: 15_000 });
  await expect(cart(page).getByTestId('cart-line')).toHaveCount(0);
}


export async function openSettingsTab(page: Page, tab: string): Promise<void> {
  await page.getByTestId('nav-settings').click();
  await page.getByRole('button', { name: tab, exact: true }).first().click();
}

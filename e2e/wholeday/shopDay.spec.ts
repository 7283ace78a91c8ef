// A whole shop day through the whole program, in Chromium against the dev host, once for a store
// set up in Indonesian and once in English: the first start through the wizard, the shop's name,
// tax, features, loyalty points, QR picture and printers (receipts and a separate kitchen printer
// on the network) set on the settings screen, a product from the product form with a quantity
// price, a supplier from the suppliers screen, products and variants from a CSV made by LibreOffice
// Calc, an expense and capital cash, a shift opened, a sale of every payment type (cash with a
// member earning points and a line discount, card by transfer, QR, split with change), an order
// from the web catalogue's stand-in paid in the cart, three coffees at their quantity price, an
// open bill parked on a table, every receipt and drawer kick at the network printer and every
// kitchen ticket at the kitchen's; then the receipts moved to the USB printer (a CUPS queue), a
// courier registered, the member's delivery paid partly with her points and handed to the courier,
// a barcode label printed through the queue and read back by zbarimg; a void from the history, a
// stock take, the shift closed on the cash really in the drawer, the reports and both report CSV
// exports (opened by LibreOffice Calc) against the sales, the invoice PDF (read by poppler), a
// local backup, a full reset and the restore bringing the day's records back.
import type { Page } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import { waitForBridge } from '../fixtures/bridge';
import { CASH_DRAWER_KICK, dbRows, loadPageStorage } from '../mainroad/fixtures/mainroad';
import { visible } from '../mainroad/fixtures/receiptGolden';
import { merchantCatalog, merchantTokenOf } from '../standin/merchantService';
import { csvWrittenByCalc } from '../../React/test/libreOffice';
import { addCourierByScreen, COURIER, courierOffDuty, DELIVERY_ADDRESS, dispatchOf, dispatchToCourier, sellDeliveryWithPoints, storedCouriers } from './dayDelivery';
import { checkKitchenTickets, printLabelFromProductForm, queueJobs } from './dayPrinters';
import { checkInvoicePdf, checkReportExports, checkReports } from './dayReports';
import { DAYS_OWN_SALES } from './earlierRecords';
import { parkOpenBill, payOnlineOrder, sellAtTierPrice, sellTheDay } from './daySales';
import { chooseQrImage, moveReceiptsToQueue, setUpPrintersByScreen, setUpStoreTab } from './daySettings';
import {
  CSV_PRODUCTS, DELIVERY_FEE, DELIVERY_MEMBER_DISCOUNT, DELIVERY_POINTS, DELIVERY_SALE, DRAWER_AT_CLOSE, FIRST_POINTS, KEPT_TABLES, KITCHEN_LINES, KOPI, LABEL_BARCODE,
  LINE_DISCOUNT, MEMBER_DISCOUNT, MEMBER_SALE, ONLINE_SALE, PIN, POINTS_DISCOUNT, QR_PNG, ROTI, SHOP, STARTING_CASH, SUBSCRIBER, SUPPLIER, TIER_SALE, WEB_ORDER,
} from './dayShop';
import { addProductByForm, addSupplierByScreen, goToSales, importProductsCsv, newStoreThroughWizard, openSettingsTab, patchSettings, reachSales, storedSettings } from './daySteps';
import { expect, test } from './dayTest';
import { dayTexts, exactly, rupiah, type DayLocale, type DayTexts } from './dayTexts';

// The payment tiles show the methods' stored names, the same in both languages.
test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', actionTimeout: 15_000 });

async function kitchenOrders(devhost: Devhost): Promise<{ orderNumber: string; lines: string[] }[]> {
  const sales = await dbRows(devhost, `SELECT orderNumber FROM transactions WHERE ${DAYS_OWN_SALES} ORDER BY timestamp`);
  return sales.map((sale, index) => ({ orderNumber: String(sale.orderNumber), lines: KITCHEN_LINES[index] }));
}

async function recordIds(devhost: Devhost): Promise<Record<string, string[]>> {
  const kept: Record<string, string[]> = {};
  for (const table of KEPT_TABLES) kept[table] = (await dbRows(devhost, `SELECT id FROM ${table} ORDER BY id`)).map((row) => String(row.id));
  return kept;
}

/** What the shop holds before the day without a screen here: its tables, its catalogue account and a second product. */
async function setUpShop(page: Page): Promise<void> {
  await patchSettings(page, {
    catalogEnabled: true,
    subscriberId: SUBSCRIBER,
    diningEnabled: true,
    diningConfig: {
      defaultOrderType: 'dine_in',
      autoQueueNumber: false,
      areas: [{ id: 'area-main', name: 'Main Area', isActive: true, gridColumns: 4 }],
      tables: [{ id: 'TB-1', name: 'Meja 1', capacity: 4, isActive: true, areaId: 'area-main', col: 1, row: 1, colSpan: 1, rowSpan: 1 }],
    },
  });
  await reachSales(page, PIN);
  // The second product comes as the catalogue screens store one.
  await loadPageStorage(page);
  await page.evaluate(async ({ product, sku }) => {
    const { storage } = (window as unknown as { __morvelStorage: { storage: Record<string, (arg: unknown) => Promise<void>> } }).__morvelStorage;
    await storage.saveBaseProduct(product);
    await storage.saveProductSKUsBatch([sku]);
  }, ROTI);
  await page.reload();
  await reachSales(page, PIN);
}

async function expenseAndCapital(page: Page, devhost: Devhost, texts: DayTexts): Promise<void> {
  await page.keyboard.press('Control+e');
  const entry = page.getByRole('dialog', { name: texts.recordExpense });
  await entry.getByLabel(texts.amount).fill('15000');
  await entry.getByLabel(texts.note).fill('Es batu');
  await entry.getByRole('button', { name: texts.save }).click();
  await expect(entry).toHaveCount(0);
  await page.getByTestId('nav-expenses').click();
  await page.getByRole('button', { name: texts.addCapital }).click();
  const capital = page.getByRole('dialog', { name: texts.addCapital });
  await capital.getByLabel(texts.capitalAmount).fill('500000');
  await capital.getByLabel(texts.note).fill('Modal awal');
  await capital.getByRole('button', { name: texts.save }).click();
  await expect(capital).toHaveCount(0);
  expect(await dbRows(devhost, 'SELECT amount, note FROM expenses')).toEqual([{ amount: 15_000, note: 'Es batu' }]);
  expect(await dbRows(devhost, 'SELECT type, amount, note FROM cash_movements')).toEqual([{ type: 'paid_in', amount: 500_000, note: 'Modal awal' }]);
}

async function openShift(page: Page, texts: DayTexts): Promise<void> {
  await page.getByTestId('nav-shift').click();
  await page.getByRole('button', { name: texts.openShift }).click();
  const opening = page.getByRole('dialog', { name: texts.openShift });
  await opening.getByRole('button', { name: /100[.,]000/ }).click();
  await opening.getByRole('button', { name: texts.openShift }).click();
  await expect(page.getByTestId('open-shift')).toBeVisible();
  await goToSales(page, texts);
}

/** The card sale voided from the history: the sale is kept, marked, and its bread goes back on the shelf. */
async function voidCardSale(page: Page, devhost: Devhost, texts: DayTexts): Promise<void> {
  const [card] = await dbRows(devhost, `SELECT orderNumber FROM transactions WHERE paymentMethod = 'card' AND ${DAYS_OWN_SALES}`);
  const breadStock = async () => Number((await dbRows(devhost, `SELECT stock FROM product_skus WHERE id = '${ROTI.sku.id}'`))[0].stock);
  const before = await breadStock();
  await page.getByTestId('nav-history').click();
  const entry = page.getByTestId('history-card').filter({ hasText: String(card.orderNumber) });
  await entry.getByRole('button', { name: texts.voidTransaction }).click();
  const dialog = page.getByRole('dialog', { name: texts.voidTransaction });
  await dialog.getByPlaceholder(texts.voidReason).fill('Salah input');
  await dialog.getByRole('button', { name: exactly(texts.void) }).click();
  await expect(dialog).toHaveCount(0);
  await expect.poll(async () => dbRows(devhost, `SELECT isVoided, voidReason FROM transactions WHERE orderNumber = '${card.orderNumber}'`)).toEqual([
    { isVoided: 1, voidReason: 'Salah input' },
  ]);
  await expect.poll(breadStock).toBe(before + 1);
}

/** A stock take: two coffees fewer on the shelf than the program holds; adjusting all writes the count. */
async function takeStock(page: Page, devhost: Devhost, texts: DayTexts): Promise<void> {
  const coffeeStock = async () => Number((await dbRows(devhost, "SELECT s.stock FROM product_skus s JOIN base_products p ON p.id = s.productId WHERE p.name = 'Kopi Susu'"))[0].stock);
  const held = await coffeeStock();
  await page.getByTestId('nav-stockOpname').click();
  await page.getByRole('button', { name: texts.startOpname }).click();
  // The lines are drawn as they come into view: a large shop's coffee is found by the search.
  await page.getByTestId('opname-search').fill(KOPI.name);
  await page.getByLabel(`${texts.countOf} ${KOPI.name}`).fill(String(held - 2));
  await page.getByRole('button', { name: texts.finishCount }).click();
  await page.getByRole('button', { name: texts.adjustAll }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'OK' }).click();
  await expect.poll(coffeeStock).toBe(held - 2);
}

async function closeShift(page: Page, devhost: Devhost, texts: DayTexts): Promise<void> {
  await page.getByTestId('nav-shift').click();
  await page.getByRole('button', { name: texts.closeShift }).click();
  const closing = page.getByRole('dialog', { name: texts.closeShift });
  await closing.getByLabel(new RegExp(texts.actualCash)).fill(String(DRAWER_AT_CLOSE));
  await expect(closing.getByTestId('close-difference')).toContainText(texts.balanced);
  await closing.getByRole('button', { name: texts.closeShift }).click();
  await expect(page.getByTestId('shift-card')).toContainText(texts.balanced);
  expect(await dbRows(devhost, 'SELECT status, startingCash, expectedCash, actualCash, difference, transactionCount FROM shifts')).toEqual([
    { status: 'closed', startingCash: STARTING_CASH, expectedCash: DRAWER_AT_CLOSE, actualCash: DRAWER_AT_CLOSE, difference: 0, transactionCount: 6 },
  ]);
}

for (const locale of ['id', 'en'] as DayLocale[]) {
  test(`a whole shop day, set up in ${locale === 'id' ? 'Indonesian' : 'English'}`, async ({ page, devhost, networkPrinter, kitchenPrinter, cupsQueue, standin }) => {
    test.setTimeout(240_000);
    const texts = dayTexts(locale);
    const catalog = merchantCatalog(standin);
    catalog.orders.push(structuredClone(WEB_ORDER));
    await page.goto(devhost.url);
    await waitForBridge(page);

    await test.step('first start through the wizard', async () => {
      await newStoreThroughWizard(page, texts, PIN);
      await reachSales(page, PIN);
      await setUpShop(page);
    });

    await test.step('the shop, its features, loyalty points, QR picture and printers from the settings screen', async () => {
      await setUpStoreTab(page, devhost, texts, SHOP);
      await chooseQrImage(page, devhost, texts, QR_PNG);
      await setUpPrintersByScreen(page, devhost, texts, { receipt: networkPrinter.host, kitchen: kitchenPrinter.host });
      await goToSales(page, texts);
      // The settings screen has stored this device's own id: from now on the merchant service
      // takes only the token built from it.
      catalog.acceptedToken = merchantTokenOf(SUBSCRIBER, String((await storedSettings(devhost)).deviceId));
    });

    await test.step('a product from the product form', async () => {
      await addProductByForm(page, texts, KOPI);
      expect(await dbRows(devhost, 'SELECT minQty, price FROM price_tiers')).toEqual([KOPI.tier]);
      await goToSales(page, texts);
    });

    await test.step('a supplier from the suppliers screen', async () => {
      await addSupplierByScreen(page, texts, SUPPLIER);
      expect(await dbRows(devhost, "SELECT name, phone, address FROM suppliers WHERE name = 'CV Susu Segar'")).toEqual([SUPPLIER]);
      await goToSales(page, texts);
    });

    await test.step('products and variants from a CSV made by LibreOffice', async () => {
      const csv = csvWrittenByCalc('soffice', CSV_PRODUCTS, ',');
      await importProductsCsv(page, texts, csv);
      await expect
        .poll(() => dbRows(devhost, "SELECT p.name, s.variantLabel, s.price, s.stock FROM product_skus s JOIN base_products p ON p.id = s.productId WHERE p.name IN ('Teh Manis', 'Kaos Polos') ORDER BY p.name, s.variantLabel"))
        .toEqual([
          { name: 'Kaos Polos', variantLabel: 'L', price: 55_000, stock: 4 },
          { name: 'Kaos Polos', variantLabel: 'M', price: 50_000, stock: 6 },
          { name: 'Teh Manis', variantLabel: '', price: 6_000, stock: 40 },
        ]);
      await goToSales(page, texts);
    });

    await test.step('an expense and capital cash', () => expenseAndCapital(page, devhost, texts));
    await test.step('a shift opened', () => openShift(page, texts));
    await test.step('a sale of every payment type', () => sellTheDay(page, devhost, texts));
    await test.step('an online order paid in the cart', async () => {
      await payOnlineOrder(page, devhost, texts);
      await expect.poll(() => catalog.statusUpdates.map((update) => update.status)).toEqual(['opened', 'processed']);
    });
    await test.step('a sale at the quantity price', () => sellAtTierPrice(page, devhost, texts));
    await test.step('an open bill on a table', () => parkOpenBill(page, texts));

    await test.step('the stored sales and their receipts', async () => {
      const sales = await dbRows(devhost, `SELECT orderNumber, total, discount, paymentMethod, tenderedAmount, change, customerId, pointsEarned FROM transactions WHERE ${DAYS_OWN_SALES} ORDER BY timestamp`);
      expect(sales.map(({ total, paymentMethod, tenderedAmount, change }) => ({ total, paymentMethod, tenderedAmount, change }))).toEqual([
        { total: MEMBER_SALE, paymentMethod: 'cash', tenderedAmount: MEMBER_SALE, change: 0 },
        { total: 10_000, paymentMethod: 'card', tenderedAmount: 10_000, change: 0 },
        { total: 20_000, paymentMethod: 'digital', tenderedAmount: 20_000, change: 0 },
        { total: 30_000, paymentMethod: 'split', tenderedAmount: 35_000, change: 5_000 },
        { total: ONLINE_SALE, paymentMethod: 'cash', tenderedAmount: ONLINE_SALE, change: 0 },
        { total: TIER_SALE, paymentMethod: 'digital', tenderedAmount: TIER_SALE, change: 0 },
      ]);
      const [member] = await dbRows(devhost, "SELECT id, points FROM customers WHERE name = 'Dewi Lestari'");
      expect(sales[0].customerId).toBe(member.id);
      expect([sales[0].pointsEarned, member.points]).toEqual([FIRST_POINTS, FIRST_POINTS]);
      const stock = await dbRows(devhost, "SELECT s.stock FROM product_skus s JOIN base_products p ON p.id = s.productId WHERE p.name = 'Kopi Susu'");
      expect(stock).toEqual([{ stock: KOPI.stock - 6 }]);
      // Three drawer kicks (the two cash sales and the split one) and one receipt per sale.
      const jobs = await networkPrinter.waitForJobs(9, 20_000);
      expect(jobs.filter((job) => job.equals(CASH_DRAWER_KICK))).toHaveLength(3);
      const receipts = jobs.filter((job) => !job.equals(CASH_DRAWER_KICK)).map((job) => visible(job.toString('utf8')));
      for (const sale of sales) expect(receipts.filter((text) => text.includes(String(sale.orderNumber)))).toHaveLength(1);
      await checkKitchenTickets(kitchenPrinter, texts, await kitchenOrders(devhost));
    });

    await test.step('the receipts moved to the USB printer', () => moveReceiptsToQueue(page, devhost, texts, cupsQueue));
    await test.step('a courier on the delivery screen', async () => {
      await addCourierByScreen(page, texts);
      await goToSales(page, texts);
    });
    let delivery = '';
    await test.step('a delivery for the member, paid partly with her points', async () => {
      await sellDeliveryWithPoints(page, devhost, texts, { name: 'Dewi Lestari', points: FIRST_POINTS }, DELIVERY_FEE);
      const [sale] = await dbRows(devhost, "SELECT orderNumber, total, discount, pointsRedeemed, pointsDiscount, pointsEarned, deliveryFee, onlineDeliveryMode, onlineCustomerAddress, paymentMethod FROM transactions WHERE orderType = 'delivery'");
      delivery = String(sale.orderNumber);
      expect(sale).toEqual({
        orderNumber: delivery,
        total: DELIVERY_SALE,
        discount: DELIVERY_MEMBER_DISCOUNT,
        pointsRedeemed: FIRST_POINTS,
        pointsDiscount: POINTS_DISCOUNT,
        pointsEarned: DELIVERY_POINTS,
        deliveryFee: DELIVERY_FEE,
        onlineDeliveryMode: 'internal',
        onlineCustomerAddress: DELIVERY_ADDRESS,
        paymentMethod: 'digital',
      });
      expect(await dbRows(devhost, "SELECT points FROM customers WHERE name = 'Dewi Lestari'")).toEqual([{ points: DELIVERY_POINTS }]);
      await checkKitchenTickets(kitchenPrinter, texts, await kitchenOrders(devhost));
      const { texts: receipts } = await queueJobs(cupsQueue, 1);
      expect(receipts.filter((text) => text.includes(delivery))).toHaveLength(1);
      expect(receipts[0]).toMatch(rupiah(DELIVERY_SALE));
    });
    await test.step('the delivery handed to the courier', async () => {
      const message = await dispatchToCourier(page, texts, delivery);
      for (const part of [`Driver: ${COURIER.name}`, `Order #${delivery}`, DELIVERY_ADDRESS, '1. Roti Bakar x1']) expect(message).toContain(part);
      expect(message).toMatch(rupiah(DELIVERY_SALE));
      const [owner] = await dbRows(devhost, 'SELECT name FROM users');
      await expect
        .poll(() => dispatchOf(devhost, delivery))
        .toEqual([{ deliveryDispatchMethod: 'whatsapp', deliveryDriverName: COURIER.name, deliveryDriverPhone: COURIER.whatsapp, deliveryDispatchBy: owner.name, dispatched: 1 }]);
      await courierOffDuty(page, texts);
    });
    await test.step('a label at the USB printer, read back by zbarimg', async () => {
      await printLabelFromProductForm(page, texts, KOPI.name, LABEL_BARCODE);
      const { texts: printed, labels } = await queueJobs(cupsQueue, 2);
      expect([printed.length, labels]).toEqual([1, [[`EAN-13:${LABEL_BARCODE}`]]]);
      // Since the move the network printer has had nothing more.
      expect(networkPrinter.jobs).toHaveLength(9);
      expect(await dbRows(devhost, "SELECT s.barcode FROM product_skus s JOIN base_products p ON p.id = s.productId WHERE p.name = 'Kopi Susu'")).toEqual([{ barcode: LABEL_BARCODE }]);
    });

    await test.step('a void from the history', () => voidCardSale(page, devhost, texts));
    await test.step('a stock take', () => takeStock(page, devhost, texts));
    // The void was made inside the shift: neither a sale nor a refund of it.
    await test.step('the shift closed and balanced', () => closeShift(page, devhost, texts));
    await test.step('the reports against the sales', () =>
      checkReports(page, devhost, texts, {
        revenue: MEMBER_SALE + 20_000 + 30_000 + ONLINE_SALE + TIER_SALE + DELIVERY_SALE,
        lineDiscount: LINE_DISCOUNT,
        quantityDiscount: KOPI.tier.minQty * (KOPI.price - KOPI.tier.price),
        memberDiscount: MEMBER_DISCOUNT + DELIVERY_MEMBER_DISCOUNT,
        points: { earned: FIRST_POINTS + DELIVERY_POINTS, redeemed: FIRST_POINTS, discount: POINTS_DISCOUNT },
      }),
    );
    await test.step('the report exports opened by Calc', () => checkReportExports(page, devhost, texts, 10));
    await test.step('the invoice PDF read by poppler', () => checkInvoicePdf(page, devhost, texts));

    const before = await recordIds(devhost);
    await test.step('a local backup, a full reset and the restore', async () => {
      await openSettingsTab(page, texts.backup);
      await page.getByRole('button', { name: texts.backUpNow }).first().click();
      await expect(page.getByTestId('local-snapshot-status')).not.toHaveText(/Belum ada|No local/);

      await openSettingsTab(page, texts.store);
      await page.getByTestId('reset-data-panel').getByRole('button', { name: texts.resetData }).click();
      const reset = page.getByRole('dialog', { name: texts.resetData });
      await reset.getByLabel(texts.resetConfirm).fill('RESET');
      await reset.getByRole('button', { name: texts.resetData }).click();
      await expect.poll(async () => (await dbRows(devhost, 'SELECT COUNT(*) AS n FROM transactions'))[0].n, { timeout: 15_000 }).toBe(0);

      // The reset page reloads into a first start; a new store comes up, then the backup tab restores.
      await newStoreThroughWizard(page, texts, PIN);
      await reachSales(page, PIN);
      await openSettingsTab(page, texts.backup);
      await page.getByRole('button', { name: texts.restoreLocalBackup }).click();
      await page.getByRole('dialog', { name: texts.restoreLocalBackup }).getByRole('button', { name: texts.restore }).click();
      await expect.poll(() => recordIds(devhost), { timeout: 20_000 }).toEqual(before);
      await page.waitForLoadState('load');
      await waitForBridge(page);
      await reachSales(page, PIN);
      // The couriers live in the page's own database: the backup brings them back too.
      expect((await storedCouriers(page)).map(({ name, isActive }) => ({ name, isActive }))).toEqual([{ name: COURIER.name, isActive: false }]);
    });
  });
}

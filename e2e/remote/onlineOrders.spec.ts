// Online orders through the whole program against the stand-in's catalogue endpoint: the first
// poll asks from the start with the device's token, an order opened into the cart is reported
// "opened", paying it reports "processed" and uploads the stock snapshot, and the paid sale
// handed to the courier service arrives with its delivery payload. A service that never
// answers is given up after the poll's time-out.
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import type { Page } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import { expect, test, type Standin } from '../fixtures/standin';
import { loadPageStorage, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { cart, choosePaymentMethod, loginByPin, paymentDialog, pressPayNow } from '../mainroad/fixtures/saleSteps';
import { CATALOG_ENDPOINT, merchantCatalog, merchantService, merchantTokenOf, type StandinOrder } from '../standin/merchantService';
import { loadPageRemote, type RemoteWindow } from './remoteHarness';

const ADMIN = { name: 'Kasir Online', pin: '2468' };
const SUBSCRIBER = '4242';
const DEVICE = 'WIN-REMOTE-TEST';
const KOPI = simpleProduct({ id: 'P-kopi', name: 'Kopi Susu', price: 25_000, stock: 20 });
KOPI.product.onlineVisible = true;

type PageWindow = Window & { __morvelStorage?: { storage: { saveCustomer(c: unknown): Promise<void>; getTransactions(): Promise<unknown[]> } } };

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID', standinServices: [merchantService] });

function webOrder(createdAtMs: number): StandinOrder {
  return {
    order_ref: 'WEB-1001',
    status: 'pending',
    identifier_type: 'phone',
    identifier_value: '+62 812 3456 7890',
    customer_name: 'Sari Online',
    customer_address: 'Jl. Kenanga 5',
    customer_lat: -6.2,
    customer_lng: 106.8,
    delivery_mode: 'internal',
    delivery_fee: 8000,
    note: 'Lokasi: Gedung Biru\nTanpa gula',
    created_at_ms: createdAtMs,
    items: [{ productId: 'P-kopi', variantLabel: '', qty: 2, price: 1, name: 'Kopi Susu' }],
  };
}

async function openShop(page: Page, devhost: Devhost): Promise<void> {
  // The device's identity is the shell's: the start aligns the settings' id with device_id.txt.
  await mkdir(devhost.appDataDir, { recursive: true });
  await writeFile(join(devhost.appDataDir, 'device_id.txt'), DEVICE);
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, {
    settings: { name: 'Warung Online', taxRate: 0, onlineOrdersEnabled: true, subscriberId: SUBSCRIBER, deviceId: DEVICE, catalogEnabled: true },
    admin: ADMIN,
    products: [KOPI],
  });
  await loadPageStorage(page);
  await page.evaluate(async () => {
    await (window as PageWindow).__morvelStorage!.storage.saveCustomer({ id: 'CU-sari', name: 'Sari Wulandari', phone: '0812-3456-7890', isMember: false, points: 0 });
  });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
}

const expectedToken = merchantTokenOf(SUBSCRIBER, DEVICE);

async function firstPoll(standin: Standin) {
  const [poll] = await standin.waitForRequests('GET', CATALOG_ENDPOINT, 1, 20_000);
  return poll;
}

test('an online order is polled, opened into the cart, paid and dispatched', async ({ page, devhost, standin }) => {
  const catalog = merchantCatalog(standin);
  catalog.acceptedToken = expectedToken;
  catalog.orders.push(webOrder(Date.now() - 60_000));
  await openShop(page, devhost);

  const poll = await firstPoll(standin);
  expect(poll.query).toMatchObject({ action: 'poll_orders', status: 'all', since: '0' });
  expect(poll.headers['x-morvel-token']).toBe(expectedToken);

  await expect(page.getByTestId('online-orders-button')).toContainText('1');
  await page.getByTestId('online-orders-button').click();
  const row = page.getByTestId('online-order-row');
  await expect(row).toHaveCount(1);
  await expect(row).toContainText('#WEB-1001');
  await expect(row).toContainText('Sari');
  await row.click();
  const detail = page.getByRole('dialog', { name: '#WEB-1001' });
  await expect(detail).toContainText('Gedung Biru');
  await expect(detail).toContainText('Tanpa gula');
  await detail.getByRole('button', { name: 'Buka ke Cart' }).click();

  await expect.poll(() => catalog.statusUpdates.map((u) => u.status)).toEqual(['opened']);
  expect(catalog.statusUpdates[0]).toMatchObject({ order_ref: 'WEB-1001', token: expectedToken });
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
  await expect(page.getByTestId('cart-customer')).toContainText('Sari Wulandari');
  await expect(cart(page)).toContainText('Kopi Susu');

  await choosePaymentMethod(page, /^(Tunai|Cash)$/);
  await pressPayNow(page);
  await paymentDialog(page).getByRole('button', { name: /Uang Pas|Exact Amount/ }).click();

  await expect.poll(() => catalog.statusUpdates.map((u) => u.status)).toEqual(['opened', 'processed']);
  await expect.poll(() => catalog.stockSnapshots.length).toBeGreaterThan(0);
  const last = catalog.stockSnapshots[catalog.stockSnapshots.length - 1];
  expect(last.token).toBe(expectedToken);
  expect(last.snapshot).toEqual([
    {
      product_id: 'P-kopi',
      online_visible: true,
      is_active: true,
      is_unlimited: false,
      stock_total: 18,
      skus: [{ sku_id: 'P-kopi_default', variant_key: 'default', stock: 18, is_unlimited: false, is_active: true }],
    },
  ]);

  // The service still reports the order pending on the next poll; the queue keeps it once, completed.
  await page.keyboard.press('Escape');
  await page.getByTestId('online-orders-button').click();
  await page.getByRole('tab', { name: 'Semua' }).click();
  await expect(page.getByTestId('online-order-row')).toHaveCount(1);
  await expect(page.getByTestId('online-order-row')).toContainText('Selesai');

  // The paid sale handed to the courier service.
  await loadPageStorage(page);
  await loadPageRemote(page);
  const result = await page.evaluate(async () => {
    const [sale] = (await (window as PageWindow).__morvelStorage!.storage.getTransactions()) as Record<string, unknown>[];
    return (window as RemoteWindow).__morvelRemote!.queueDelivery(sale as never);
  });
  expect(result).toEqual({ ok: true, deliveryId: 'DLV-1' });
  expect(catalog.deliveries).toHaveLength(1);
  expect(catalog.deliveries[0].token).toBe(expectedToken);
  expect(catalog.deliveries[0].payload).toMatchObject({
    order_ref: 'WEB-1001',
    customer_name: 'Sari Wulandari',
    identifier_type: 'phone',
    delivery_mode: 'internal',
    customer_address: 'Jl. Kenanga 5',
    customer_lat: -6.2,
    customer_lng: 106.8,
    location_label: 'Gedung Biru',
    customer_note: 'Tanpa gula',
    items: [{ name: 'Kopi Susu', variant: '', qty: 2, price: 25_000 }],
    delivery_fee: 8000,
  });
});

test('a catalogue endpoint that never answers is given up by the poll', async ({ page, devhost, standin }) => {
  standin.on('GET', CATALOG_ENDPOINT, () => ({ hang: true }));
  const failed = page.waitForEvent('requestfailed', { predicate: (request) => request.url().includes('/merchant/catalog.php'), timeout: 30_000 });
  await openShop(page, devhost);
  await firstPoll(standin);
  const request = await failed;
  expect(request.failure()?.errorText).toMatch(/ABORTED|canceled|cancelled/i);
  // The program goes on: the screen answers and no order appeared.
  await page.getByTestId('online-orders-button').click();
  await expect(page.getByText('Belum ada pesanan online')).toBeVisible();
});

test('orders of the wrong shape leave the program usable and load what they can', async ({ page, devhost, standin }) => {
  const catalog = merchantCatalog(standin);
  catalog.acceptedToken = expectedToken;
  const now = Date.now();
  catalog.orders.push(
    {
      order_ref: 'WEB-BAD-2',
      status: 'pending',
      created_at_ms: now - 120_000,
      customer_name: 'Budi',
      identifier_type: 'phone',
      identifier_value: '0812 0000 1111',
      items: { 0: { productId: 'P-kopi', qty: 1 } },
    },
    {
      order_ref: 'WEB-BAD-1',
      status: 'pending',
      created_at_ms: now - 60_000,
      customer_name: { first: 'Sari' },
      identifier_type: 'phone',
      identifier_value: { phone: '0812' },
      note: { text: 'x' },
      items: [null, { productId: 'P-kopi', variantLabel: '', qty: 10_000_000, price: 1, name: { id: 'Kopi' } }],
    },
  );
  await openShop(page, devhost);
  await expect(page.getByTestId('online-orders-button')).toContainText('2');
  await page.getByTestId('online-orders-button').click();
  const rows = page.getByTestId('online-order-row');
  await expect(rows).toHaveCount(2);
  await expect(rows.first()).toContainText('#WEB-BAD-1');
  await expect(rows.first()).toContainText('Guest');

  // Items that are not a list load nothing, and say so.
  await rows.nth(1).click();
  const refused = expect(page.getByText('Gagal memuat item pesanan')).toBeVisible();
  await page.getByRole('dialog', { name: '#WEB-BAD-2' }).getByRole('button', { name: 'Buka ke Cart' }).click();
  await refused;

  // The item that is an object loads, all ten million units in one line.
  await rows.first().click();
  await page.getByRole('dialog', { name: '#WEB-BAD-1' }).getByRole('button', { name: 'Buka ke Cart' }).click();
  await expect.poll(() => catalog.statusUpdates.map((u) => u.order_ref)).toEqual(['WEB-BAD-1']);
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
  // An unmatched customer is offered the customer form, without the fields of the wrong type.
  const form = page.getByRole('dialog', { name: /Tambah Kustomer/ });
  await expect(form.getByPlaceholder('Nama Lengkap')).toHaveValue('');
  await form.getByRole('button', { name: 'Batal' }).click();
  await expect(form).toBeHidden();
  await expect(cart(page)).toContainText('Kopi Susu');
  await expect(page.getByTestId('cart-total')).toContainText('250.000.000.000');

  // The page is still whole: the queue opens again with both orders.
  await page.getByTestId('online-orders-button').click();
  await page.getByRole('tab', { name: 'Semua' }).click();
  await expect(rows).toHaveCount(2);
  expect(await page.evaluate(() => document.getElementById('root')?.childElementCount ?? 0)).toBeGreaterThan(0);
});

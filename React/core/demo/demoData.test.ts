// The two sample shops, the demo set up through the backup import on both databases, and the
// demo's start and end: refused over a shop's own data without a confirmation, and the shop's
// data brought back when it ends.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, type Backend, type RecordModules } from '../../test/recordModules';
import { fillEveryStore } from '../../test/shopFixture';
import { SNAPSHOT_STORES } from '../../storage/backup/snapshotStores';
import { DEMO_DATASET_EN, DEMO_DATASET_ID } from './demoDatasets';

const DAY_MS = 86_400_000;

describe.each([
  ['Indonesian', DEMO_DATASET_ID],
  ['English', DEMO_DATASET_EN],
])('the %s sample shop', (_name, dataset) => {
  it('has 6 categories, 8 products with 14 SKUs, 15 customers, 50 sales and 4 expenses', () => {
    expect(dataset.categories).toHaveLength(6);
    expect(dataset.baseProducts).toHaveLength(8);
    expect(dataset.productSKUs).toHaveLength(14);
    expect(dataset.customers).toHaveLength(15);
    expect(dataset.customers.filter((customer) => customer.isMember)).toHaveLength(8);
    expect(dataset.transactions).toHaveLength(50);
    expect(dataset.expenses).toHaveLength(4);
    expect(dataset.productSKUs.every((sku) => sku.id === `${sku.productId}_${sku.variantKey}`)).toBe(true);
  });

  it('spreads its sales over seven days 9, 3, 7, 9, 11, 3, 8, paid 17 cash, 14 card, 19 QR, by customers 1 to 14', () => {
    const first = Math.min(...dataset.transactions.map((sale) => sale.timestamp as number));
    const perDay = Array(7).fill(0);
    for (const sale of dataset.transactions) perDay[Math.floor(((sale.timestamp as number) - first) / DAY_MS)] += 1;
    expect(perDay).toEqual([9, 3, 7, 9, 11, 3, 8]);
    const count = (method: string) => dataset.transactions.filter((sale) => sale.paymentMethod === method).length;
    expect([count('Cash'), count('Card'), count('QR Payment')]).toEqual([17, 14, 19]);
    const customers = new Set(dataset.transactions.map((sale) => sale.customerId));
    expect(customers.size).toBe(14);
    expect(customers.has('cust_015')).toBe(false);
    expect(new Date(first).getUTCFullYear()).toBe(2026);
    expect(new Date(first).getUTCMonth()).toBe(1);
  });
});

it('the Indonesian sums: tax 11 %, members 5 % off, total without tax; the English ones in dollars with tax', () => {
  DEMO_DATASET_ID.transactions.forEach((sale, i) => {
    const subtotal = sale.subtotal as number;
    expect(sale.tax).toBeCloseTo(subtotal * 0.11);
    expect(sale.total).toBeCloseTo(subtotal - (sale.discount as number));
    const english = DEMO_DATASET_EN.transactions[i];
    expect(english.discount).toBe(sale.discount);
    expect(english.items).toBe(sale.items);
    expect(((english.subtotal as number) * 2) % 1).toBe(0);
    expect(english.total).toBeCloseTo((english.subtotal as number) + (english.tax as number));
  });
});

describe.each(BACKENDS)('the demo through %s', (backend: Backend) => {
  let r: RecordModules;
  let demo: typeof import('./setupDemoData');
  let session: typeof import('./demoSession');

  beforeEach(async () => {
    quietStorageLogs();
    r = await freshRecords(backend);
    [demo, session] = await Promise.all([import('./setupDemoData'), import('./demoSession')]);
  });

  afterEach(() => {
    r.fake?.uninstall();
    vi.restoreAllMocks();
  });

  it('replaces the shop with the sample data, the demo owner logged in and the session marked', async () => {
    await demo.setupDemoData('WIN-DEMO', 'en');
    expect(await r.catalogue.getCategories()).toHaveLength(6);
    expect(await r.catalogue.getBaseProducts()).toHaveLength(8);
    expect(await r.skus.getProductSKUs()).toHaveLength(14);
    expect(await r.customers.getCustomers()).toHaveLength(15);
    expect(await r.transactions.getTransactions()).toHaveLength(50);
    expect(await r.money.getExpenses()).toHaveLength(4);
    const [owner] = await r.users.getUsers();
    expect(owner).toMatchObject({ id: 'demo_admin', name: 'Demo Admin', role: 'admin', pinHash: await r.storage.storage.hashPin(demo.DEMO_PIN) });
    expect(await r.settings.getSettings()).toMatchObject({
      deviceId: 'WIN-DEMO', deviceName: 'Device', isDemoMode: true, hasCompletedFirstRun: true, currentUserId: 'demo_admin', currency: 'USD', locale: 'en',
    });
    expect(sessionStorage.getItem('morvel_demo_session_active')).toBe('true');
  });

  it('on an empty device it starts at once, and ending it goes back to a first start', async () => {
    expect(await session.startDemoSession({ deviceId: 'WIN-1' })).toEqual({ started: true });
    expect((await r.settings.getSettings())?.currency).toBe('IDR');
    expect(await session.endDemoSession()).toBe('wiped');
    expect(await r.transactions.getTransactions()).toEqual([]);
    expect(await r.settings.getSettings()).toMatchObject({ hasCompletedFirstRun: false });
    expect(sessionStorage.getItem('morvel_demo_session_active')).toBeNull();
  });

  it("over a shop's own data it needs a confirmation, backs the shop up first, and ending it brings the shop back", async () => {
    await fillEveryStore(r, 'a');
    const before: Record<string, unknown[]> = {};
    for (const store of SNAPSHOT_STORES) before[store] = await r.generic.getAll(store);

    expect(await session.startDemoSession({ deviceId: 'WIN-a' })).toEqual({ started: false, reason: 'needsConfirmation' });
    expect(await r.generic.getAll('transactions')).toEqual(before.transactions);

    expect(await session.startDemoSession({ deviceId: 'WIN-a', confirmed: true })).toEqual({ started: true });
    expect(await r.transactions.getTransactions()).toHaveLength(50);
    expect(await session.deviceHasOwnData()).toBe(false);

    expect(await session.endDemoSession()).toBe('restored');
    for (const store of SNAPSHOT_STORES) expect(await r.generic.getAll(store), store).toEqual(before[store]);
    expect(sessionStorage.getItem('morvel_demo_session_active')).toBeNull();
  });
});

// The backup document as it is built: its fields, the payload's stores in their order, the
// activity log's limit, and the file names.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshRecords, quietStorageLogs, type RecordModules } from '../../test/recordModules';
import { fillEveryStore, SHOP_NOW } from '../../test/shopFixture';
import { buildBackupExportFileName, buildBackupFileName } from './backupFileNames';

const PAYLOAD_ORDER = [
  'settings', 'categories', 'baseProducts', 'productSKUs', 'products', 'customers', 'transactions', 'expenses', 'drafts',
  'activityLogs', 'bankAccounts', 'users', 'suppliers', 'deliveryDrivers', 'priceTiers',
  'shifts', 'cashMovements', 'stockOpnameSessions', 'inventoryMovements', 'onlineOrders', 'attendances',
];

describe('the backup document', () => {
  let r: RecordModules;
  let snapshot: typeof import('./fullSnapshot');

  beforeEach(async () => {
    quietStorageLogs();
    r = await freshRecords('indexeddb');
    snapshot = await import('./fullSnapshot');
  });

  afterEach(() => vi.restoreAllMocks());

  it('has its marker, type, version and time, and the payload keys in order (images only in the local form)', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(SHOP_NOW + 99);
    await fillEveryStore(r);
    const text = await snapshot.exportFullBackup();
    expect(text).not.toContain('\n');
    const document = JSON.parse(text) as Record<string, unknown>;
    expect(Object.keys(document)).toEqual(['app', 'type', 'dbVersion', 'exportedAt', 'payload']);
    expect(document).toMatchObject({ app: 'MORVEL POS', type: 'full-snapshot', dbVersion: 12, exportedAt: SHOP_NOW + 99 });
    expect(Object.keys(document.payload as object)).toEqual(PAYLOAD_ORDER);

    const local = await snapshot.buildFullSnapshot({ includeMediaStore: true });
    expect(Object.keys(local.payload)).toEqual([...PAYLOAD_ORDER, 'media_store']);
    expect(local.payload.media_store).toHaveLength(1);
  });

  it('holds every record of the shop, the shift, cash, stock-take, online-order and attendance ones too', async () => {
    await fillEveryStore(r);
    const { payload } = await snapshot.buildFullSnapshot();
    const ids = (store: string) => (payload[store] as { id?: string; order_ref?: string }[]).map((record) => record.id ?? record.order_ref);
    expect(ids('shifts')).toEqual(['SH-a']);
    expect(ids('cashMovements')).toEqual(['CM-a']);
    expect(ids('stockOpnameSessions')).toEqual(['SO-a']);
    expect(ids('inventoryMovements')).toEqual(['IM-a']);
    expect(ids('attendances')).toEqual(['att-a']);
    expect((payload.onlineOrders as { order_ref: string }[]).map((order) => order.order_ref)).toEqual(['ORD-ON-a']);
    expect(ids('transactions')).toEqual(['T-a-0', 'T-a-1', 'T-a-2']);
    expect((payload.settings as { value: { name: string } }[])[0].value.name).toBe('Kopi a');
  });

  it('keeps the newest 200 of 250 activity entries, oldest first', async () => {
    // Written newest first, with one entry lacking its time (counts as 0, so it drops out).
    for (let i = 249; i >= 1; i -= 1) await r.generic.put('activityLogs', { id: `L-${i}`, timestamp: 1000 + i, action: 'x' });
    await r.generic.put('activityLogs', { id: 'L-untimed', action: 'x' });
    const { payload } = await snapshot.buildFullSnapshot();
    const entries = payload.activityLogs as { id: string; timestamp: number }[];
    expect(entries).toHaveLength(200);
    expect(entries[0].id).toBe('L-50');
    expect(entries[199].id).toBe('L-249');
    expect(entries.every((entry, i) => i === 0 || entry.timestamp > entries[i - 1].timestamp)).toBe(true);
  });
});

describe('backup file names', () => {
  it.each([
    ['Kopi Kita!', new Date(2024, 2, 5, 9, 7), 'kopi-kita-20240305-0907.morvel'],
    ['!!!', new Date(2024, 11, 31, 23, 59), 'store-20241231-2359.morvel'],
    ['  Warung  Bu_Sri  ', new Date(2025, 0, 1, 0, 0), 'warung-bu-sri-20250101-0000.morvel'],
  ])('the saved file of %j', (shop, when, name) => {
    expect(buildBackupExportFileName(shop, when)).toBe(name);
  });

  it.each([
    ['Kopi Kita', 'WIN-1', 'Kasir Depan Lantai Dua Sebelah Kiri', 'kopi-kita-kasir-depan-lantai-dua-s-backup-latest.morvel'],
    ['', 'WIN-ABC', undefined, 'morvel-pos-win-abc-backup-latest.morvel'],
    ['Toko', '', '', 'toko-device-backup-latest.morvel'],
  ])('the folder file of %j on %j named %j', (shop, id, name, file) => {
    expect(buildBackupFileName(shop, id, name)).toBe(file);
  });
});

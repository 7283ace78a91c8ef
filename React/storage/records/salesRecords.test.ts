import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BACKENDS, freshRecords, quietStorageLogs, sqliteRows, type RecordModules } from '../../test/recordModules';
import { readTransaction, TRANSACTION_FIELDS, writeTransaction, type TransactionInput } from './transactionRecords';
import { readDraft, writeDraft, DRAFT_FIELDS } from './draftRecords';
import { writeActivityLog } from './moneyRecords';

const NOW = 1_734_000_000_000;
const sale = (fields: Partial<TransactionInput> & Record<string, unknown> = {}): TransactionInput =>
  ({ id: 'T-1', orderNumber: 'ORD-1', timestamp: NOW, items: [], total: 1000, ...fields }) as TransactionInput;

describe('writeTransaction', () => {
  it('writes only the 50 fields of the table', () => {
    const stored = writeTransaction(sale({ cart: [], onlineOrderContext: { deliveryFee: 1 }, extra: 1 }), NOW);
    for (const key of Object.keys(stored)) expect(TRANSACTION_FIELDS).toContain(key);
    expect(TRANSACTION_FIELDS).toHaveLength(50);
  });

  it.each<[string, Record<string, unknown>, string, unknown]>([
    ['voided with status "completed"', { isVoided: true, status: 'completed' }, 'status', 'voided'],
    ['not voided with status "voided"', { isVoided: false, status: 'voided' }, 'status', 'completed'],
    ['no isVoided', {}, 'isVoided', false],
    ['no createdAt', {}, 'createdAt', NOW],
    ['its own createdAt', { createdAt: 5 }, 'createdAt', 5],
    ['empty source', { source: '' }, 'source', 'local'],
    ['adjustmentTotal as text', { adjustmentTotal: '5' }, 'adjustmentTotal', 0],
    ['no service charge', {}, 'serviceCharge', 0],
    ['no voidedAt', {}, 'voidedAt', null],
    ['no note', {}, 'note', ''],
    ['lines', { items: [{ skuId: 'a' }] }, 'items', '[{"skuId":"a"}]'],
    ['no lines', { items: undefined }, 'items', '[]'],
    ['split parts', { payments: [{ methodId: 'cash', amount: 1 }] }, 'payments', '[{"methodId":"cash","amount":1}]'],
  ])('%s', (_label, fields, key, expected) => {
    expect(writeTransaction(sale(fields), NOW)[key as keyof ReturnType<typeof writeTransaction>]).toEqual(expected);
  });

  it.each<[string, Record<string, unknown>, string]>([
    ['no payments', {}, 'payments'],
    ['payments that are not a list', { payments: 'cash' }, 'payments'],
    ['empty orderSourceId', { orderSourceId: '' }, 'orderSourceId'],
    ['empty orderSourceName', { orderSourceName: '' }, 'orderSourceName'],
  ])('leaves a field out for %s', (_label, fields, key) => {
    expect(writeTransaction(sale(fields), NOW)).not.toHaveProperty(key);
  });

  it.each<[string, Record<string, unknown>, number]>([
    ['own fee', { deliveryFee: 7000 }, 7000],
    ['order context snake-case fee', { onlineOrderContext: { delivery_fee: 5000 } }, 5000],
    ['negative fee', { deliveryFee: -1 }, 0],
    ['fee that is not a number', { deliveryFee: 'free' }, 0],
    ['no fee', {}, 0],
  ])('delivery fee: %s', (_label, fields, fee) => {
    expect(writeTransaction(sale(fields), NOW).deliveryFee).toBe(fee);
  });
});

describe('readTransaction', () => {
  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['isVoided 1 from SQLite', { isVoided: 1 }, { isVoided: true }],
    ['isVoided 0', { isVoided: 0 }, { isVoided: false }],
    ['no createdAt', { createdAt: null }, { createdAt: NOW }],
    ['status NULL', { status: null }, { status: 'completed' }],
    ['numeric table number from IndexedDB', { tableNumber: 7 }, { tableNumber: '7' }],
    ['points NULL', { pointsEarned: null }, { pointsEarned: 0 }],
    ['queue number as text', { queueNumber: 'x' }, { queueNumber: undefined }],
    ['payments of an empty list', { payments: '[]' }, { payments: undefined }],
    ['payments blank', { payments: '  ' }, { payments: undefined }],
    ['items that are an object', { items: '{"a":1}' }, { items: [] }],
    ['items as a list', { items: [{ skuId: 'a' }] }, { items: [{ skuId: 'a' }] }],
  ])('%s', (_label, fields, expected) => {
    const tx = readTransaction({ id: 'T-1', timestamp: NOW, items: '[]', ...fields }) as unknown as Record<string, unknown>;
    for (const [key, value] of Object.entries(expected)) expect(tx[key], key).toEqual(value);
  });

  it.each([
    ['items', 'Failed to parse transaction items for T-9:'],
    ['payments', 'Failed to parse transaction payments for T-9:'],
  ])('warns about %s that do not parse and still returns the sale', (field, message) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const tx = readTransaction({ id: 'T-9', timestamp: NOW, items: '[]', [field]: '[{broken' });
    expect(warn).toHaveBeenCalledWith(message, '[{broken');
    expect(tx.id).toBe('T-9');
    expect(field === 'items' ? tx.items : tx.payments).toEqual(field === 'items' ? [] : undefined);
  });
});

describe('readTransaction, whole records', () => {
  /** A row as SQLite gives it: every column, null where unset. */
  const sqliteRow = (fields: Record<string, unknown>) => ({ ...Object.fromEntries(TRANSACTION_FIELDS.map((field) => [field, null])), ...fields });

  it.each<[string, Record<string, unknown>, [string, unknown][]]>([
    [
      'a cash sale from SQLite: present columns in column order, then the defaults of the unset ones',
      sqliteRow({ id: 'T-1', timestamp: NOW, items: '[{"skuId":"a"}]', total: 50, paymentMethod: 'cash', status: 'completed', isVoided: 0, source: '', tableNumber: 4, createdAt: NOW - 1 }),
      [
        ['id', 'T-1'], ['timestamp', NOW], ['items', [{ skuId: 'a' }]], ['total', 50], ['paymentMethod', 'cash'], ['status', 'completed'], ['isVoided', false],
        ['tableNumber', '4'], ['createdAt', NOW - 1], ['serviceCharge', 0], ['pointsEarned', 0], ['pointsRedeemed', 0], ['pointsDiscount', 0],
        ['voidReason', ''], ['voidedBy', ''], ['note', ''], ['voidedAt', null],
      ],
    ],
    [
      'a voided split sale from SQLite keeps its payments, numbers and texts in place',
      sqliteRow({
        id: 'T-2', timestamp: NOW, items: null, payments: '[{"methodId":"cash","amount":5}]', serviceCharge: 2, isVoided: 1, voidReason: 'x', voidedAt: NOW + 5,
        adjustmentTotal: -3, orderType: 'dine_in', orderSourceId: '', queueNumber: 7, note: 'n',
      }),
      [
        ['id', 'T-2'], ['timestamp', NOW], ['serviceCharge', 2], ['payments', [{ methodId: 'cash', amount: 5 }]], ['isVoided', true], ['voidReason', 'x'],
        ['voidedAt', NOW + 5], ['adjustmentTotal', -3], ['note', 'n'], ['orderType', 'dine_in'], ['queueNumber', 7], ['items', []], ['pointsEarned', 0],
        ['pointsRedeemed', 0], ['pointsDiscount', 0], ['status', 'completed'], ['voidedBy', ''], ['createdAt', NOW],
      ],
    ],
    [
      'an IndexedDB record: only its own fields of the 50, text adjustment and empty status read as unset',
      { total: 9, id: 'T-3', extra: 'dropped', items: [], status: '', adjustmentTotal: '4', orderSourceName: 'Web', timestamp: undefined },
      [
        ['id', 'T-3'], ['items', []], ['total', 9], ['status', 'completed'], ['orderSourceName', 'Web'], ['serviceCharge', 0], ['pointsEarned', 0],
        ['pointsRedeemed', 0], ['pointsDiscount', 0], ['isVoided', false], ['voidReason', ''], ['voidedBy', ''], ['note', ''], ['voidedAt', null],
      ],
    ],
  ])('%s', (_label, stored, expected) => {
    const tx = readTransaction(stored) as unknown as Record<string, unknown>;
    expect(Object.entries(tx)).toEqual(expected);
  });
});

describe('open bill lines', () => {
  it('rebuilds a line that has only id and name', () => {
    const stored = writeDraft({ id: 'D-1', timestamp: NOW, name: 'Bill', items: [{ id: 'P-1_default', name: 'Teh', price: 5000 } as never] });
    expect(JSON.parse(stored.items as string)).toEqual([
      {
        skuId: 'P-1_default', productId: '', productName: 'Teh', variantLabel: '', price: 5000, cost: 0, stock: 0, image_url_1: '',
        quantity: 1, note: '', sendToKitchen: true, activePrice: 5000, discount: 0, discountType: 'nominal', isAdjustment: false,
        adjustmentType: 'manual_adjustment', adjustmentLabel: '', id: 'P-1_default', name: 'Teh', barcode: '', category: '',
      },
    ]);
    expect(readDraft(stored).items[0]).toMatchObject({ skuId: 'P-1_default', productName: 'Teh', sendToKitchen: true });
  });

  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['older adjustment key', { is_adjustment: true }, { isAdjustment: true }],
    ['percentage discount', { discountType: 'percentage' }, { discountType: 'percentage' }],
    ['unknown discount type', { discountType: 'x' }, { discountType: 'nominal' }],
    ['kitchen flag false', { sendToKitchen: false }, { sendToKitchen: false }],
    ['quantity as text', { quantity: '3' }, { quantity: 3 }],
    ['tier price kept', { price: 100, activePrice: 90 }, { activePrice: 90 }],
  ])('%s', (_label, fields, expected) => {
    const stored = writeDraft({ id: 'D-1', timestamp: NOW, items: [{ skuId: 's', productName: 'n', ...fields } as never] });
    expect(readDraft(stored).items[0]).toMatchObject(expected);
  });

  it('reads a missing product name as "Unknown" and a kitchen flag only when stored', () => {
    const draft = readDraft({ id: 'D-1', timestamp: NOW, items: JSON.stringify([{ skuId: 's' }]) });
    expect(draft.items[0].productName).toBe('Unknown');
    expect(draft.items[0]).not.toHaveProperty('sendToKitchen');
  });

  it('writes exactly the 23 fields, null where missing', () => {
    const stored = writeDraft({ id: 'D-1', timestamp: NOW, name: 'A', items: [], whatever: 1 } as never);
    expect(Object.keys(stored)).toEqual([...DRAFT_FIELDS]);
    expect(stored).toMatchObject({ customerId: null, manualDiscount: 0, manualDiscountType: 'nominal', source: 'local', adjustmentTotal: null, deliveryFee: null });
  });

  it.each<[string, unknown, string]>([
    ['null', null, `Draft ${new Date(NOW).toLocaleString()}`],
    ['a number', 5, `Draft ${new Date(NOW).toLocaleString()}`],
    ['a text', 'Meja 1', 'Meja 1'],
  ])('an open bill stored with a name that is %s', (_label, name, expected) => {
    expect(readDraft({ id: 'D-1', timestamp: NOW, name, items: '[]' }).name).toBe(expected);
  });

  it('gives an empty line list for lines that do not parse', () => {
    expect(readDraft({ id: 'D-1', timestamp: NOW, items: '{broken' }).items).toEqual([]);
  });
});

describe('writeActivityLog', () => {
  it.each<[string, unknown, unknown]>([
    ['text details', 'paid', 'paid'],
    ['object details', { a: [1] }, '{"a":[1]}'],
    ['no details', undefined, null],
  ])('%s', (_label, details, expected) => {
    expect(writeActivityLog({ id: 'L-1', timestamp: 1, userId: 7 as never, userName: 'A', action: 'X', details }).details).toBe(expected);
  });

  it('forces the user and action to texts', () => {
    expect(writeActivityLog({ id: 'L-1', timestamp: 1, userId: 7 as never, userName: null as never, action: 'X' })).toMatchObject({ userId: '7', userName: '' });
  });
});

describe.each(BACKENDS)('sales records on %s', (backend) => {
  let r: RecordModules;
  beforeEach(async () => {
    quietStorageLogs();
    r = await freshRecords(backend);
  });
  afterEach(() => r.fake?.uninstall());

  it('lists sales and open bills newest first', async () => {
    for (const [id, timestamp] of [['T-a', 3], ['T-b', 9], ['T-c', 1]] as const) {
      await r.transactions.saveTransaction(sale({ id, timestamp }));
      await r.drafts.saveDraft({ id: id.replace('T', 'D'), timestamp, items: [] });
    }
    expect((await r.transactions.getTransactions()).map((t) => t.id)).toEqual(['T-b', 'T-a', 'T-c']);
    expect((await r.drafts.getDrafts()).map((d) => d.id)).toEqual(['D-b', 'D-a', 'D-c']);
    await r.drafts.deleteDraft('D-a');
    expect((await r.drafts.getDrafts()).map((d) => d.id)).toEqual(['D-b', 'D-c']);
  });

  it('stores a voided sale as voided; SQLite holds 1, both read true', async () => {
    await r.transactions.saveTransaction(sale({ isVoided: true, status: 'completed' }));
    expect(await r.transactions.getTransactions()).toMatchObject([{ status: 'voided', isVoided: true }]);
    if (backend === 'sqlite') expect(sqliteRows(r, 'transactions')[0]).toMatchObject({ isVoided: 1, status: 'voided' });
  });

  it('reads a cash sale back without payments and a split sale with them', async () => {
    await r.transactions.saveTransaction(sale({ id: 'cash', timestamp: 2, paymentMethod: 'cash' }));
    const parts = [{ methodId: 'cash', amount: 600 }, { methodId: 'card', amount: 400, reference: 'R1' }];
    await r.transactions.saveTransaction(sale({ id: 'split', timestamp: 1, paymentMethod: 'split', payments: parts }));
    const [cash, split] = await r.transactions.getTransactions();
    expect(cash).not.toHaveProperty('payments');
    expect(split.payments).toEqual(parts);
  });

  it('returns the 500 newest of 600 activity entries and keeps the rest stored', async () => {
    const entries = Array.from({ length: 600 }, (_v, i) => ({ id: `L-${i}`, timestamp: NOW + i, userId: 'u', userName: 'U', action: 'A', details: null }));
    // Stored straight into the database: 600 single writes through the bridge would only test patience.
    if (r.fake) {
      r.fake.db.run('BEGIN');
      for (const e of entries) r.fake.db.run('INSERT INTO activity_logs VALUES (?, ?, ?, ?, ?, ?)', [e.id, e.timestamp, e.userId, e.userName, e.action, null]);
      r.fake.db.run('COMMIT');
    } else {
      const db = await r.idb.initDB();
      const tx = db.transaction('activityLogs', 'readwrite');
      for (const e of entries) tx.objectStore('activityLogs').put(e);
      await new Promise((resolve) => (tx.oncomplete = resolve));
    }
    const logs = await r.money.getActivityLogs();
    expect(logs).toHaveLength(500);
    expect(logs[0]).toEqual(entries[599]);
    expect(logs[499].id).toBe('L-100');
    expect(await r.generic.getAll('activityLogs')).toHaveLength(600);
  });

  it('stores an expense with its 6 fields only and lists expenses newest first', async () => {
    await r.money.saveExpense({ id: 'E-1', timestamp: 1, amount: 5, note: 'a', category: 'c', processedBy: 'Admin', extra: true } as never);
    await r.money.saveExpense({ id: 'E-2', timestamp: 2, amount: 6, note: 'b', category: 'c', processedBy: 'Admin' });
    expect((await r.money.getExpenses()).map((e) => e.id)).toEqual(['E-2', 'E-1']);
    expect(Object.keys((await r.generic.getAll<Record<string, unknown>>('expenses')).find((e) => e.id === 'E-1') ?? {}).sort())
      .toEqual(['amount', 'category', 'id', 'note', 'processedBy', 'timestamp']);
    await r.money.deleteExpense('E-1');
    expect((await r.money.getExpenses()).map((e) => e.id)).toEqual(['E-2']);
  });

  it('deletes bank accounts', async () => {
    await r.money.saveBankAccount({ id: 'B-1', name: 'BRI', acc: '1', color: 'bg-red-600' });
    await r.money.deleteBankAccount('B-1');
    expect(await r.money.getBankAccounts()).toEqual([]);
  });
});

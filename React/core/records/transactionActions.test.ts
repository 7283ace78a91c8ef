// Voids, notes and patches of a stored sale over a real store (SQLite through sql.js), with the
// reducer applying what the actions dispatch.
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { firstPage, reloadPage, stateHarness, type CorePage } from '../../test/coreHarness';
import { quietStorageLogs } from '../../test/recordModules';
import { cartLine, sku, transaction } from '../../test/stateFixtures';
import type { Transaction, User } from '../../storage/types';
import { createActivityLogger } from '../session/activityLog';
import { createInitialState } from '../state/initialState';
import { TOAST_EVENT, type ToastEventDetail } from '../toast/toastEvent';
import type { TransactionStore } from './transactionActions';

let toasts: ToastEventDetail[] = [];
const onToast = (event: Event) => toasts.push((event as CustomEvent<ToastEventDetail>).detail);
beforeEach(() => {
  quietStorageLogs();
  toasts = [];
  window.addEventListener(TOAST_EVENT, onToast);
});
afterEach(() => window.removeEventListener(TOAST_EVENT, onToast));

const cashier: User = { id: 'U-1', name: 'Sari', role: 'admin' };
const sale: Transaction = transaction('T-1', {
  orderNumber: 'ORD-1',
  customerId: 'CU-1',
  pointsEarned: 3,
  pointsRedeemed: 5,
  items: [
    cartLine('a', { quantity: 2 }),
    cartLine('u', { quantity: 1 }),
    cartLine('gone', { quantity: 1 }),
    cartLine('a', { isAdjustment: true, quantity: 1, price: -500 }),
  ],
});

async function seed(page: CorePage) {
  const [skus, customers, transactions] = await Promise.all([
    import('../../storage/records/skuRecords'),
    import('../../storage/records/customerRecords'),
    import('../../storage/records/transactionRecords'),
  ]);
  await skus.saveProductSKUsBatch([sku('a', 'P-a', { stock: 5 }), sku('u', 'P-u', { stock: 0, isUnlimited: true })]);
  await customers.saveCustomer({ id: 'CU-1', name: 'Budi', isMember: true, points: 10 });
  await transactions.saveTransaction(sale);
  void page;
}

/** A page whose state holds what the store holds, as after boot. */
async function actionsOn(
  page: CorePage,
  options: { store?: (store: TransactionStore) => TransactionStore; state?: Partial<ReturnType<typeof createInitialState>>; frozen?: boolean } = {},
) {
  const { defaultTransactionStore } = await import('../provider/defaultTransactionStore');
  const { createTransactionActions } = await import('./transactionActions');
  const initial = createInitialState();
  Object.assign(initial, {
    currentUser: cashier,
    shopSettings: { ...initial.shopSettings, locale: 'en' },
    skus: await page.store.getProductSKUs(),
    customers: await page.store.getCustomers(),
    transactions: await page.store.getTransactions(),
    ...options.state,
  });
  const harness = stateHarness(page.store, initial);
  const store = options.store ? options.store(defaultTransactionStore) : defaultTransactionStore;
  // The provider's state is the one of its last render: `frozen` keeps the first render's.
  const first = harness.state;
  const context = options.frozen ? { ...harness.context, getState: () => first } : harness.context;
  return { harness, actions: createTransactionActions(context, store, createActivityLogger(harness.context)) };
}

const stockOf = async (page: CorePage) => Object.fromEntries((await page.store.getProductSKUs()).map((s) => [s.id, s.stock]));
const pointsOf = async (page: CorePage) => (await page.store.getCustomers())[0].points;
const storedSale = async (page: CorePage) => (await page.store.getTransactions()).find((t) => t.id === 'T-1');

describe('voidTransaction', () => {
  it('marks the sale, gives back the stock of limited lines and the points, logs and reports it', async () => {
    const page = await firstPage();
    await seed(page);
    const { harness, actions } = await actionsOn(page);
    await actions.voidTransaction('T-1', '  wrong table ');

    expect(await stockOf(page)).toEqual({ a: 7, u: 0 });
    expect(await pointsOf(page)).toBe(12);
    expect(await storedSale(page)).toMatchObject({ isVoided: true, voidReason: '  wrong table ', voidedBy: 'Sari' });
    const state = harness.state;
    expect(state.skus.map((s) => [s.id, s.stock])).toEqual([['a', 7], ['u', 0]]);
    expect(state.customers[0].points).toBe(12);
    expect(state.transactions[0]).toMatchObject({ isVoided: true, voidReason: '  wrong table ', voidedBy: 'Sari' });
    expect(state.transactions[0].voidedAt).toBe((await storedSale(page))?.voidedAt);
    expect(state.activityLogs.map((entry) => [entry.action, entry.details])).toEqual([['Void Transaction', 'Voided ORD-1:   wrong table ']]);
    expect(toasts).toEqual([{ message: 'Transaction voided and stock restored', type: 'success' }]);
  });

  it('applies a double press once', async () => {
    const page = await firstPage();
    await seed(page);
    const { actions } = await actionsOn(page);
    await Promise.all([actions.voidTransaction('T-1', 'x'), actions.voidTransaction('T-1', 'x')]);
    expect(await stockOf(page)).toEqual({ a: 7, u: 0 });
    expect(await pointsOf(page)).toBe(12);
    expect(toasts.map((toast) => toast.message).sort()).toEqual(['Transaction already voided', 'Transaction voided and stock restored']);
  });

  it('refuses a void after a reload, and one from a page whose state missed the void', async () => {
    const first = await firstPage();
    await seed(first);
    const stale = await first.store.getTransactions();
    await (await actionsOn(first)).actions.voidTransaction('T-1', 'first');

    const reloaded = await reloadPage(first);
    const fresh = await actionsOn(reloaded);
    await fresh.actions.voidTransaction('T-1', 'again');
    // A window still showing the sale unvoided: the store refuses, the state learns the mark.
    const behind = await actionsOn(reloaded, { state: { transactions: stale } });
    await behind.actions.voidTransaction('T-1', 'again');

    expect(await stockOf(reloaded)).toEqual({ a: 7, u: 0 });
    expect(await pointsOf(reloaded)).toBe(12);
    expect((await storedSale(reloaded))?.voidReason).toBe('first');
    expect(behind.harness.state.transactions[0]).toMatchObject({ isVoided: true, voidReason: 'first' });
    expect(behind.harness.state.activityLogs).toEqual([]);
    expect(toasts.slice(1)).toEqual([
      { message: 'Transaction already voided', type: 'error' },
      { message: 'Transaction already voided', type: 'error' },
    ]);
  });

  it('voids a sale marked only by its status, once', async () => {
    const page = await firstPage();
    await seed(page);
    const { harness, actions } = await actionsOn(page, { state: { transactions: [{ ...sale, status: 'voided' }] } });
    await actions.voidTransaction('T-1', 'legacy');
    expect(await stockOf(page)).toEqual({ a: 7, u: 0 });
    expect(harness.state.transactions[0].isVoided).toBe(true);
  });

  it('reports an unknown sale and a failed write, changing nothing', async () => {
    const page = await firstPage();
    await seed(page);
    const { harness, actions } = await actionsOn(page, {
      store: (store) => ({ ...store, applySaleVoid: () => Promise.reject(new Error('disk I/O error')) }),
    });
    await actions.voidTransaction('T-404', 'x');
    await actions.voidTransaction('T-1', 'x');
    expect(toasts).toEqual([
      { message: 'Transaction not found', type: 'error' },
      { message: 'Void failed', type: 'error' },
    ]);
    expect(harness.state.transactions[0].isVoided).toBe(false);
    expect(harness.state.skus.map((s) => s.stock)).toEqual([5, 0]);
    expect(await stockOf(page)).toEqual({ a: 5, u: 0 });
    // The failed void may be tried again.
    const retry = await actionsOn(page);
    await retry.actions.voidTransaction('T-1', 'x');
    expect(await stockOf(page)).toEqual({ a: 7, u: 0 });
  });
});

describe('writes in a row before the state has caught up', () => {
  it('never stores a copy that lacks an earlier write, nor an unvoided one', async () => {
    const page = await firstPage();
    await seed(page);
    const { actions } = await actionsOn(page, { frozen: true });
    await actions.patchTransaction('T-1', { deliveryFee: 12_000 });
    await actions.patchTransaction('T-1', { deliveryDispatchMethod: 'app', deliveryDispatchedAt: 9 });
    await actions.voidTransaction('T-1', 'x');
    await actions.patchTransaction('T-1', { deliveryDriverName: 'Joko' });
    await actions.voidTransaction('T-1', 'again');
    expect(await storedSale(page)).toMatchObject({ deliveryFee: 12_000, deliveryDispatchMethod: 'app', deliveryDriverName: 'Joko', isVoided: true, voidReason: 'x' });
    expect(await stockOf(page)).toEqual({ a: 7, u: 0 });
    expect(toasts.map((toast) => toast.message)).toEqual(['Transaction voided and stock restored', 'Transaction already voided']);
  });
});

describe('updateTransaction and patchTransaction', () => {
  it('stores the note, clears it with an empty text and logs both', async () => {
    const page = await firstPage();
    await seed(page);
    const { harness, actions } = await actionsOn(page);
    await actions.updateTransaction('T-1', 'call before 5');
    expect((await storedSale(page))?.note).toBe('call before 5');
    await actions.updateTransaction('T-1', '');
    expect((await storedSale(page))?.note).toBe('');
    expect(harness.state.transactions[0].note).toBe('');
    expect(harness.state.activityLogs.map((entry) => entry.details)).toEqual(['Note updated for ORD-1', 'Note updated for ORD-1']);
    expect(toasts).toEqual([{ message: 'saved', type: 'success' }, { message: 'saved', type: 'success' }]);
  });

  it('keeps the state as stored when the note cannot be written', async () => {
    const page = await firstPage();
    await seed(page);
    const { harness, actions } = await actionsOn(page, { store: (store) => ({ ...store, saveTransaction: () => Promise.reject(new Error('full')) }) });
    await actions.updateTransaction('T-1', 'lost');
    expect(harness.state.transactions[0].note).toBe('');
    expect(toasts).toEqual([{ message: 'Update failed', type: 'error' }]);
  });

  it('merges a patch into the list, the selected and the last sale and the store, quietly', async () => {
    const page = await firstPage();
    await seed(page);
    const { harness, actions } = await actionsOn(page, { state: { selectedTransaction: sale, lastTransaction: sale } });
    const patch = { deliveryDispatchMethod: 'whatsapp', deliveryDriverName: 'Joko', deliveryDispatchedAt: 77, deliveryDispatchBy: 'Sari' };
    await actions.patchTransaction('T-1', patch);
    await actions.patchTransaction('T-404', patch);
    expect(await storedSale(page)).toMatchObject(patch);
    expect(harness.state.transactions[0]).toMatchObject(patch);
    expect(harness.state.selectedTransaction).toMatchObject(patch);
    expect(harness.state.lastTransaction).toMatchObject(patch);
    expect(harness.state.activityLogs).toEqual([]);
    expect(toasts).toEqual([]);
  });
});

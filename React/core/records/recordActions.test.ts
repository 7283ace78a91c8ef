import { beforeEach, describe, expect, it } from 'vitest';
import type { Customer, User } from '../../storage/types';
import { firstPage, stateHarness } from '../../test/coreHarness';
import { BACKENDS, freshRecords, quietStorageLogs } from '../../test/recordModules';
import { createActivityLogger } from '../session/activityLog';
import { createInitialState } from '../state/initialState';
import { createCustomerActions } from './customerActions';
import { createExpenseActions, INVALID_EXPENSE_AMOUNT } from './expenseActions';

beforeEach(() => {
  quietStorageLogs();
});

const cashier: User = { id: 'U-1', name: 'Sari', role: 'staff', pinHash: 'x' };

async function actionsOn(options: { user?: User | null } = {}) {
  const page = await firstPage();
  await page.store.initializeDefaultData();
  const initial = createInitialState();
  initial.currentUser = options.user ?? null;
  initial.shopSettings = { ...initial.shopSettings, currency: 'IDR', currencySymbol: 'Rp', locale: 'id' };
  const harness = stateHarness(page.store, initial);
  const logActivity = createActivityLogger(harness.context);
  return {
    page,
    harness,
    customers: createCustomerActions(harness.context, logActivity),
    expenses: createExpenseActions(harness.context, logActivity),
    logs: () => harness.state.activityLogs.map((entry) => [entry.action, entry.details]).reverse(),
  };
}

describe('customer actions', () => {
  it('adds, updates and deletes a customer in the store and the state, logging each', async () => {
    const a = await actionsOn();
    const added = await a.customers.addCustomer({ name: 'Budi', phone: '62811', isMember: true, id: 'temp-order-customer' } as never);
    expect(added.id).toMatch(/^CU-\d+-/);
    expect(added).toMatchObject({ name: 'Budi', phone: '62811', isMember: true, points: 0 });
    expect(typeof added.createdAt).toBe('number');
    expect(a.harness.state.customers).toEqual([added]);
    expect(await a.page.store.getCustomers()).toEqual([added]);

    const renamed: Customer = { ...added, name: 'Budi S', email: 'b@x.id' };
    await a.customers.updateCustomer(renamed);
    expect(a.harness.state.customers).toEqual([renamed]);
    expect(await a.page.store.getCustomers()).toEqual([renamed]);

    await a.customers.addCustomer({ name: 'Ani', phone: '62822', isMember: false });
    await a.customers.deleteCustomer(added.id);
    await a.customers.deleteCustomer('CU-unknown');
    expect((await a.page.store.getCustomers()).map((c) => c.name)).toEqual(['Ani']);
    expect(a.logs()).toEqual([
      ['Customer Added', 'New customer added: Budi (member)'],
      ['Customer Updated', 'Customer updated: Budi S'],
      ['Customer Added', 'New customer added: Ani (regular)'],
      ['Customer Deleted', 'Customer deleted: Budi S'],
    ]);
  });

  it('leaves the state alone when the store refuses the write', async () => {
    const a = await actionsOn();
    a.harness.context.store.saveCustomer = async () => {
      throw new Error('disk full');
    };
    await expect(a.customers.addCustomer({ name: 'Budi', phone: '1', isMember: false })).rejects.toThrow('disk full');
    expect(a.harness.state.customers).toEqual([]);
    expect(a.logs()).toEqual([]);
  });
});

describe('customers without a phone', () => {
  it.each(BACKENDS)('never clash on the phone index (%s)', async (backend) => {
    const r = await freshRecords(backend);
    const base = { isMember: false, points: 0, createdAt: 1 };
    await r.customers.saveCustomer({ ...base, id: 'CU-1', name: 'A', phone: '' });
    await r.customers.saveCustomer({ ...base, id: 'CU-2', name: 'B', phone: '' });
    await r.customers.saveCustomer({ ...base, id: 'CU-3', name: 'C', phone: null });
    await r.customers.saveCustomer({ ...base, id: 'CU-4', name: 'D', phone: '62811' });
    const stored = await r.customers.getCustomers();
    expect(stored.map((c) => [c.id, c.phone])).toEqual([
      ['CU-1', undefined],
      ['CU-2', undefined],
      ['CU-3', undefined],
      ['CU-4', '62811'],
    ]);
  });

  it('still refuses a second customer with the same phone in the IndexedDB copy', async () => {
    const r = await freshRecords('indexeddb');
    const base = { isMember: false, points: 0, createdAt: 1, phone: '62811' };
    await r.customers.saveCustomer({ ...base, id: 'CU-1', name: 'A' });
    await expect(r.customers.saveCustomer({ ...base, id: 'CU-2', name: 'B' })).rejects.toBeTruthy();
  });
});

describe('expense actions', () => {
  it('records an expense by the logged-in user, newest first, with the amount in the shop currency', async () => {
    const a = await actionsOn({ user: cashier });
    const first = await a.expenses.saveExpense({ amount: 25000, note: 'Es batu' });
    const second = await a.expenses.saveExpense({ amount: 5000, note: 'Gas', category: 'Operasional', timestamp: 1_700_000_000_000 });
    expect(first).toMatchObject({ amount: 25000, note: 'Es batu', processedBy: 'Sari' });
    expect(first).not.toHaveProperty('category');
    expect(first.id).toMatch(/^E-/);
    expect(second).toMatchObject({ timestamp: 1_700_000_000_000, category: 'Operasional' });
    expect(a.harness.state.expenses.map((e) => e.note)).toEqual(['Gas', 'Es batu']);
    expect((await a.page.store.getExpenses()).map((e) => e.note)).toEqual(['Es batu', 'Gas']);

    await a.expenses.updateExpense({ ...first, amount: 30000, category: 'Lainnya' });
    await a.expenses.deleteExpense(second.id);
    expect(await a.page.store.getExpenses()).toEqual([{ ...first, amount: 30000, category: 'Lainnya' }]);
    expect(a.logs()).toEqual([
      ['Expense Added', 'Expense: Es batu - Rp 25.000'],
      ['Expense Added', 'Expense: Gas - Rp 5.000'],
      ['Expense Updated', 'Updated: Es batu - Rp 30.000'],
      ['Expense Deleted', 'Deleted: Gas - Rp 5.000'],
    ]);
  });

  it('writes "Admin" when nobody is logged in', async () => {
    const a = await actionsOn();
    expect((await a.expenses.saveExpense({ amount: 1, note: 'x' })).processedBy).toBe('Admin');
  });

  it.each([0, -5000])('stores an amount of %s, recorded or changed', async (amount) => {
    const a = await actionsOn();
    const recorded = await a.expenses.saveExpense({ amount, note: 'x' });
    const changed = { ...(await a.expenses.saveExpense({ amount: 10, note: 'kept' })), amount };
    await a.expenses.updateExpense(changed);
    expect(recorded.amount).toBe(amount);
    expect(await a.page.store.getExpenses()).toEqual(expect.arrayContaining([recorded, changed]));
    expect(await a.page.store.getExpenses()).toHaveLength(2);
    expect(a.harness.state.expenses).toEqual([changed, recorded]);
  });

  it.each([Number.NaN, Number.POSITIVE_INFINITY])('refuses the amount %s before any write', async (amount) => {
    const a = await actionsOn();
    await expect(a.expenses.saveExpense({ amount, note: 'x' })).rejects.toThrow(INVALID_EXPENSE_AMOUNT);
    const kept = await a.expenses.saveExpense({ amount: 10, note: 'kept' });
    await expect(a.expenses.updateExpense({ ...kept, amount })).rejects.toThrow(INVALID_EXPENSE_AMOUNT);
    expect(await a.page.store.getExpenses()).toEqual([kept]);
    expect(a.harness.state.expenses).toEqual([kept]);
  });
});

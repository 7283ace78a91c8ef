// The provider over the real store (the fake bridge over SQLite): a save or removal the shell
// database refuses shows as an error toast and leaves the state as stored; settings whose
// stored value is not readable are kept while the page runs on defaults.
import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ShopSettings } from '../../storage/types';
import { firstPage, reloadPage, type CorePage } from '../../test/coreHarness';
import { recordingProviderServices } from '../../test/providerServices';
import { quietStorageLogs } from '../../test/recordModules';
import { ToastProvider } from '../toast/ToastProvider';
import type { POSContextValue } from './posContextValue';
import { POSProvider } from './POSProvider';
import { usePOS } from './usePOS';

let pos: POSContextValue | null = null;
function Probe() {
  pos = usePOS();
  return null;
}
const current = (): POSContextValue => {
  if (!pos) throw new Error('not rendered');
  return pos;
};

async function mount(page: CorePage) {
  render(
    <ToastProvider>
      <POSProvider store={page.store} services={recordingProviderServices()}>
        <Probe />
      </POSProvider>
    </ToastProvider>,
  );
  await waitFor(() => expect(current().state.isInitialized).toBe(true));
}

/** Refuses rewriting a row the table holds and deleting any row, as a locked record would be. */
function refuseChanges(page: CorePage, table: string): void {
  page.fake.db.run(
    `CREATE TRIGGER refuse_rewrite BEFORE INSERT ON ${table} WHEN EXISTS (SELECT 1 FROM ${table} WHERE id = NEW.id)
       BEGIN SELECT RAISE(ABORT, 'row is read-only'); END`,
  );
  page.fake.db.run(`CREATE TRIGGER refuse_delete BEFORE DELETE ON ${table} BEGIN SELECT RAISE(ABORT, 'row is read-only'); END`);
}

let logs: ReturnType<typeof quietStorageLogs>;
beforeEach(() => {
  pos = null;
  logs = quietStorageLogs();
});
afterEach(() => cleanup());

describe('a change the shell database refuses', () => {
  interface Case {
    name: string;
    table: string;
    seed(page: CorePage): Promise<void>;
    change(pos: POSContextValue): Promise<unknown>;
    /** What the state shows of the record, before and after the refusal alike. */
    shown(pos: POSContextValue): unknown;
  }
  const cases: Case[] = [
    {
      name: 'deleting a user',
      table: 'users',
      seed: (page) => page.users.saveUser({ id: 'U-2', name: 'Budi', role: 'staff', pinHash: 'b'.repeat(64) }),
      change: (p) => p.deleteUser('U-2'),
      shown: (p) => p.state.users.map((user) => user.id),
    },
    {
      name: 'renaming a user',
      table: 'users',
      seed: (page) => page.users.saveUser({ id: 'U-2', name: 'Budi', role: 'staff', pinHash: 'b'.repeat(64) }),
      change: (p) => p.updateUser('U-2', { name: 'Budi S.' }),
      shown: (p) => p.state.users.map((user) => user.name),
    },
    {
      name: 'deleting a bank account',
      table: 'bank_accounts',
      seed: async () => undefined,
      change: (p) => p.deleteBankAccount('bca'),
      shown: (p) => p.state.bankAccounts.map((account) => account.id),
    },
    {
      name: 'saving a setting',
      table: 'settings',
      seed: async () => undefined,
      change: (p) => p.updateSettings({ taxRate: 12 }),
      shown: (p) => p.state.shopSettings.taxRate,
    },
    {
      name: 'deleting a customer',
      table: 'customers',
      seed: (page) => page.generic.put('customers', { id: 'CU-1', name: 'Ana', points: 0 }),
      change: (p) => p.deleteCustomer('CU-1'),
      shown: (p) => p.customers.map((customer) => customer.id),
    },
    {
      name: 'changing an expense',
      table: 'expenses',
      seed: (page) => page.generic.put('expenses', { id: 'E-1', timestamp: 1, amount: 5000, note: 'Es', processedBy: 'Ana' }),
      change: (p) => p.updateExpense({ id: 'E-1', timestamp: 1, amount: 9000, note: 'Es', processedBy: 'Ana' }),
      shown: (p) => p.expenses.map((expense) => expense.amount),
    },
  ];

  it.each(cases)('$name shows the failure and keeps the stored record', async ({ table, seed, change, shown }) => {
    const page = await firstPage();
    await page.store.initializeDefaultData();
    await seed(page);
    await mount(page);
    const before = shown(current());
    refuseChanges(page, table);

    let failure: unknown;
    await act(async () => {
      await change(current()).catch((error: unknown) => (failure = error));
    });
    expect(failure).toBeInstanceOf(Error);
    expect((await screen.findByRole('alert')).textContent).toContain('Gagal: sqliteExec failed: row is read-only');
    expect(shown(current())).toEqual(before);
  });
});

describe('stored settings that are not readable', () => {
  const UNREADABLE = '{"name":"Toko Ana","deviceId":"WIN-1234","taxRate":11';

  async function machineWithUnreadableSettings(): Promise<CorePage> {
    const page = await firstPage();
    await page.generic.getAll('settings');
    page.fake.db.run("INSERT INTO settings (id, value) VALUES ('shopSettings', ?)", [UNREADABLE]);
    return page;
  }
  const storedValue = (page: CorePage) => page.fake.rows("SELECT value FROM settings WHERE id = 'shopSettings'")[0]?.value;

  it('are kept through boot and a reload, logged, while the page runs on defaults', async () => {
    const page = await machineWithUnreadableSettings();
    await mount(page);
    expect(storedValue(page)).toBe(UNREADABLE);
    expect(logs.warn).toHaveBeenCalledWith(expect.stringMatching(/^\[getSettings\] Stored settings are not readable/), UNREADABLE);
    const running: ShopSettings = current().state.shopSettings;
    // A stored record means the device was set up: no wizard and no first-run sample data.
    expect(running).toMatchObject({ name: 'Morvel POS', taxRate: 0, hasCompletedFirstRun: true });
    expect(current().state.bankAccounts).toHaveLength(0);

    cleanup();
    const again = await reloadPage(page);
    await mount(again);
    expect(storedValue(again)).toBe(UNREADABLE);
  });

  it('are replaced by the owner’s save with the settings the page runs on; an automatic change stays in memory', async () => {
    const page = await machineWithUnreadableSettings();
    await mount(page);
    await act(async () => {
      await current().updateSettings({ deviceId: 'WIN-FROM-SHELL' }, { automatic: true });
    });
    expect(storedValue(page)).toBe(UNREADABLE);
    expect(current().state.shopSettings.deviceId).toBe('WIN-FROM-SHELL');

    await act(async () => {
      await current().updateSettings({ name: 'Toko Ana' });
    });
    const stored = JSON.parse(String(storedValue(page))) as ShopSettings;
    expect(stored).toMatchObject({ name: 'Toko Ana', deviceId: 'WIN-FROM-SHELL', taxRate: 0, hasCompletedFirstRun: true });
  });
});

import { act, fireEvent, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { AppShellActions } from '../../core/appShell/shellActions';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountCatalogue } from '../../test/catalogueHarness';
import { type Backend, freshRecords } from '../../test/recordModules';
import type { BaseProduct, ProductSku } from '../../storage/types';
import type { StockOpnameSession } from '../../storage/types';
import { StockOpnameView } from './StockOpnameView';
import type { StockTakeStore } from './stockTakeStore';

vi.mock('../../cloud/backupCheckers', () => ({ runCloudBackupCheck: vi.fn(async () => undefined), runLocalBackupCheck: vi.fn(async () => undefined) }));
vi.mock('../../cloud/pendingSignIn', () => ({ checkPendingSignIn: vi.fn(async () => undefined) }));
vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

setUpProviderTests();
// fake-indexeddb answers through setImmediate: leave it real so the stored records settle.
beforeEach(() => {
  vi.useRealTimers();
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval', 'Date'] });
});

const products: BaseProduct[] = [
  { id: 'P-1', name: 'Tea', category: 'general', isActive: true, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: false, variantGroups: [] },
  { id: 'P-2', name: 'Shirt', category: 'general', isActive: false, isFeature: false, onlineVisible: true, isUnlimited: false, hasVariants: true, variantGroups: [] },
];
const sku = (id: string, productId: string, fields: Partial<ProductSku>): ProductSku => ({
  id, productId, variantKey: 'default', variantLabel: '', price: 1000, cost: 0, stock: 0, supplierId: 'self', isActive: true, isUnlimited: false, ...fields,
});
const skus = [
  sku('P-1_default', 'P-1', { stock: 10, barcode: ' 899001 ' }),
  sku('P-2_s', 'P-2', { stock: 1, barcode: '777001', variantLabel: 'S', variantKey: 's' }),
  sku('P-2_m', 'P-2', { stock: 5, barcode: '777001', variantLabel: 'M', variantKey: 'm' }),
  sku('P-9_x', 'P-9', { stock: 3 }),
];

/** The screen, which the test can leave and open again, over the store (or a wrapper of it). */
async function mountView(backend: Backend = 'indexeddb', wrap: (store: StockTakeStore) => StockTakeStore = (store) => store) {
  const records = await freshRecords(backend);
  await records.catalogue.saveBaseProduct(products[0]);
  await records.catalogue.saveBaseProduct(products[1]);
  await records.skus.saveProductSKUsBatch(skus);
  const { defaultStockTakeStore } = await import('./stockTakeStore');
  const scans: ((code: string) => void)[] = [];
  const shell = { handleOpenScanner: (onScan: (code: string) => void) => scans.push(onScan) } as unknown as AppShellActions;
  const store = wrap(defaultStockTakeStore);
  let show: (on: boolean) => void = () => undefined;
  function Screen() {
    const [on, setOn] = useState(true);
    show = setOn;
    return on ? <StockOpnameView shell={shell} store={store} /> : null;
  }
  const mount = await mountCatalogue(<Screen />, { seed: { products, skus } });
  await mount.settle();
  const settle = async () => {
    for (let i = 0; i < 10; i += 1) {
      await mount.settle(10);
      await act(() => new Promise<void>((resolve) => setImmediate(resolve)));
    }
  };
  await settle();
  return { mount, records, scans, settle, show: (on: boolean) => act(() => show(on)) };
}

const scanField = () => screen.getByLabelText('Scan barcode to count +1');
const scan = (code: string) => {
  fireEvent.change(scanField(), { target: { value: code } });
  fireEvent.keyDown(scanField(), { key: 'Enter' });
};
const count = (label: string) => screen.getByLabelText(`Count ${label}`);

describe('StockOpnameView', () => {
  it('runs a session from start through counting and finishing to one adjustment', async () => {
    const { mount, records, scans, settle } = await mountView();
    expect(screen.getByText('No opname sessions yet')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Start Opname' }));
    await settle();
    expect(screen.getAllByTestId('opname-item')).toHaveLength(3);
    expect(screen.getByTestId('running-marker')).toBeInTheDocument();
    expect(within(screen.getByTestId('opname-cards')).getByText('Total Items').nextSibling).toHaveTextContent('3');
    expect(within(screen.getByTestId('opname-cards')).getByText('Inactive').nextSibling).toHaveTextContent('2');

    fireEvent.click(screen.getByRole('button', { name: /Scan Mode/ }));
    for (let i = 0; i < 3; i += 1) scan('899001');
    // A shared barcode counts the first item of the session only.
    scan('777001');
    fireEvent.click(screen.getByRole('button', { name: 'Open Camera Scanner' }));
    act(() => scans[0]('777001'));
    scan('nope');
    await settle();
    expect(count('Tea')).toHaveValue(3);
    // The session holds the SKUs in the store's order: M before S.
    expect(count('Shirt M')).toHaveValue(2);
    expect(count('Shirt S')).toHaveValue(null);
    expect(screen.getByText('Barcode not found in this session: nope')).toBeInTheDocument();
    expect(screen.getByTestId('opname-strip')).toHaveTextContent('Counted 2/3 • With Differences 2');

    // Typing 0 counts; clearing makes the item uncounted again.
    fireEvent.change(count('Shirt S'), { target: { value: '0' } });
    fireEvent.change(count('Shirt S'), { target: { value: '' } });
    fireEvent.change(count('Tea'), { target: { value: '7' } });
    await settle();
    const stored = (await records.stockTake.getStockOpnameSessions())[0];
    expect(stored.items.map((item) => item.actualStock)).toEqual([7, 2, null]);

    // Two sold after the start: the difference goes onto the stock held now.
    await records.skus.updateSKUStock('P-1_default', -2);
    fireEvent.click(screen.getByRole('button', { name: 'Finish Count' }));
    await settle();
    expect(screen.getByRole('tab', { name: 'History' })).toHaveAttribute('aria-selected', 'true');
    expect(screen.getByTestId('session-status')).toHaveTextContent('Count Done');

    fireEvent.click(screen.getByRole('button', { name: 'Adjust All' }));
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'OK' }));
    await settle();
    expect(screen.getByText('Stock adjusted successfully (2 items)')).toBeInTheDocument();
    expect(screen.getByTestId('session-status')).toHaveTextContent('Stock Adjusted');
    expect(screen.queryByRole('button', { name: 'Adjust All' })).toBeNull();
    const after = Object.fromEntries((await records.skus.getProductSKUs()).map((s) => [s.id, s.stock]));
    expect(after).toMatchObject({ 'P-1_default': 5, 'P-2_m': 2, 'P-2_s': 1 });
    expect(mount.pos().skus.find((s) => s.id === 'P-1_default')?.stock).toBe(7);

    fireEvent.click(screen.getByRole('tab', { name: 'Stock Movement' }));
    const ledger = screen.getAllByTestId('movement-row').map((row) => row.textContent);
    expect(ledger).toHaveLength(2);
    expect(ledger).toEqual(expect.arrayContaining([expect.stringMatching(/Tea.*Stock Opname-3/), expect.stringMatching(/Shirt M.*Stock Opname-3/)]));
  });

  it('keeps a scanner’s Enter in the count field from the application’s keyboard-wedge reader', async () => {
    const { settle } = await mountView();
    const wedge = vi.fn();
    document.addEventListener('keydown', wedge, true);
    try {
      fireEvent.click(screen.getByRole('button', { name: 'Start Opname' }));
      await settle();
      fireEvent.click(screen.getByRole('button', { name: /Scan Mode/ }));
      scan('899001');
      await settle();
      expect(count('Tea')).toHaveValue(1);
      expect(wedge.mock.calls.filter(([event]) => (event as KeyboardEvent).key === 'Enter')).toEqual([]);
    } finally {
      document.removeEventListener('keydown', wedge, true);
    }
  });

  it.each(['sqlite', 'indexeddb'] as const)('applies a session once on %s when its OK is pressed twice in one task', async (backend) => {
    const { mount, records, settle } = await mountView(backend);
    fireEvent.click(screen.getByRole('button', { name: 'Start Opname' }));
    await settle();
    fireEvent.change(count('Tea'), { target: { value: '7' } });
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Finish Count' }));
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Adjust All' }));
    const ok = within(screen.getByRole('dialog')).getByRole('button', { name: 'OK' });
    act(() => {
      ok.click();
      ok.click();
    });
    await settle();
    expect(screen.getAllByText('Stock adjusted successfully (1 items)')).toHaveLength(1);
    // A repeated toast shows its count ("x2") beside the text.
    expect(screen.queryByText(/^x\d+$/)).toBeNull();
    // "Stock Adjusted" shows as the session's status only, never as the answer of a second run.
    expect(screen.getAllByText('Stock Adjusted')).toEqual([screen.getByTestId('session-status')]);
    expect((await records.skus.getProductSKUs()).find((s) => s.id === 'P-1_default')?.stock).toBe(7);
    expect(mount.pos().skus.find((s) => s.id === 'P-1_default')?.stock).toBe(7);
    expect((await records.stockTake.getInventoryMovements()).map((m) => [m.skuId, m.qtyChange])).toEqual([['P-1_default', -3]]);
  });

  it('draws counts at once, stores the newest behind a slow write and shows them when the screen is opened again', async () => {
    const written: StockOpnameSession[] = [];
    let hold = false;
    const waiting: (() => void)[] = [];
    const held = <A extends unknown[]>(write: (...args: A) => Promise<void>) => async (...args: A) => {
      written.push(args[0] as StockOpnameSession);
      if (hold) await new Promise<void>((resolve) => waiting.push(resolve));
      return write(...args);
    };
    const { records, settle, show } = await mountView('sqlite', (store) => ({
      ...store,
      saveStockOpnameSession: held(store.saveStockOpnameSession),
      saveStockOpnameChanges: held(store.saveStockOpnameChanges),
    }));
    fireEvent.click(screen.getByRole('button', { name: 'Start Opname' }));
    await settle();
    hold = true;
    fireEvent.change(count('Tea'), { target: { value: '3' } });
    await settle();
    fireEvent.change(count('Tea'), { target: { value: '4' } });
    fireEvent.change(count('Shirt M'), { target: { value: '2' } });
    expect(count('Tea')).toHaveValue(4);
    expect(count('Shirt M')).toHaveValue(2);
    // Leaving and opening the screen again while the first count is still being written.
    show(false);
    show(true);
    await settle();
    hold = false;
    while (waiting.length > 0) waiting.shift()!();
    await settle();
    const counts = (session: StockOpnameSession) => Object.fromEntries(session.items.map((item) => [item.skuId, item.actualStock]));
    const none = { 'P-1_default': null, 'P-2_m': null, 'P-2_s': null };
    expect(written.map(counts)).toEqual([none, { ...none, 'P-1_default': 3 }, { ...none, 'P-1_default': 4, 'P-2_m': 2 }]);
    expect(counts((await records.stockTake.getStockOpnameSessions())[0])).toEqual({ ...none, 'P-1_default': 4, 'P-2_m': 2 });
    expect(count('Tea')).toHaveValue(4);
    expect(count('Shirt M')).toHaveValue(2);
  });

  it('draws a new session before its first write lands, keeps a count typed meanwhile and stores the finish after both', async () => {
    const written: StockOpnameSession[] = [];
    const waiting: (() => void)[] = [];
    const held = <A extends unknown[]>(write: (...args: A) => Promise<void>) => async (...args: A) => {
      written.push(args[0] as StockOpnameSession);
      await new Promise<void>((resolve) => waiting.push(resolve));
      return write(...args);
    };
    const { records, settle } = await mountView('sqlite', (store) => ({
      ...store,
      saveStockOpnameSession: held(store.saveStockOpnameSession),
      saveStockOpnameChanges: held(store.saveStockOpnameChanges),
    }));
    fireEvent.click(screen.getByRole('button', { name: 'Start Opname' }));
    await settle();
    expect(screen.getAllByTestId('opname-item')).toHaveLength(3);
    expect(waiting).toHaveLength(1);
    // The notice says the session is stored, so it waits for the write.
    expect(screen.queryByText('New Session')).toBeNull();
    fireEvent.change(count('Tea'), { target: { value: '3' } });
    fireEvent.click(screen.getByRole('button', { name: 'Finish Count' }));
    await settle();
    while (waiting.length > 0) {
      waiting.shift()!();
      await settle();
    }
    const tea = (session: StockOpnameSession) => [session.status, session.items.find((item) => item.skuId === 'P-1_default')?.actualStock];
    expect(written.map(tea)).toEqual([['in_progress', null], ['in_progress', 3], ['completed', 3]]);
    expect((await records.stockTake.getStockOpnameSessions()).map(tea)).toEqual([['completed', 3]]);
    expect(screen.getByText('New Session')).toBeInTheDocument();
    expect(screen.getByRole('tab', { name: 'History' })).toHaveAttribute('aria-selected', 'true');
    expect(screen.getByTestId('session-status')).toHaveTextContent('Count Done');
  });

  it('keeps a new session on screen when its first write fails and stores it whole with the next count', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let failures = 1;
    const { records, settle } = await mountView('sqlite', (store) => ({
      ...store,
      saveStockOpnameChanges: async (...args) => {
        if (failures-- > 0) throw new Error('disk full');
        return store.saveStockOpnameChanges(...args);
      },
    }));
    fireEvent.click(screen.getByRole('button', { name: 'Start Opname' }));
    await settle();
    expect(screen.getByText('Failed')).toBeInTheDocument();
    expect(screen.queryByText('New Session')).toBeNull();
    expect(logged).toHaveBeenCalledWith('[StockOpname] session save failed:', expect.any(Error));
    expect(await records.stockTake.getStockOpnameSessions()).toEqual([]);
    fireEvent.change(count('Shirt M'), { target: { value: '4' } });
    await settle();
    const stored = await records.stockTake.getStockOpnameSessions();
    expect(stored.map((session) => Object.fromEntries(session.items.map((item) => [item.skuId, item.actualStock])))).toEqual([{ 'P-1_default': null, 'P-2_m': 4, 'P-2_s': null }]);
  });

  it('starts one session when Start is pressed twice before the first press is done', async () => {
    const { records, settle } = await mountView();
    const start = screen.getByRole('button', { name: 'Start Opname' });
    act(() => {
      start.click();
      start.click();
    });
    await settle();
    expect(await records.stockTake.getStockOpnameSessions()).toHaveLength(1);
    expect(screen.getAllByText('New Session')).toHaveLength(1);
  });

  it('says so and applies nothing when the adjustment cannot be written', async () => {
    const { records, settle } = await mountView();
    fireEvent.click(screen.getByRole('button', { name: 'Start Opname' }));
    await settle();
    fireEvent.change(count('Tea'), { target: { value: '4' } });
    await settle();
    fireEvent.click(screen.getByRole('button', { name: 'Finish Count' }));
    await settle();
    const adjust = await import('../../storage/records/stockTakeAdjust');
    vi.spyOn(adjust, 'applyStockTakeAdjustment').mockRejectedValueOnce(new Error('quota'));
    const { defaultStockTakeStore } = await import('./stockTakeStore');
    defaultStockTakeStore.applyStockTakeAdjustment = adjust.applyStockTakeAdjustment;
    fireEvent.click(screen.getByRole('button', { name: 'Adjust All' }));
    fireEvent.click(within(screen.getByRole('dialog')).getByRole('button', { name: 'OK' }));
    await settle();
    expect(screen.getByText('Failed')).toBeInTheDocument();
    expect(screen.queryByText(/Stock adjusted successfully/)).toBeNull();
    expect((await records.skus.getProductSKUs()).find((s) => s.id === 'P-1_default')?.stock).toBe(10);
    expect(screen.getByTestId('session-status')).toHaveTextContent('Count Done');
  });
});

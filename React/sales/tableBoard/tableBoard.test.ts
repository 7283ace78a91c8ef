import { describe, expect, it } from 'vitest';
import { createInitialState } from '../../core/state/initialState';
import type { POSState } from '../../core/state/stateTypes';
import type { Draft } from '../../storage/types';
import { cartLine } from '../../test/stateFixtures';
import { recordingSaleStore, saleHarness } from '../../test/saleHarness';
import { createOpenBillActions } from '../../core/sale/openBills/openBillActions';
import { billTotal, buildTableBoard, diningAreasWithTables, formatElapsedTime, naturalCompare, queueLabel, shownAreaId } from './boardModel';
import { releaseTable, selectTable, type TableBoardContext } from './tableBoardActions';

const NOW = 1_700_000_000_000;
const MIN = 60_000;

const bill = (id: string, patch: Partial<Draft> = {}): Draft => ({
  id,
  timestamp: NOW - 10 * MIN,
  items: [],
  name: id,
  manualDiscount: 0,
  manualDiscountType: 'nominal',
  source: 'local',
  orderType: 'dine_in',
  ...patch,
});

describe('billTotal', () => {
  it.each([
    ['empty bill', {}, 0],
    ['2 x 10,000, fee 5,000, 10 % off', { items: [cartLine('a', { quantity: 2 })], deliveryFee: 5000, manualDiscount: 10, manualDiscountType: 'percentage' }, 23000],
    ['a nominal discount is an amount', { items: [cartLine('a', { quantity: 3 })], manualDiscount: 4000, manualDiscountType: 'nominal' }, 26000],
    ['line discounts and tier prices count', { items: [cartLine('a', { activePrice: 9000, discount: 10, discountType: 'percentage', quantity: 2 })] }, 16200],
    ['a line without activePrice uses its price', { items: [{ ...cartLine('a', { price: 7000 }), activePrice: undefined as unknown as number }] }, 7000],
    [
      'adjustments count with their sign, outside the percentage base',
      { items: [cartLine('a'), cartLine('adj', { isAdjustment: true, price: -2000, activePrice: -2000 })], manualDiscount: 50, manualDiscountType: 'percentage' },
      3000,
    ],
    ['never below 0', { items: [cartLine('a')], manualDiscount: 50000, manualDiscountType: 'nominal' }, 0],
  ] as const)('%s', (_name, input, expected) => {
    expect(billTotal(input as Parameters<typeof billTotal>[0])).toBe(expected);
  });
});

describe('formatElapsedTime', () => {
  it.each([
    [null, 'id', ''],
    [30 * 1000, 'id', 'Baru buka'],
    [30 * 1000, 'en', 'Just opened'],
    [12 * MIN, 'id', '12 mnt'],
    [12 * MIN, 'en', '12 min'],
    [59 * MIN + 59_000, 'en', '59 min'],
    [125 * MIN, 'id', '2j 5m'],
    [125 * MIN, 'en', '2j 5m'],
    [120 * MIN, 'id', '2 jam'],
    [120 * MIN, 'en', '2 hr'],
    [-5 * MIN, 'en', 'Just opened'],
  ])('%s ms ago in %s', (ago, locale, text) => {
    expect(formatElapsedTime(ago === null ? null : NOW - ago, locale, NOW)).toBe(text);
  });
});

describe('natural order', () => {
  it('compares numeric parts as numbers, ignoring case', () => {
    const names = ['Meja 10', 'meja 2', 'Meja 1', 'Bar', 'VIP 3'];
    expect([...names].sort((a, b) => naturalCompare(a, b, 'id'))).toEqual(['Bar', 'Meja 1', 'meja 2', 'Meja 10', 'VIP 3']);
  });
});

describe('diningAreasWithTables', () => {
  it('keeps active areas and tables, puts area-less tables in the first active area, orders by row, col, name', () => {
    const areas = diningAreasWithTables(
      {
        areas: [
          { id: 'off', name: 'Off', isActive: false, gridColumns: 4 },
          { id: 'main', name: 'Main', isActive: true, gridColumns: 9 },
          { id: 'empty', name: 'Empty', isActive: true, gridColumns: 3 },
        ],
        tables: [
          { id: 't1', name: 'Meja 10', areaId: 'main', row: 1, col: 2 },
          { id: 't2', name: 'Meja 2', areaId: 'main', row: 1, col: 2 },
          { id: 't3', name: 'Loose', row: 1, col: 1 },
          { id: 't4', name: 'Hidden', areaId: 'main', isActive: false },
          { id: 't5', name: 'Upstairs', areaId: 'off' },
          { id: 't6', name: 'Second row', areaId: 'main', row: 2, col: 1 },
        ],
      },
      'id',
    );
    expect(areas.map((area) => [area.id, area.gridColumns, area.tables.map((t) => t.name)])).toEqual([
      ['main', 4, ['Loose', 'Meja 2', 'Meja 10', 'Second row']],
    ]);
  });

  it('the shown area stays while listed, else the selected table area, else the first', () => {
    const areas = [{ id: 'a' }, { id: 'b' }] as unknown as Parameters<typeof shownAreaId>[0];
    expect(shownAreaId(areas, 'b', 'a')).toBe('b');
    expect(shownAreaId(areas, 'gone', 'b')).toBe('b');
    expect(shownAreaId(areas, null, null)).toBe('a');
    expect(shownAreaId([], 'a', 'a')).toBeNull();
  });

  it('queue label pads to three digits', () => {
    expect([queueLabel(7), queueLabel(42), queueLabel(1234)]).toEqual(['#007', '#042', '#1234']);
  });
});

function boardState(patch: Partial<POSState> = {}): POSState {
  const state = createInitialState();
  return { ...state, shopSettings: { ...state.shopSettings, diningEnabled: true }, ...patch };
}

describe('buildTableBoard', () => {
  it('two bills on table "5" (one written "5 ") give one entry, that of the older bill', () => {
    const state = boardState({
      drafts: [bill('newer', { tableNumber: '5 ', timestamp: NOW - MIN }), bill('older', { tableNumber: '5', timestamp: NOW - 30 * MIN })],
    });
    const board = buildTableBoard(state, 'take_away', 'id', NOW);
    expect(board).toHaveLength(1);
    expect(board[0]).toMatchObject({ tableNumber: '5', draftId: 'older', startedAt: NOW - 30 * MIN, isActive: false });
  });

  it('keeps only bills that are dine-in or carry a table, sorted naturally', () => {
    const state = boardState({
      drafts: [
        bill('a', { tableNumber: '10', items: [cartLine('x', { quantity: 3 })] }),
        bill('b', { tableNumber: '2' }),
        bill('c', { orderType: 'take_away', tableNumber: null }),
        bill('d', { orderType: 'take_away', tableNumber: 'Bar' }),
        bill('e', { tableNumber: '   ' }),
      ],
    });
    const board = buildTableBoard(state, 'take_away', 'id', NOW);
    expect(board.map((entry) => [entry.tableNumber, entry.itemCount, entry.totalAmount])).toEqual([
      ['2', 0, 0],
      ['10', 3, 30000],
      ['Bar', 0, 0],
    ]);
  });

  it('the dine-in cart on a table replaces its entry with the live lines', () => {
    const state = boardState({
      drafts: [bill('stored', { tableNumber: '7', items: [cartLine('x')], timestamp: NOW - 40 * MIN })],
      activeDraftId: 'stored',
      tableNumber: '7',
      cart: [cartLine('x', { quantity: 2 }), cartLine('y')],
      manualDiscount: 5000,
      manualDiscountType: 'nominal',
    });
    const [entry] = buildTableBoard(state, 'dine_in', 'id', NOW);
    expect(entry).toMatchObject({ tableNumber: '7', draftId: 'stored', itemCount: 3, totalAmount: 25000, startedAt: NOW - 40 * MIN, isActive: true, isUnsaved: false });
  });

  it('an unsaved cart on a table is active and unsaved; not shown unless dine-in', () => {
    const state = boardState({ tableNumber: '3', cart: [cartLine('x')] });
    expect(buildTableBoard(state, 'dine_in', 'id', NOW)).toEqual([
      { tableNumber: '3', draftId: null, itemCount: 1, totalAmount: 10000, startedAt: NOW, updatedAt: NOW, isActive: true, isUnsaved: true },
    ]);
    expect(buildTableBoard(state, 'take_away', 'id', NOW)).toEqual([]);
  });
});

function boardContext(initial: POSState) {
  const store = recordingSaleStore();
  const harness = saleHarness(store, initial);
  const bills = createOpenBillActions({ ...harness.context, now: () => NOW });
  let closed = 0;
  const context: TableBoardContext = {
    ...bills,
    getState: () => harness.state,
    setOrderType: (type) => harness.context.dispatch({ type: 'SET_ORDER_TYPE', payload: type }),
    setTableNumber: (table) => harness.context.dispatch({ type: 'SET_TABLE_NUMBER', payload: table }),
    close: () => {
      closed += 1;
    },
    now: () => NOW,
  };
  return { harness, store, context, closed: () => closed };
}

describe('selectTable and releaseTable', () => {
  it('a free table with an empty cart starts an empty bill named after it, loads it, dine-in', async () => {
    const { harness, context, closed } = boardContext(boardState());
    await selectTable(context, '  4 ');
    const { state } = harness;
    expect(state.drafts).toHaveLength(1);
    expect(state.drafts[0]).toMatchObject({ name: '4', tableNumber: '4', orderType: 'dine_in', items: [] });
    expect(state.activeDraftId).toBe(state.drafts[0].id);
    expect(state.orderType).toBe('dine_in');
    expect(state.tableNumber).toBe('4');
    expect(closed()).toBe(1);
  });

  it('a blank name does nothing', async () => {
    const { harness, context, closed } = boardContext(boardState());
    await selectTable(context, '   ');
    expect(harness.dispatched).toEqual([]);
    expect(closed()).toBe(0);
  });

  it('a free table while a bill is loaded moves that bill there, keeping its name', async () => {
    const loaded = bill('B1', { name: 'Pak Budi', tableNumber: '1', items: [cartLine('x')] });
    const { harness, context } = boardContext(boardState({ drafts: [loaded], activeDraftId: 'B1', tableNumber: '1', orderType: 'dine_in', cart: [cartLine('x', { quantity: 2 })] }));
    await selectTable(context, '6');
    const stored = harness.state.drafts.find((d) => d.id === 'B1');
    expect(stored).toMatchObject({ name: 'Pak Budi', tableNumber: '6', timestamp: NOW, orderType: 'dine_in' });
    expect(stored?.items[0].quantity).toBe(2);
    expect(harness.state.tableNumber).toBe('6');
  });

  it('an occupied table of another bill restores that bill, parking the cart first', async () => {
    const other = bill('B2', { tableNumber: '9', items: [cartLine('z')] });
    const { harness, context, store } = boardContext(boardState({ drafts: [other], cart: [cartLine('x')] }));
    await selectTable(context, '9');
    expect(harness.state.activeDraftId).toBe('B2');
    expect(harness.state.cart.map((line) => line.skuId)).toEqual(['z']);
    // The unsaved cart was parked as a bill of its own by restoreDraft.
    expect(harness.state.drafts).toHaveLength(2);
    expect(store.calls.filter((call) => call.startsWith('saveDraft'))).toHaveLength(1);
  });

  it('a cart with lines and no bill goes on the table without starting a bill', async () => {
    const { harness, context } = boardContext(boardState({ cart: [cartLine('x')] }));
    await selectTable(context, 'Bar');
    expect(harness.state).toMatchObject({ orderType: 'dine_in', tableNumber: 'Bar', activeDraftId: null });
    expect(harness.state.drafts).toEqual([]);
  });

  it('releasing takes the table off the cart and the loaded bill', async () => {
    const loaded = bill('B1', { tableNumber: '2' });
    const { harness, context, closed } = boardContext(boardState({ drafts: [loaded], activeDraftId: 'B1', tableNumber: '2' }));
    await releaseTable(context);
    expect(harness.state.tableNumber).toBeNull();
    const stored = harness.state.drafts.find((d) => d.id === 'B1');
    expect(stored?.tableNumber).toBeUndefined();
    expect(stored?.timestamp).toBe(NOW);
    expect(closed()).toBe(1);
  });
});

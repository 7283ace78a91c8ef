import { describe, expect, it } from 'vitest';
import { getDefaultOrderSources } from '../../storage/defaults';
import type { DiningConfig, OrderType, ShopSettings } from '../../storage/types';
import { deepFreeze, source } from '../../test/stateFixtures';
import type { POSAction } from './actions';
import { createInitialState } from './initialState';
import { getActiveOrderSources, resolveOrderSourceId } from './orderSources';
import { posReducer } from './reducer';
import { applyDemoModeSettings, normalizeShopSettings } from './shopSettings';
import type { POSState } from './stateTypes';

function stateWith(overrides: Partial<POSState> = {}, settings: Partial<ShopSettings> = {}): POSState {
  const initial = createInitialState();
  return deepFreeze({ ...initial, ...overrides, shopSettings: { ...initial.shopSettings, ...settings } });
}

const dining = (overrides: Partial<DiningConfig> = {}): DiningConfig => ({
  defaultOrderType: 'take_away',
  autoQueueNumber: false,
  areas: [],
  tables: [],
  ...overrides,
});

describe('order sources', () => {
  const sources = [source('gofood', 2), source('walk_in', 1), source('web', 0, false), source('grab', 3)];

  it.each<[string, OrderType | null, string | null, string]>([
    ['keeps a current id that is active', 'dine_in', 'gofood', 'gofood'],
    ['replaces an inactive current id by walk_in', null, 'web', 'walk_in'],
    ['gives delivery the first source other than walk_in', 'delivery', null, 'gofood'],
    ['gives take-away walk_in', 'take_away', 'gone', 'walk_in'],
  ])('%s', (_name, type, current, expected) => {
    expect(resolveOrderSourceId(type, sources, current)).toBe(expected);
  });

  it('sorts by sortOrder, missing counting as 0, and falls back to all sources when none is active', () => {
    const inactive = [source('b', 2, false), { ...source('a', 0, false), sortOrder: undefined as unknown as number }];
    expect(getActiveOrderSources(inactive).map((s) => s.id)).toEqual(['a', 'b']);
    expect(resolveOrderSourceId(null, inactive, null)).toBe('a');
  });

  it('uses the English defaults without a list', () => {
    expect(getActiveOrderSources([]).map((s) => s.id)).toEqual(getDefaultOrderSources('en').map((s) => s.id));
    expect(resolveOrderSourceId('delivery', undefined, null)).toBe('website');
  });
});

describe('settings normalising', () => {
  it('gives an empty order-source list the defaults of its locale', () => {
    expect(normalizeShopSettings({ locale: 'en', orderSources: [] }).orderSources?.map((s) => s.id)).toEqual(
      getDefaultOrderSources('en').map((s) => s.id),
    );
    expect(normalizeShopSettings({ locale: 'xx' }).orderSources?.map((s) => s.id)).toContain('gofood');
  });

  it('gives missing dining data the one default area and no tables', () => {
    const normal = normalizeShopSettings({});
    expect(normal.diningEnabled).toBe(false);
    expect(normal.diningConfig).toEqual({
      defaultOrderType: 'take_away',
      autoQueueNumber: false,
      areas: [{ id: 'area-main', name: 'Main Area', isActive: true, gridColumns: 4 }],
      tables: [],
    });
  });

  it('completes areas and places tables in their area grid', () => {
    const normal = normalizeShopSettings({
      diningConfig: dining({
        defaultOrderType: 'dine_in',
        areas: [
          { id: '', name: '  ', isActive: false, gridColumns: 9 },
          null,
          { id: 'terrace', name: ' Terrace ', isActive: true, gridColumns: 3 },
        ] as DiningConfig['areas'],
        tables: [
          { name: ' T1 ' },
          { areaId: 'terrace', col: 9, colSpan: 2 },
          { areaId: 'nowhere', capacity: 2.7 },
          { id: 7, areaId: 'terrace', rowSpan: 0, isActive: false, capacity: 0 },
          { areaId: 'terrace', colSpan: 3 },
        ] as unknown as DiningConfig['tables'],
      }),
    });
    const config = normal.diningConfig!;
    // The empty entry is dropped; the nameless, id-less area takes its position for both.
    expect(config.areas).toEqual([
      { id: 'area-main-1', name: 'Area 1', isActive: false, gridColumns: 4 },
      { id: 'terrace', name: 'Terrace', isActive: true, gridColumns: 3 },
    ]);
    expect(config.defaultOrderType).toBe('dine_in');
    const placed = config.tables.map(({ id, name, areaId, col, row, colSpan, rowSpan, capacity, isActive }) => ({
      id, name, areaId, col, row, colSpan, rowSpan, capacity, isActive,
    }));
    expect(placed).toEqual([
      // no area given: the first area, active or not; no seats given: 1
      { id: 'TB-1', name: 'T1', areaId: 'area-main-1', col: 1, row: 1, colSpan: 1, rowSpan: 1, capacity: 1, isActive: true },
      // col beyond the 3 columns: the last column that still fits a span of 2
      { id: 'TB-2', name: 'Table 2', areaId: 'terrace', col: 2, row: 1, colSpan: 2, rowSpan: 1, capacity: 1, isActive: true },
      // an unknown area is kept and counts 4 columns
      { id: 'TB-3', name: 'Table 3', areaId: 'nowhere', col: 1, row: 1, colSpan: 1, rowSpan: 1, capacity: 2, isActive: true },
      // the second table of terrace: column 2 of row 1; 0 seats read as 1
      { id: '7', name: 'Table 4', areaId: 'terrace', col: 2, row: 1, colSpan: 1, rowSpan: 1, capacity: 1, isActive: false },
      // the third: its default column 3 moved left so a width of 3 fits
      { id: 'TB-5', name: 'Table 5', areaId: 'terrace', col: 1, row: 1, colSpan: 3, rowSpan: 1, capacity: 1, isActive: true },
    ]);
  });

  it('normalises the kitchen printer settings', () => {
    const kitchen = normalizeShopSettings({
      kitchenPrintConfig: { enabled: 1, autoPrint: undefined, ticketTitle: '  DAPUR ', printerInterface: 'serial', printerAddress: ' 10.0.0.9 ', paperWidth: '80mm' } as never,
    }).kitchenPrintConfig;
    expect(kitchen).toEqual({
      enabled: true,
      useSeparatePrinter: false,
      autoPrint: true,
      ticketTitle: 'DAPUR',
      printerInterface: 'bluetooth',
      printerAddress: '10.0.0.9',
      paperWidth: '80mm',
    });
  });

  it('switches every feature on in demo mode, whatever was stored', () => {
    const demo = applyDemoModeSettings({
      isDemoMode: true,
      locale: 'en',
      shiftEnabled: false,
      diningEnabled: false,
      loyaltyEnabled: false,
      autoBackupEnabled: false,
      localAutoBackupEnabled: true,
      localAutoBackupTimes: [' 09:00', '18:00', 'bad', '09:00', '7:00'],
      localAutoBackupLastRunByTime: 'x' as never,
      morvelDeliveryEnabled: 'yes' as never,
    });
    expect(demo).toMatchObject({
      shiftEnabled: true, deliveryEnabled: true, supplierEnabled: true, stockOpnameEnabled: true,
      onlineOrdersEnabled: true, diningEnabled: true, attendanceEnabled: true, loyaltyEnabled: true,
      uiRounded: true, autoBackupEnabled: true, morvelDeliveryEnabled: false, localAutoBackupEnabled: false,
      localAutoBackupTimes: ['09:00', '18:00'], localAutoBackupLastRunByTime: {},
      diningConfig: { defaultOrderType: 'dine_in', autoQueueNumber: true },
      loyaltySettings: { spendingRequirement: 10, pointsEarned: 1, redeemValue: 1 },
    });
    expect(applyDemoModeSettings({ isDemoMode: true, localAutoBackupTimes: ['x'] })).toMatchObject({
      localAutoBackupTimes: ['18:00'],
      loyaltySettings: { spendingRequirement: 10000, redeemValue: 100 },
    });
    const plain = { isDemoMode: false, shiftEnabled: false };
    expect(applyDemoModeSettings(plain)).toBe(plain);
  });

  it('takes a missing settings record as empty settings instead of throwing', () => {
    const next = posReducer(stateWith(), { type: 'SET_SHOP_SETTINGS', payload: null as unknown as ShopSettings });
    expect(next.shopSettings.orderSources?.map((s) => s.id)).toEqual(getDefaultOrderSources('id').map((s) => s.id));
    expect(next.shopSettings.diningConfig?.areas).toHaveLength(1);
  });

  it('stores demo settings in the state with every switch on', () => {
    const next = posReducer(stateWith(), { type: 'SET_SHOP_SETTINGS', payload: { isDemoMode: true, diningEnabled: false } });
    expect(next.shopSettings.diningEnabled).toBe(true);
    expect(next.shopSettings.diningConfig?.autoQueueNumber).toBe(true);
    expect(next.orderType).toBe('dine_in');
  });
});

describe('order fields on settings actions', () => {
  const sources = [source('walk_in', 0), source('gofood', 1)];

  it.each<[string, Partial<POSState>, Partial<ShopSettings>, Pick<POSState, 'orderType' | 'tableNumber' | 'orderSourceId'>]>([
    ['dining off drops dine-in and its table', { orderType: 'dine_in', tableNumber: '5' }, { diningEnabled: false, orderSources: sources }, { orderType: null, tableNumber: null, orderSourceId: 'walk_in' }],
    ['dining off drops take-away', { orderType: 'take_away' }, { diningEnabled: false, orderSources: sources }, { orderType: null, tableNumber: null, orderSourceId: 'walk_in' }],
    ['delivery survives dining off while delivery is on', { orderType: 'delivery', orderSourceId: 'gofood' }, { diningEnabled: false, deliveryEnabled: true, orderSources: sources }, { orderType: 'delivery', tableNumber: null, orderSourceId: 'gofood' }],
    ['delivery switched off falls back to the dining default', { orderType: 'delivery' }, { diningEnabled: true, deliveryEnabled: false, diningConfig: dining({ defaultOrderType: 'dine_in' }), orderSources: sources }, { orderType: 'dine_in', tableNumber: null, orderSourceId: 'walk_in' }],
    ['no order type takes the dining default', { orderType: null, tableNumber: '3' }, { diningEnabled: true, orderSources: sources }, { orderType: 'take_away', tableNumber: null, orderSourceId: 'walk_in' }],
    ['dine-in keeps its table while dining stays on', { orderType: 'dine_in', tableNumber: '3' }, { diningEnabled: true, orderSources: sources }, { orderType: 'dine_in', tableNumber: '3', orderSourceId: 'walk_in' }],
    ['an inactive source is replaced', { orderSourceId: 'gofood' }, { orderSources: [source('walk_in', 0), source('gofood', 1, false)] }, { orderType: null, tableNumber: null, orderSourceId: 'walk_in' }],
  ])('%s', (_name, sale, settings, expected) => {
    const state = stateWith(sale);
    const next = posReducer(state, { type: 'SET_SHOP_SETTINGS', payload: { ...state.shopSettings, ...settings } });
    expect({ orderType: next.orderType, tableNumber: next.tableNumber, orderSourceId: next.orderSourceId }).toEqual(expected);
  });

  it('overlays the current settings on UPDATE_SHOP_SETTINGS and leaves the cart alone', () => {
    const state = stateWith({ cart: [] }, { taxRate: 11, name: 'Toko' });
    const next = posReducer(state, { type: 'UPDATE_SHOP_SETTINGS', payload: { taxRate: 10 } });
    expect(next.shopSettings).toMatchObject({ taxRate: 10, name: 'Toko' });
    expect(next.cart).toBe(state.cart);
  });

  it('replaces customised order sources on COMPLETE_FIRST_RUN', () => {
    const next = posReducer(stateWith({}, { orderSources: [source('mine', 0)] }), {
      type: 'COMPLETE_FIRST_RUN',
      payload: { locale: 'en', currency: 'USD' },
    });
    expect(next.shopSettings).toMatchObject({ locale: 'en', currency: 'USD', hasCompletedFirstRun: true });
    expect(next.shopSettings.orderSources?.map((s) => s.id)).toEqual(getDefaultOrderSources('en').map((s) => s.id));
  });

  it('empties the cloud backups when the device id changes', () => {
    const next = posReducer(stateWith({ cloudBackups: [{ id: 'x' } as never], backupLoading: true }), { type: 'SET_DEVICE_ID', payload: 'WIN-1' });
    expect(next).toMatchObject({ cloudBackups: [], backupLoading: false, shopSettings: { deviceId: 'WIN-1' } });
  });
});

describe('order-type and table actions', () => {
  type Case = [string, Partial<POSState>, Partial<ShopSettings>, POSAction, Partial<POSState>];
  const on = { diningEnabled: true, deliveryEnabled: true };
  const context = { deliveryMode: 'courier' };
  it.each<Case>([
    ['delivery while delivery is off leaves no type', { orderType: 'take_away' }, { deliveryEnabled: false }, { type: 'SET_ORDER_TYPE', payload: 'delivery' }, { orderType: null, tableNumber: null }],
    ['delivery keeps the delivery context', { onlineOrderContext: context, orderSourceId: 'gone' }, on, { type: 'SET_ORDER_TYPE', payload: 'delivery' }, { orderType: 'delivery', orderSourceId: 'gofood', onlineOrderContext: context }],
    ['dine-in with dining off leaves no type', {}, { diningEnabled: false }, { type: 'SET_ORDER_TYPE', payload: 'dine_in' }, { orderType: null, tableNumber: null }],
    ['take-away drops the table and a local context', { tableNumber: '5', onlineOrderContext: context }, on, { type: 'SET_ORDER_TYPE', payload: 'take_away' }, { orderType: 'take_away', tableNumber: null, onlineOrderContext: null }],
    ['dine-in keeps an online cart context', { cartSource: 'online', onlineOrderContext: context, tableNumber: '2' }, on, { type: 'SET_ORDER_TYPE', payload: 'dine_in' }, { orderType: 'dine_in', tableNumber: '2', onlineOrderContext: context }],
    ['null clears type, table and a local context', { orderType: 'dine_in', tableNumber: '5', onlineOrderContext: context, orderSourceId: 'gofood' }, on, { type: 'SET_ORDER_TYPE', payload: null }, { orderType: null, tableNumber: null, onlineOrderContext: null, orderSourceId: 'gofood' }],
    ['a table for a dine-in order', { orderType: 'dine_in' }, on, { type: 'SET_TABLE_NUMBER', payload: '7' }, { tableNumber: '7' }],
    ['no table for a take-away order', { orderType: 'take_away' }, on, { type: 'SET_TABLE_NUMBER', payload: '7' }, { tableNumber: null }],
    ['no table while dining is off', { orderType: 'dine_in' }, { diningEnabled: false }, { type: 'SET_TABLE_NUMBER', payload: '7' }, { tableNumber: null }],
    ['an empty table name is none', { orderType: 'dine_in', tableNumber: '3' }, on, { type: 'SET_TABLE_NUMBER', payload: '' }, { tableNumber: null }],
  ])('%s', (_name, sale, settings, action, expected) => {
    const state = stateWith(sale, { orderSources: [source('walk_in', 0), source('gofood', 1)], ...settings });
    expect(posReducer(state, action)).toMatchObject(expected);
  });

  it('loses the table when switching dine-in to take-away and back', () => {
    const state = stateWith({}, { diningEnabled: true });
    const next = [
      { type: 'SET_ORDER_TYPE', payload: 'dine_in' },
      { type: 'SET_TABLE_NUMBER', payload: '5' },
      { type: 'SET_ORDER_TYPE', payload: 'take_away' },
      { type: 'SET_ORDER_TYPE', payload: 'dine_in' },
    ].reduce((s, a) => posReducer(s, a as POSAction), state);
    expect(next.tableNumber).toBeNull();
    expect(next.orderType).toBe('dine_in');
  });
});

// Figures for the reducer's heaviest cases: the capped log, settings with a full table layout,
// and merging a poll of online orders into a long list. Run with `npx vitest bench --run React/core/state`.
import { bench, describe } from 'vitest';
import type { DiningConfig } from '../../storage/types';
import { cartLine, logEntry, onlineOrder, tier } from '../../test/stateFixtures';
import { createInitialState } from './initialState';
import { posReducer } from './reducer';

const base = createInitialState();
const fullLog = { ...base, activityLogs: Array.from({ length: 500 }, (_, i) => logEntry(500 - i)) };
const layout: DiningConfig = {
  defaultOrderType: 'dine_in',
  autoQueueNumber: true,
  areas: Array.from({ length: 6 }, (_, i) => ({ id: `area-${i}`, name: `Area ${i}`, isActive: true, gridColumns: 6 })),
  tables: Array.from({ length: 120 }, (_, i) => ({ id: `t-${i}`, name: `T${i}`, capacity: 4, isActive: true, areaId: `area-${i % 6}`, col: 0, row: 0, colSpan: 1, rowSpan: 1 })),
};
const manyOrders = { ...base, onlineOrders: Array.from({ length: 1000 }, (_, i) => onlineOrder(String(i), i * 1000)) };
const poll = Array.from({ length: 200 }, (_, i) => onlineOrder(String(i * 7), i * 5000 + 1));
const bigCart = { ...base, cart: Array.from({ length: 60 }, (_, i) => cartLine(`S${i}`, { quantity: (i % 7) + 1 })) };
const tiers = Array.from({ length: 300 }, (_, i) => tier(`t${i}`, `S${i % 60}`, 2 + (i % 5), 9000 - i));

describe('reducer', () => {
  bench('ADD_ACTIVITY_LOG on a full 500-entry log', () => {
    posReducer(fullLog, { type: 'ADD_ACTIVITY_LOG', payload: logEntry(501) });
  });
  bench('SET_SHOP_SETTINGS with 6 areas and 120 tables', () => {
    posReducer(base, { type: 'SET_SHOP_SETTINGS', payload: { diningEnabled: true, diningConfig: layout } });
  });
  bench('ADD_ONLINE_ORDERS: 200 polled into 1,000 stored', () => {
    posReducer(manyOrders, { type: 'ADD_ONLINE_ORDERS', payload: poll });
  });
  bench('SET_PRICE_TIERS: 300 tiers over a 60-line cart', () => {
    posReducer(bigCart, { type: 'SET_PRICE_TIERS', payload: tiers });
  });
});

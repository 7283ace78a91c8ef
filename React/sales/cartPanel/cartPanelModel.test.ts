import { describe, expect, it } from 'vitest';
import { createInitialState } from '../../core/state/initialState';
import type { POSState } from '../../core/state/stateTypes';
import type { PaymentMethod, ShopSettings } from '../../storage/types';
import { cartLine, paymentMethod } from '../../test/stateFixtures';
import { readAdjustment } from './AdjustmentDialog';
import { payRefusal } from './CartFooter';
import { activeOrderSources, optionsGridColumns, orderTypeOptions, panelLines, paymentTiles, previewQueueNumber, typedQuantity } from './cartPanelModel';

const settings = (patch: Partial<ShopSettings>): ShopSettings => ({ ...createInitialState().shopSettings, ...patch });
const method = (id: string, sortOrder: number, isActive = true): PaymentMethod =>
  paymentMethod(id, { type: 'cash', icon: 'cash', isActive, sortOrder });

describe('panel lines', () => {
  it('prices product lines after their discount and keeps an adjustment signed', () => {
    const [tiered, adjustment] = panelLines(
      [
        cartLine('a', { price: 10000, activePrice: 9000, discount: 10, discountType: 'percentage', quantity: 2, note: '  less ice ', variantLabel: ' L ' }),
        cartLine('adj', { isAdjustment: true, price: -1500, activePrice: -1500, adjustmentLabel: '' }),
      ],
      'Adjustment',
    );
    expect(tiered).toMatchObject({ finalUnitPrice: 8100, lineTotal: 16200, noteText: 'less ice', detailText: 'L', adjustment: false });
    expect(adjustment).toMatchObject({ finalUnitPrice: -1500, lineTotal: -1500, detailText: 'Adjustment', adjustment: true });
  });

  it.each([
    ['3', 3],
    [' 12 ', 12],
    ['abc', 1],
    ['0', 1],
    ['2.5', 1],
    ['', 1],
  ])('typed quantity %j gives %i', (text, quantity) => {
    expect(typedQuantity(text)).toBe(quantity);
  });
});

describe('order options', () => {
  it.each([
    ['dining on, delivery on, local', { diningEnabled: true, deliveryEnabled: true }, 'local', ['take_away', 'dine_in', 'delivery']],
    ['dining on, online cart', { diningEnabled: true, deliveryEnabled: true }, 'online', ['take_away', 'dine_in']],
    ['dining off, delivery on', { diningEnabled: false, deliveryEnabled: true }, 'local', ['take_away', 'delivery']],
    ['neither', { diningEnabled: false, deliveryEnabled: false }, 'local', []],
  ] as const)('%s', (_name, patch, source, expected) => {
    expect(orderTypeOptions(settings(patch), source)).toEqual(expected);
  });

  it.each([
    [true, 'dine_in', true, 3],
    [true, 'delivery', true, 1],
    [false, 'take_away', false, 1],
    [true, 'take_away', true, 2],
  ] as const)('grid columns: sources %s, type %s, queue %s -> %i', (sources, type, queue, columns) => {
    expect(optionsGridColumns(sources, type, queue)).toBe(columns);
  });

  it('previews 1 on the first sale of a local day, else the counter plus one, none when off', () => {
    const on = { diningEnabled: true, diningConfig: { defaultOrderType: 'take_away' as const, autoQueueNumber: true, areas: [], tables: [] } };
    // Just after local midnight in any zone: the local day key is the day of `now`.
    const now = new Date(2026, 11, 15, 0, 5).getTime();
    expect(previewQueueNumber(settings({ ...on, queueCounter: 41, queueCounterDate: '2026-12-14' }), now)).toBe(1);
    expect(previewQueueNumber(settings({ ...on, queueCounter: 41, queueCounterDate: '2026-12-15' }), now)).toBe(42);
    expect(previewQueueNumber(settings({ diningEnabled: true, queueCounter: 3, queueCounterDate: '2026-12-15' }), now)).toBeNull();
  });
});

describe('payment tiles', () => {
  it('five active methods: the first three by sortOrder and "More" holding the rest and Split', () => {
    const tiles = paymentTiles({ paymentMethods: [method('e', 5), method('a', 1), method('x', 0, false), method('c', 3), method('b', 2), method('d', 4)] });
    expect(tiles.primary.map((tile) => tile.id)).toEqual(['a', 'b', 'c']);
    expect(tiles.more.map((tile) => tile.id)).toEqual(['d', 'e', 'split']);
  });

  it('up to four entries with Split are all tiles', () => {
    const tiles = paymentTiles({ paymentMethods: [method('a', 1), method('b', 2), method('c', 3)] });
    expect(tiles.primary.map((tile) => tile.id)).toEqual(['a', 'b', 'c', 'split']);
    expect(tiles.more).toEqual([]);
  });
});

describe('checks before paying and adding an adjustment', () => {
  const base = (patch: Partial<POSState>): POSState => ({ ...createInitialState(), cart: [cartLine('a')], ...patch });

  it.each([
    ['local delivery without address', { orderType: 'delivery', onlineOrderContext: { customerAddress: '   ' } }, 'Alamat pengantaran wajib diisi'],
    ['local delivery with address', { orderType: 'delivery', onlineOrderContext: { customerAddress: 'Jl. Merdeka 1' } }, null],
    ['online delivery without address', { orderType: 'delivery', cartSource: 'online', onlineOrderContext: null }, null],
    ['take away', { orderType: 'take_away' }, null],
  ] as const)('%s', (_name, patch, refusal) => {
    expect(payRefusal(base(patch as Partial<POSState>), 'id')).toBe(refusal);
  });

  it('speaks English too', () => {
    expect(payRefusal(base({ orderType: 'delivery' }), 'en')).toBe('Delivery address is required');
  });

  it.each([
    ['  GoFood  ', '-1200', { label: 'GoFood', amount: -1200 }],
    ['Tip', '2500.5', { label: 'Tip', amount: 2500.5 }],
    ['   ', '100', { warning: 'Label adjustment wajib diisi' }],
    ['Fee', '0', { warning: 'Nominal adjustment harus diisi' }],
    ['Fee', '', { warning: 'Nominal adjustment harus diisi' }],
    ['Fee', 'abc', { warning: 'Nominal adjustment harus diisi' }],
  ])('adjustment %j %j', (label, amount, expected) => {
    expect(readAdjustment(label, amount, 'id')).toEqual(expected);
  });
});

describe('active order sources', () => {
  const cases: [string, Partial<ShopSettings>, string[]][] = [
    ['an Indonesian shop without stored sources', { locale: 'id', orderSources: undefined }, ['walk_in', 'whatsapp', 'instagram', 'gofood', 'grabfood', 'shopeefood', 'marketplace']],
    ['an English shop without stored sources', { locale: 'en', orderSources: [] }, ['walk_in', 'website', 'whatsapp', 'instagram', 'ubereats', 'doordash', 'marketplace']],
    [
      'stored sources, the inactive one left out, by sort order',
      {
        locale: 'id',
        orderSources: [
          { id: 'b', name: 'B', isActive: true, sortOrder: 2 },
          { id: 'off', name: 'Off', isActive: false, sortOrder: 0 },
          { id: 'a', name: 'A', isActive: true, sortOrder: 1 },
        ] as ShopSettings['orderSources'],
      },
      ['a', 'b'],
    ],
  ];
  it.each(cases)('%s', (_name, patch, ids) => {
    expect(activeOrderSources(settings(patch)).map((source) => source.id)).toEqual(ids);
  });
});

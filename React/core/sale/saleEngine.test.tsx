// The sale engine as the provider offers it through usePOS.
import { recordingProviderServices } from '../../test/providerServices';
import { act, render } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { POSContextValue } from '../provider/posContextValue';
import { POSProvider } from '../provider/POSProvider';
import { usePOS } from '../provider/usePOS';
import type { BaseProduct, ProductSku, Transaction } from '../../storage/types';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { memoryCoreStore } from '../../test/memoryCoreStore';
import { recordingServices } from '../../test/saleHarness';
import { baseProduct, sku } from '../../test/stateFixtures';
import type { SaleStore } from './saleContext';

vi.mock('../../operations/onlineOrderPoll', () => ({ pollOnlineOrders: vi.fn(async () => undefined), stopOnlineOrderPoll: vi.fn() }));

let pos: POSContextValue | null = null;
function Probe() {
  pos = usePOS();
  return null;
}
const current = (): POSContextValue => {
  if (!pos) throw new Error('not rendered');
  return pos;
};

async function settle(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

/** A sale store in memory whose sale writes take a little while, as the shell's do. */
function slowSaleStore() {
  const sales: Transaction[] = [];
  const stock = new Map<string, number>([['S1', 5]]);
  const pause = () => new Promise((resolve) => setTimeout(resolve, 20));
  const store: SaleStore = {
    completeSale: async ({ transaction, stock: lowered }) => {
      await pause();
      for (const { skuId, quantity } of lowered) stock.set(skuId, Math.max(0, (stock.get(skuId) ?? 0) - quantity));
      sales.push(transaction as Transaction);
    },
    saveDraft: async () => undefined,
    deleteDraft: async () => undefined,
    saveSettings: async () => undefined,
    saveOnlineOrder: async () => undefined,
  };
  return { store, sales, stock };
}

const product: BaseProduct = baseProduct('P1', { name: 'Kopi', category: 'c' });
const coffee: ProductSku = sku('S1', 'P1', { price: 12000, stock: 5 });

setUpProviderTests();
beforeEach(() => {
  pos = null;
});

async function mount() {
  const sale = slowSaleStore();
  const services = recordingServices();
  const store = memoryCoreStore({ settings: { deviceId: 'DEV-1', hasCompletedFirstRun: true, taxRate: 10, serviceChargeRate: 0, memberDiscountRate: 0 } });
  render(
    <POSProvider store={store} saleStore={sale.store} services={recordingProviderServices()} saleServices={services.services}>
      <Probe />
    </POSProvider>,
  );
  for (let i = 0; i < 20 && !current().state.isInitialized; i += 1) await settle();
  act(() => current().dispatch({ type: 'SET_SKUS', payload: [coffee] }));
  return { sale, services };
}

describe('the sale engine through usePOS', () => {
  it('offers totals that follow the cart, the discount and the tender', async () => {
    await mount();
    expect(current()).toMatchObject({ subtotal: 0, total: 0, change: 0 });
    act(() => {
      current().addToCart(coffee, product);
      current().addToCart(coffee, product);
    });
    expect(current()).toMatchObject({ subtotal: 24000, tax: 2400, total: 26400 });
    act(() => current().setManualDiscount(4000, 'nominal'));
    // One key per event, as the pad delivers them.
    for (const key of ['3', '0', '0', '0', '0']) act(() => current().handleNumpad(key));
    expect(current()).toMatchObject({ manualDiscountValue: 4000, discount: 4000, total: 22400, change: 7600 });
  });

  it('keeps its actions the same functions across renders', async () => {
    await mount();
    const first = current();
    act(() => current().addToCart(coffee, product));
    const second = current();
    expect(second).not.toBe(first);
    for (const name of ['addToCart', 'clearCart', 'processPayment', 'finalizeOrder', 'saveToDraft', 'restoreDraft', 'handleNumpad'] as const) {
      expect(second[name]).toBe(first[name]);
    }
  });

  it('stores one sale for two presses of the pay button inside one render', async () => {
    const { sale } = await mount();
    act(() => {
      current().addToCart(coffee, product);
      current().setTenderedAmount('20000');
    });
    const pay = current();
    await act(async () => {
      pay.finalizeOrder(20000);
      pay.finalizeOrder(20000);
      await vi.advanceTimersByTimeAsync(200);
    });
    expect(sale.sales).toHaveLength(1);
    expect(sale.stock.get('S1')).toBe(4);
    expect(sale.sales[0]).toMatchObject({ total: 13200, tenderedAmount: 20000, change: 6800 });
    expect(current().state).toMatchObject({ cart: [], showSuccess: true, isProcessing: false });
    expect(current().state.transactions).toHaveLength(1);
  });
});

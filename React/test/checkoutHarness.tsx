// The checkout dialogs inside the real provider (reducer, sale engine, toasts) over in-memory
// stores, with a print service that records its jobs and answers as the test says.
// Test files using it mock the provider's background modules (see checkout tests).
import { recordingProviderServices } from './providerServices';
import { act, cleanup, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, vi } from 'vitest';
import type { POSContextValue } from '../core/provider/posContextValue';
import { POSProvider } from '../core/provider/POSProvider';
import { usePOS } from '../core/provider/usePOS';
import { ToastProvider } from '../core/toast/ToastProvider';
import type { ReceiptSale } from '../printing/textReceipt';
import type { PrintAnswer, SalePrintService } from '../sales/checkout/useSalePrinting';
import type { SaleStore } from '../core/sale/saleContext';
import type { BaseProduct, ProductSku, ShopSettings, Transaction } from '../storage/types';
import { memoryCoreStore, type MemoryCoreStore } from './memoryCoreStore';
import { recordingServices } from './saleHarness';
import { baseProduct, sku } from './stateFixtures';

export const COFFEE_PRODUCT: BaseProduct = baseProduct('P1', { name: 'Kopi', category: 'c' });
export const COFFEE: ProductSku = sku('S1', 'P1', { price: 47500, stock: 10 });

/**
 * The hooks every test of a screen in the provider shares: fake timers (set to `now` when
 * given), empty local storage, the provider's log lines kept off the output, and cleanup.
 */
export function setUpProviderTests(now?: number): void {
  beforeEach(() => {
    vi.useFakeTimers();
    if (now !== undefined) vi.setSystemTime(now);
    window.localStorage.clear();
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });
}

/** A print service whose answers the test queues; it records each job in order. */
export function fakePrintService() {
  const jobs: { kind: 'receipt' | 'kitchen'; sale: ReceiptSale; settings: unknown }[] = [];
  const answers = { receipt: [] as PrintAnswer[], kitchen: [] as PrintAnswer[] };
  const pending: { resolve: () => void }[] = [];
  let hold = false;
  const answer = async (kind: 'receipt' | 'kitchen', sale: ReceiptSale): Promise<PrintAnswer> => {
    jobs.push({ kind, sale, settings: (window as unknown as { __SHOP_SETTINGS__?: unknown }).__SHOP_SETTINGS__ });
    if (hold) await new Promise<void>((resolve) => pending.push({ resolve }));
    return answers[kind].shift() ?? { success: true, message: `${kind} printed` };
  };
  const service: SalePrintService = {
    printInvoice: (sale) => answer('receipt', sale),
    printKitchenOrder: (sale) => answer('kitchen', sale),
  };
  return {
    service,
    load: vi.fn(async () => service),
    jobs,
    answers,
    /** Jobs wait until `release` while held. */
    holdJobs() {
      hold = true;
    },
    release() {
      hold = false;
      pending.splice(0).forEach((job) => job.resolve());
    },
  };
}

/** A sale store that keeps the sales in memory. */
export function memorySaleStore() {
  const sales: Transaction[] = [];
  const gate = { held: false, waiting: [] as (() => void)[] };
  const store: SaleStore = {
    completeSale: async ({ transaction }) => {
      if (gate.held) await new Promise<void>((resolve) => gate.waiting.push(resolve));
      sales.push(transaction as Transaction);
    },
    saveDraft: async () => undefined,
    deleteDraft: async () => undefined,
    saveSettings: async () => undefined,
    saveOnlineOrder: async () => undefined,
  };
  return {
    store,
    sales,
    /** Sale writes wait until `releaseSales` (the payment stays in progress meanwhile). */
    holdSales: () => void (gate.held = true),
    releaseSales: () => {
      gate.held = false;
      gate.waiting.splice(0).forEach((resolve) => resolve());
    },
  };
}

export interface CheckoutMount {
  pos(): POSContextValue;
  sales: Transaction[];
  holdSales(): void;
  releaseSales(): void;
  /** What the sale handed the services (stock snapshot, order status, cash drawer). */
  serviceCalls: { name: string; args: unknown[] }[];
  /** Lets the provider's promises and timers run. */
  settle(ms?: number): Promise<void>;
}

const BASE_SETTINGS: ShopSettings = {
  deviceId: 'DEV-1',
  hasCompletedFirstRun: true,
  taxRate: 0,
  serviceChargeRate: 0,
  memberDiscountRate: 0,
  currency: 'IDR',
  locale: 'id',
};

/** Mounts `ui` inside the provider, boots it, loads the coffee SKU and fills the cart. */
export async function mountCheckout(
  ui: ReactNode,
  options: { settings?: Partial<ShopSettings>; cartUnits?: number; price?: number; seed?: (store: MemoryCoreStore) => void } = {},
): Promise<CheckoutMount & { store: MemoryCoreStore }> {
  let value: POSContextValue | null = null;
  function Probe() {
    value = usePOS();
    return null;
  }
  const pos = () => {
    if (!value) throw new Error('not rendered');
    return value;
  };
  const sale = memorySaleStore();
  const services = recordingServices();
  const store = memoryCoreStore({ settings: { ...BASE_SETTINGS, ...options.settings } as ShopSettings });
  options.seed?.(store);
  render(
    <ToastProvider>
      <POSProvider store={store} saleStore={sale.store} services={recordingProviderServices()} saleServices={services.services}>
        <Probe />
        {ui}
      </POSProvider>
    </ToastProvider>,
  );
  const settle = async (ms = 0) => {
    await act(async () => {
      await vi.advanceTimersByTimeAsync(ms);
    });
  };
  for (let i = 0; i < 30 && !pos().state.isInitialized; i += 1) await settle();
  const line = options.price === undefined ? COFFEE : { ...COFFEE, price: options.price };
  act(() => pos().dispatch({ type: 'SET_SKUS', payload: [line] }));
  for (let i = 0; i < (options.cartUnits ?? 1); i += 1) act(() => pos().addToCart(line, COFFEE_PRODUCT));
  return { pos, store, sales: sale.sales, holdSales: sale.holdSales, releaseSales: sale.releaseSales, serviceCalls: services.calls, settle };
}

// A catalogue screen inside the real provider (reducer, actions, toasts) over in-memory
// stores: products, SKUs, tiers and categories live in `catalogue`, so a test reads what was stored.
import { act, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { vi } from 'vitest';
import type { POSContextValue } from '../core/provider/posContextValue';
import { POSProvider } from '../core/provider/POSProvider';
import { usePOS } from '../core/provider/usePOS';
import type { CatalogueStore } from '../core/records/catalogueActions';
import { ToastProvider } from '../core/toast/ToastProvider';
import type { CatalogueBulkStore } from '../core/records/catalogueBulkActions';
import type { SupplierStore } from '../core/records/supplierActions';
import type { BaseProduct, Category, PriceTier, ProductSku, ShopSettings, Supplier, User } from '../storage/types';
import { memorySaleStore } from './checkoutHarness';
import { memoryCoreStore, type MemoryCoreStore } from './memoryCoreStore';
import { recordingProviderServices } from './providerServices';
import { recordingServices } from './saleHarness';

export interface MemoryCatalogue {
  products: BaseProduct[];
  skus: ProductSku[];
  tiers: PriceTier[];
  categories: Category[];
}

export function memoryCatalogueStore(catalogue: MemoryCatalogue): CatalogueStore {
  const upsert = <T extends { id: string }>(list: T[], record: T): T[] => [...list.filter((item) => item.id !== record.id), record];
  return {
    saveBaseProduct: async (product) => void (catalogue.products = upsert(catalogue.products, product)),
    saveProductSKUsBatch: async (skus) => {
      for (const sku of skus) catalogue.skus = upsert(catalogue.skus, sku);
    },
    deleteBaseProduct: async (id) => {
      const gone = new Set(catalogue.skus.filter((sku) => sku.productId === id).map((sku) => sku.id));
      catalogue.tiers = catalogue.tiers.filter((tier) => !gone.has(tier.skuId));
      catalogue.skus = catalogue.skus.filter((sku) => !gone.has(sku.id));
      catalogue.products = catalogue.products.filter((product) => product.id !== id);
    },
    deleteProductSKU: async (id) => void (catalogue.skus = catalogue.skus.filter((sku) => sku.id !== id)),
    savePriceTiersForSKU: async (skuId, tiers) => {
      catalogue.tiers = [...catalogue.tiers.filter((tier) => tier.skuId !== skuId), ...tiers.slice(0, 5).map((tier) => ({ ...tier, skuId }))];
    },
    saveCategory: async (category) => void (catalogue.categories = upsert(catalogue.categories, category)),
    deleteCategory: async (id) => void (catalogue.categories = catalogue.categories.filter((category) => category.id !== id)),
  };
}

/** Suppliers kept in the memory store's list, replaced by id. */
export function memorySupplierStore(store: MemoryCoreStore): SupplierStore {
  return {
    saveSupplier: async (supplier) => void (store.suppliers = [...store.suppliers.filter((s) => s.id !== supplier.id), supplier]),
    deleteSupplier: async (id) => void (store.suppliers = store.suppliers.filter((s) => s.id !== id)),
  };
}

/** Batch writes into the memory catalogue, and the batch's activity entries into the memory store. */
export function memoryCatalogueBulkStore(catalogue: MemoryCatalogue, core?: MemoryCoreStore): CatalogueBulkStore {
  const store = memoryCatalogueStore(catalogue);
  return {
    saveProductsWithSkus: async (products, skus) => {
      for (const product of products) await store.saveBaseProduct(product);
      await store.saveProductSKUsBatch(skus);
    },
    saveActivityLogs: async (entries) => {
      for (const entry of entries) await core?.saveActivityLog(entry);
    },
  };
}

export interface CatalogueMount {
  pos(): POSContextValue;
  store: MemoryCoreStore;
  catalogue: MemoryCatalogue;
  settle(ms?: number): Promise<void>;
}

export async function mountCatalogue(
  ui: ReactNode,
  options: { settings?: Partial<ShopSettings>; users?: User[]; loggedIn?: string; seed?: Partial<MemoryCatalogue>; suppliers?: Supplier[] } = {},
): Promise<CatalogueMount> {
  let value: POSContextValue | null = null;
  function Probe() {
    value = usePOS();
    return null;
  }
  const pos = () => {
    if (!value) throw new Error('not rendered');
    return value;
  };
  const catalogue: MemoryCatalogue = { products: [], skus: [], tiers: [], categories: [], ...options.seed };
  const settings = { deviceId: 'DEV-1', hasCompletedFirstRun: true, locale: 'en', currentUserId: options.loggedIn ?? null, ...options.settings } as ShopSettings;
  const store = memoryCoreStore({ settings, users: options.users });
  store.getBaseProducts = async () => [...catalogue.products];
  store.getProductSKUs = async () => [...catalogue.skus];
  store.getPriceTiers = async () => [...catalogue.tiers];
  store.getCategories = async () => [...catalogue.categories];
  store.suppliers = [...(options.suppliers ?? [])];
  render(
    <ToastProvider>
      <POSProvider
        store={store}
        catalogueStore={memoryCatalogueStore(catalogue)}
        supplierStore={memorySupplierStore(store)}
        catalogueBulkStore={memoryCatalogueBulkStore(catalogue, store)}
        services={recordingProviderServices()}
        saleStore={memorySaleStore().store}
        saleServices={recordingServices().services}
      >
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
  return { pos, store, catalogue, settle };
}

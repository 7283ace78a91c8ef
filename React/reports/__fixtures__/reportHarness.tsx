// Tests of the report screens: a live stand-in for `usePOS` (the selected sale, the view and
// the expense actions change its state and re-render), the toast list and the invoice hosts.
import { render } from '@testing-library/react';
import { useMemo, useState, type ReactNode } from 'react';
import { vi } from 'vitest';
import { formatCurrency } from '../../core/format';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { POSContext } from '../../core/provider/usePOS';
import { ToastContext } from '../../core/toast/useToast';
import type { POSState, ViewName } from '../../core/state/stateTypes';
import type { BaseProduct, DeliveryDriver, Category, Customer, Expense, ProductSku, ShopSettings, Supplier, Transaction, User } from '../../storage/types';
import { InvoiceHostsContext, type InvoiceHosts } from '../invoice/invoiceHosts';

export interface ReportWorld {
  settings?: Partial<ShopSettings>;
  transactions?: Transaction[];
  expenses?: Expense[];
  customers?: Customer[];
  baseProducts?: BaseProduct[];
  skus?: ProductSku[];
  categories?: Category[];
  suppliers?: Supplier[];
  selected?: Transaction | null;
  hosts?: InvoiceHosts;
  deliveryDrivers?: DeliveryDriver[];
  /** The logged-in user; an admin when not given. */
  currentUser?: User;
}

export interface ReportProbe {
  view: ViewName | null;
  selected: Transaction | null;
  expenses: Expense[];
  toasts: { message: string; type?: string }[];
  updateExpense: ReturnType<typeof vi.fn>;
  deleteExpense: ReturnType<typeof vi.fn>;
  dispatch: ReturnType<typeof vi.fn>;
  patchTransaction: ReturnType<typeof vi.fn>;
}

export function mountReports(ui: ReactNode, world: ReportWorld = {}) {
  const probe: ReportProbe = {
    view: null,
    selected: world.selected ?? null,
    expenses: world.expenses ?? [],
    toasts: [],
    updateExpense: vi.fn(),
    deleteExpense: vi.fn(),
    dispatch: vi.fn(),
    patchTransaction: vi.fn(async () => undefined),
  };

  function Live({ children }: { children: ReactNode }) {
    const [selected, setSelected] = useState<Transaction | null>(world.selected ?? null);
    const [expenses, setExpenses] = useState<Expense[]>(world.expenses ?? []);
    probe.selected = selected;
    probe.expenses = expenses;
    const settings = { currency: 'IDR', locale: 'id', ...world.settings } as ShopSettings;
    const locale = settings.locale || 'id';
    const value = useMemo(() => {
      probe.updateExpense.mockImplementation(async (expense: Expense) => setExpenses((list) => list.map((e) => (e.id === expense.id ? expense : e))));
      probe.deleteExpense.mockImplementation(async (id: string) => setExpenses((list) => list.filter((e) => e.id !== id)));
      const state = {
        shopSettings: settings,
        selectedTransaction: selected,
        transactions: world.transactions ?? [],
        expenses,
        customers: world.customers ?? [],
        baseProducts: world.baseProducts ?? [],
        skus: world.skus ?? [],
        categories: world.categories ?? [],
        suppliers: world.suppliers ?? [],
        onlineOrders: [],
        deliveryDrivers: world.deliveryDrivers ?? [],
        currentUser: world.currentUser ?? { id: 'U-1', name: 'Admin', role: 'admin' },
      } as unknown as POSState;
      return {
        state,
        locale,
        transactions: state.transactions,
        expenses,
        customers: state.customers,
        baseProducts: state.baseProducts,
        skus: state.skus,
        categories: state.categories,
        suppliers: state.suppliers,
        formatCurrency: (n: number) => formatCurrency(n, { currency: settings.currency || 'IDR', currencySymbol: settings.currencySymbol, locale }),
        setSelectedTransaction: (t: Transaction | null) => setSelected(t),
        setView: (view: ViewName) => (probe.view = view),
        dispatch: probe.dispatch,
        patchTransaction: probe.patchTransaction,
        updateExpense: probe.updateExpense,
        deleteExpense: probe.deleteExpense,
      } as unknown as POSContextValue;
      // eslint-disable-next-line react-hooks/exhaustive-deps -- the world is fixed per mount
    }, [selected, expenses]);
    const toast = useMemo(
      () => ({ toasts: [], hideToast: () => undefined, showToast: (message: string, type?: string) => probe.toasts.push({ message, type }) }),
      [],
    );
    return (
      <POSContext.Provider value={value}>
        <ToastContext.Provider value={toast}>
          <InvoiceHostsContext.Provider value={world.hosts ?? {}}>{children}</InvoiceHostsContext.Provider>
        </ToastContext.Provider>
      </POSContext.Provider>
    );
  }

  current = probe;
  return { ...render(<Live>{ui}</Live>), probe };
}

// Toasts raised as window events land in the probe of the latest mount.
let current: ReportProbe | null = null;
window.addEventListener('morvel-toast', (event) => current?.toasts.push((event as CustomEvent<{ message: string; type?: string }>).detail));

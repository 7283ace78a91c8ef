// The state of the sections' dialogs: drill-downs, the invoice origin with the remembered
// product drill-down, the delivery filters and the expense dialogs. At most one drill-down
// is open at a time.
import { useCallback, useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import type { Expense, Transaction } from '../../storage/types';
import { INITIAL_DELIVERY_FILTERS, type DeliveryFilters } from '../sections/deliveryFilters';
import type { ProductDrill } from '../sections/sectionTypes';
import type { ReportPeriod } from './reportFrame';

export type InvoiceOrigin = 'reports' | 'product';

export function useReportDialogs() {
  const { setSelectedTransaction } = usePOS();
  const [product, setProduct] = useState<ProductDrill | null>(null);
  const [drillPeriod, setDrillPeriod] = useState<ReportPeriod>('all');
  const [customer, setCustomer] = useState<{ id: string; name: string } | null>(null);
  const [category, setCategory] = useState<{ name: string } | null>(null);
  const [origin, setOrigin] = useState<InvoiceOrigin | null>(null);
  const [remembered, setRemembered] = useState<ProductDrill | null>(null);
  const [deliveryFilters, setDeliveryFilters] = useState<DeliveryFilters>(INITIAL_DELIVERY_FILTERS);
  const [editing, setEditing] = useState<Expense | null>(null);
  const [deleting, setDeleting] = useState<Expense | null>(null);

  const closeDrills = useCallback(() => {
    setProduct(null);
    setCustomer(null);
    setCategory(null);
  }, []);
  // What the lists' rows call stays the same function, so the lists need not be drawn again.
  const openProduct = useCallback((drill: ProductDrill) => {
    closeDrills();
    setProduct(drill);
  }, [closeDrills]);
  const openCustomer = useCallback((next: { id: string; name: string }) => {
    closeDrills();
    setCustomer(next);
  }, [closeDrills]);
  const openCategory = useCallback((next: { name: string }) => {
    closeDrills();
    setCategory(next);
  }, [closeDrills]);
  /** A sale from a list or the customer drill-down: the dialog returns to the screen. */
  const openInvoice = useCallback((sale: Transaction) => {
    closeDrills();
    setSelectedTransaction(sale);
    setOrigin('reports');
  }, [closeDrills, setSelectedTransaction]);
  const editExpense = useCallback((expense: Expense) => setEditing(expense), []);
  const deleteExpense = useCallback((expense: Expense) => setDeleting(expense), []);

  return {
    product,
    drillPeriod,
    setDrillPeriod,
    customer,
    category,
    origin,
    deliveryFilters,
    setDeliveryFilters,
    editing,
    deleting,
    openProduct,
    openCustomer,
    openCategory,
    closeDrills,
    openInvoice,
    /** A sale from the product drill-down: the dialog's back arrow reopens that drill-down. */
    openInvoiceFromProduct(sale: Transaction) {
      setRemembered(product);
      closeDrills();
      setSelectedTransaction(sale);
      setOrigin('product');
    },
    invoiceBack() {
      setSelectedTransaction(null);
      if (origin === 'product' && remembered) setProduct(remembered);
      setOrigin(null);
      setRemembered(null);
    },
    invoiceClose() {
      setSelectedTransaction(null);
      setOrigin(null);
      setRemembered(null);
    },
    editExpense,
    deleteExpense,
    closeEdit: () => setEditing(null),
    closeDelete: () => setDeleting(null),
    /** After a delete: the edit dialog of the same expense closes too. */
    deleted(id: string) {
      setDeleting(null);
      setEditing((current) => (current?.id === id ? null : current));
    },
  };
}

export type ReportDialogs = ReturnType<typeof useReportDialogs>;

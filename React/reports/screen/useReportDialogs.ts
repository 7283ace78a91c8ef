// The state of the sections' dialogs: drill-downs, the invoice origin with the remembered
// product drill-down, the delivery filters and the expense dialogs. At most one drill-down
// is open at a time.
import { useState } from 'react';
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

  const closeDrills = () => {
    setProduct(null);
    setCustomer(null);
    setCategory(null);
  };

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
    openProduct(drill: ProductDrill) {
      closeDrills();
      setProduct(drill);
    },
    openCustomer(next: { id: string; name: string }) {
      closeDrills();
      setCustomer(next);
    },
    openCategory(next: { name: string }) {
      closeDrills();
      setCategory(next);
    },
    closeDrills,
    /** A sale from a list or the customer drill-down: the dialog returns to the screen. */
    openInvoice(sale: Transaction) {
      closeDrills();
      setSelectedTransaction(sale);
      setOrigin('reports');
    },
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
    editExpense: (expense: Expense) => setEditing(expense),
    deleteExpense: (expense: Expense) => setDeleting(expense),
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

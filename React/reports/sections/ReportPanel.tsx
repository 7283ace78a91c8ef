// A panel's full content: in the wide detail view and in the narrow dialog alike. The long lists
// (products, sales, deliveries) draw only the rows near the view.
import type { ReactNode } from 'react';
import type { PanelId } from '../screen/reportFrame';
import { DeliveryPanel } from './DeliveryLists';
import type { DeliveryFilters } from './deliveryFilters';
import { ExpenseList } from './ExpenseList';
import { CashierCards, CategoryCards, CustomerCards } from './RankLists';
import { ProductTable, SupplierTable } from './ReportTables';
import type { SectionProps } from './sectionTypes';
import { TransactionPanelList } from './TransactionLists';

export interface ReportPanelProps extends SectionProps {
  panel: PanelId;
  deliveryFilters: DeliveryFilters;
  onDeliveryFilters: (filters: DeliveryFilters) => void;
  /** The attendance section, given by the screen. */
  attendance: ReactNode;
}

export function ReportPanel({ panel, data, nav, locale, money, deliveryFilters, onDeliveryFilters, attendance }: ReportPanelProps) {
  const { stats } = data;
  switch (panel) {
    case 'attendance':
      return <>{attendance}</>;
    case 'topProducts':
      return <ProductTable rows={stats.topProducts} locale={locale} money={money} onOpen={nav.openProduct} windowed />;
    case 'transactions':
      return <TransactionPanelList sales={data.transactions} locale={locale} money={money} onOpen={nav.openInvoice} />;
    case 'expenses':
      return <ExpenseList expenses={data.expenses} total={stats.totalExpense} locale={locale} money={money} onEdit={nav.editExpense} onDelete={nav.deleteExpense} />;
    case 'supplierSales':
      return <SupplierTable rows={stats.topSuppliers} locale={locale} money={money} />;
    case 'delivery':
      return <DeliveryPanel delivery={stats.deliveryStats} filters={deliveryFilters} onFilters={onDeliveryFilters} locale={locale} money={money} onOpen={nav.openInvoice} />;
    case 'categorySales':
      return <CategoryCards rows={stats.topCategories} locale={locale} money={money} onOpen={(name) => nav.openCategory({ name })} />;
    case 'cashierSales':
      return <CashierCards rows={stats.topCashiers} revenue={stats.totalRevenue} locale={locale} money={money} />;
    case 'customerSales':
      return <CustomerCards rows={stats.topCustomers} revenue={stats.totalRevenue} locale={locale} money={money} onOpen={nav.openCustomer} split />;
    default:
      return null;
  }
}

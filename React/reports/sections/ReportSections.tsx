// The eight list sections below the charts, in page order and grid.
import { panelTitle } from '../screen/reportFrame';
import { DeliveryRows } from './DeliveryLists';
import { ExpenseList } from './ExpenseList';
import { CashierCards, CategoryCards, CustomerCards } from './RankLists';
import { ProductTable, SupplierTable } from './ReportTables';
import { SectionCard } from './SectionCard';
import type { SectionProps } from './sectionTypes';
import { RecentTransactions } from './TransactionLists';

export function ReportSections({ data, nav, locale, money }: SectionProps) {
  const { stats } = data;
  const card = (id: string, panel: Parameters<typeof nav.showDetails>[0]) => ({ id, title: panelTitle(panel, locale), locale, onDetails: () => nav.showDetails(panel) });
  return (
    <div className="space-y-6">
      <SectionCard {...card('section-products', 'topProducts')}>
        <ProductTable rows={stats.topProducts.slice(0, 10)} locale={locale} money={money} onOpen={nav.openProduct} />
      </SectionCard>
      <div className="grid grid-cols-1 gap-6 lg:grid-cols-3">
        <div className="space-y-6 lg:col-span-2">
          <SectionCard {...card('section-supplier', 'supplierSales')}>
            <SupplierTable rows={stats.topSuppliers} locale={locale} money={money} />
          </SectionCard>
          <SectionCard {...card('section-delivery', 'delivery')}>
            <DeliveryRows sales={stats.deliveryStats.transactions} locale={locale} money={money} />
          </SectionCard>
        </div>
        <SectionCard {...card('section-expenses', 'expenses')}>
          <ExpenseList expenses={data.expenses} total={stats.totalExpense} locale={locale} money={money} onEdit={nav.editExpense} onDelete={nav.deleteExpense} />
        </SectionCard>
      </div>
      <div className="grid grid-cols-1 gap-6 md:grid-cols-2">
        <SectionCard {...card('section-categorySales', 'categorySales')}>
          <CategoryCards rows={stats.topCategories} locale={locale} money={money} onOpen={(name) => nav.openCategory({ name })} />
        </SectionCard>
        <SectionCard {...card('section-cashierSales', 'cashierSales')}>
          <CashierCards rows={stats.topCashiers} revenue={stats.totalRevenue} locale={locale} money={money} />
        </SectionCard>
        <SectionCard {...card('section-transactions', 'transactions')}>
          <RecentTransactions sales={data.transactions.slice(0, 10)} sources={data.sources} locale={locale} money={money} onOpen={nav.openInvoice} />
        </SectionCard>
        <SectionCard {...card('section-customerSales', 'customerSales')}>
          <CustomerCards rows={stats.topCustomers} revenue={stats.totalRevenue} locale={locale} money={money} onOpen={nav.openCustomer} />
        </SectionCard>
      </div>
    </div>
  );
}

// The dialogs over the reports screen: the drill-downs, the report invoice and the expense
// edit and delete dialogs.
import { usePOS } from '../../core/provider/usePOS';
import { CategoryDrillDown, CustomerDrillDown, ProductDrillDown } from '../drilldowns/DrillDowns';
import { ReportInvoiceModal } from '../invoice/ReportInvoiceModal';
import { ExpenseDeleteDialog, ExpenseEditDialog } from '../sections/ExpenseDialogs';
import type { ReportData } from '../sections/sectionTypes';
import type { ReportDialogs as Dialogs } from './useReportDialogs';

export interface ReportDialogsProps {
  dialogs: Dialogs;
  data: ReportData;
  locale: string;
  money: (n: number) => string;
  printing: boolean;
  setPrinting: (printing: boolean) => void;
}

export function ReportDialogs({ dialogs, data, locale, money, printing, setPrinting }: ReportDialogsProps) {
  const { state, updateExpense, deleteExpense } = usePOS();
  const sale = state.selectedTransaction;
  return (
    <>
      {dialogs.product && (
        <ProductDrillDown
          drill={dialogs.product}
          sales={data.transactions}
          period={dialogs.drillPeriod}
          onPeriod={dialogs.setDrillPeriod}
          locale={locale}
          money={money}
          onClose={dialogs.closeDrills}
          onOpenSale={dialogs.openInvoiceFromProduct}
        />
      )}
      {dialogs.customer && (
        <CustomerDrillDown customer={dialogs.customer} stats={data.stats} sales={data.transactions} locale={locale} money={money} onClose={dialogs.closeDrills} onOpenSale={dialogs.openInvoice} />
      )}
      {dialogs.category && (
        <CategoryDrillDown category={dialogs.category} stats={data.stats} locale={locale} money={money} onClose={dialogs.closeDrills} onOpenProduct={dialogs.openProduct} />
      )}
      {sale && dialogs.origin && (
        <ReportInvoiceModal sale={sale} printing={printing} setPrinting={setPrinting} onBack={dialogs.invoiceBack} onClose={dialogs.invoiceClose} />
      )}
      {dialogs.editing && <ExpenseEditDialog key={dialogs.editing.id} expense={dialogs.editing} locale={locale} onSave={updateExpense} onClose={dialogs.closeEdit} />}
      {dialogs.deleting && (
        <ExpenseDeleteDialog
          expense={dialogs.deleting}
          locale={locale}
          money={money}
          onDelete={async (id) => {
            await deleteExpense(id);
            dialogs.deleted(id);
          }}
          onClose={dialogs.closeDelete}
        />
      )}
    </>
  );
}

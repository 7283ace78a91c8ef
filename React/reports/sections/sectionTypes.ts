// What every section, panel and drill-down receives from the reports screen.
import type { Expense, OrderSource, Transaction } from '../../storage/types';
import type { PanelId } from '../screen/reportFrame';
import type { ReportStats } from '../screen/statsLink';

/** The screen's choice of sales and expenses. */
export interface ReportSelection {
  /** The screen's filtered sales, newest first. */
  transactions: Transaction[];
  /** The period's expenses. */
  expenses: Expense[];
  /** The active order sources (for the source chips). */
  sources: readonly OrderSource[];
}

export interface ReportData extends ReportSelection {
  stats: ReportStats;
}

export interface ProductDrill {
  key: string;
  name: string;
  category?: string;
}

/** What a row or card opens; inside the narrow dialog each first closes that dialog. */
export interface ReportNav {
  openProduct: (drill: ProductDrill) => void;
  openCustomer: (customer: { id: string; name: string }) => void;
  openCategory: (category: { name: string }) => void;
  openInvoice: (sale: Transaction) => void;
  editExpense: (expense: Expense) => void;
  deleteExpense: (expense: Expense) => void;
  showDetails: (panel: PanelId) => void;
}

export interface SectionProps {
  data: ReportData;
  nav: ReportNav;
  locale: string;
  money: (amount: number) => string;
}

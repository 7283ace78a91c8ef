// The drill-downs' lists: the product's sales in its own rolling period and the customer's sales.
import { getRegularItems, type LooseLine } from '../../core/sale/pricing/lineItems';
import type { Transaction } from '../../storage/types';
import type { ReportPeriod } from '../screen/reportFrame';
import type { ProductDrill } from '../sections/sectionTypes';

/** The start of the product drill-down's rolling period; null filters nothing (all, range). */
export function drillPeriodStart(period: ReportPeriod, now: Date = new Date()): number | null {
  const y = now.getFullYear();
  const m = now.getMonth();
  const d = now.getDate();
  switch (period) {
    case 'today':
      return new Date(y, m, d).getTime();
    case 'week':
      return new Date(y, m, d - 7).getTime();
    case 'month':
      // A day number the earlier month lacks runs on into the next month, as Date does.
      return new Date(y, m - 1, d).getTime();
    case 'year':
      return new Date(y - 1, m, d).getTime();
    default:
      return null;
  }
}

const present = (value: unknown): boolean => value !== undefined && value !== null;

function qtyOrZero(line: LooseLine): number {
  const found = [line.quantity, line.qty, line.count].find(present);
  return found === undefined ? 0 : Number(found) || 0;
}

function listPrice(line: LooseLine): number {
  const found = [line.price, line.unitPrice].find(present);
  return found === undefined ? 0 : Number(found) || 0;
}

function matches(line: LooseLine & { name?: string }, drill: ProductDrill): boolean {
  const name = line.productName || line.name;
  return name === drill.key || line.productId === drill.key || (drill.category !== undefined && name === drill.name);
}

export interface ProductSaleEntry {
  sale: Transaction;
  amount: number;
  qty: number;
}

const newestFirst = (a: Transaction, b: Transaction) => b.timestamp - a.timestamp;

export function productSales(sales: readonly Transaction[], drill: ProductDrill, period: ReportPeriod, now: Date = new Date()): ProductSaleEntry[] {
  const start = drillPeriodStart(period, now);
  const entries: ProductSaleEntry[] = [];
  for (const sale of sales) {
    if (start !== null && sale.timestamp < start) continue;
    const lines = getRegularItems(sale.items as LooseLine[]).filter((line) => matches(line, drill));
    if (lines.length === 0) continue;
    entries.push({
      sale,
      amount: lines.reduce((sum, line) => sum + qtyOrZero(line) * listPrice(line), 0),
      qty: lines.reduce((sum, line) => sum + qtyOrZero(line), 0),
    });
  }
  return entries.sort((a, b) => newestFirst(a.sale, b.sale));
}

export function customerSales(sales: readonly Transaction[], customerId: string): Transaction[] {
  return sales.filter((sale) => sale.customerId === customerId).sort(newestFirst);
}

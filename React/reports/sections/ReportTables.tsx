// The product and supplier tables: the section shows the first rows, the panel all of them.
import { useSights } from '../../core/session/userRights';
import { translate } from '../../i18n/translate';
import type { ProductRow, SupplierRow } from '../screen/statsLink';
import { count, EmptyRow } from './SectionCard';
import type { ProductDrill } from './sectionTypes';

const TH = 'px-2 py-2 text-left text-[11px] font-semibold uppercase tracking-wide text-gray-500';
const TD = 'px-2 py-2 text-sm text-gray-800 tabular-nums';

export interface ProductTableProps {
  rows: readonly ProductRow[];
  locale: string;
  money: (n: number) => string;
  onOpen: (drill: ProductDrill) => void;
}

export function ProductTable({ rows, locale, money, onOpen }: ProductTableProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  // The cost and profit columns show only to those who may see them.
  const sees = useSights();
  return (
    <div className="overflow-x-auto">
      <table className="w-full min-w-[520px]" data-testid="product-table">
        <thead>
          <tr>
            <th className={TH}>#</th>
            <th className={TH}>{t('product', 'product')}</th>
            <th className={TH}>{t('report', 'itemsSold')}</th>
            {sees('cost') && <th className={TH}>{t('report', 'cost')}</th>}
            {sees('profit') && <th className={TH}>{t('report', 'profit')}</th>}
            <th className={TH}>{t('report', 'revenue')}</th>
          </tr>
        </thead>
        <tbody className="divide-y divide-gray-50">
          {rows.length === 0 ? (
            <tr>
              <td colSpan={4 + Number(sees('cost')) + Number(sees('profit'))}>
                <EmptyRow text={t('report', 'noTransactions')} />
              </td>
            </tr>
          ) : (
            rows.map((row, index) => (
              <tr key={`${row.name}-${index}`} className="cursor-pointer hover:bg-gray-50" onClick={() => onOpen({ key: row.name, name: row.name })}>
                <td className={TD}>{index + 1}</td>
                <td className={TD}>
                  <button type="button" className="text-left font-medium" onClick={(e) => { e.stopPropagation(); onOpen({ key: row.name, name: row.name }); }}>
                    {row.name}
                  </button>
                </td>
                <td className={TD}>{count(row.qty)}</td>
                {sees('cost') && <td className={TD}>{money(row.cost)}</td>}
                {sees('profit') && <td className={TD}>{money(row.profit)}</td>}
                <td className={`${TD} font-semibold`}>{money(row.revenue)}</td>
              </tr>
            ))
          )}
        </tbody>
      </table>
    </div>
  );
}

export function SupplierTable({ rows, locale, money }: { rows: readonly SupplierRow[]; locale: string; money: (n: number) => string }) {
  const t = (section: string, key: string) => translate(section, key, locale);
  // The cost and profit columns show only to those who may see them.
  const sees = useSights();
  return (
    <div className="overflow-x-auto">
      <table className="w-full min-w-[480px]" data-testid="supplier-table">
        <thead>
          <tr>
            <th className={TH}>{t('supplier', 'supplier')}</th>
            <th className={TH}>{t('report', 'itemsSold')}</th>
            {sees('cost') && <th className={TH}>{t('report', 'cost')}</th>}
            {sees('profit') && <th className={TH}>{t('report', 'profit')}</th>}
            <th className={TH}>{t('report', 'revenue')}</th>
          </tr>
        </thead>
        <tbody className="divide-y divide-gray-50">
          {rows.length === 0 ? (
            <tr>
              <td colSpan={3 + Number(sees('cost')) + Number(sees('profit'))}>
                <EmptyRow text={t('report', 'noTransactions')} />
              </td>
            </tr>
          ) : (
            rows.map((row) => (
              <tr key={row.id}>
                <td className={`${TD} font-medium`}>{row.name}</td>
                <td className={TD}>{count(row.totalItems)}</td>
                {sees('cost') && <td className={TD}>{money(row.totalCost)}</td>}
                {sees('profit') && <td className={TD}>{money(row.totalProfit)}</td>}
                <td className={`${TD} font-semibold`}>{money(row.totalRevenue)}</td>
              </tr>
            ))
          )}
        </tbody>
      </table>
    </div>
  );
}

// The product and supplier tables: the section shows the first rows, the panel all of them
// (drawing those near the view).
import { memo } from 'react';
import { useSights } from '../../core/session/userRights';
import { translate } from '../../i18n/translate';
import type { ProductRow, SupplierRow } from '../screen/statsLink';
import { count, EmptyRow } from './SectionCard';
import type { ProductDrill } from './sectionTypes';
import { WindowedTableBody } from './WindowedRows';

const TH = 'px-2 py-2 text-left text-[11px] font-semibold uppercase tracking-wide text-gray-500';
const TD = 'px-2 py-2 text-sm text-gray-800 tabular-nums';
// A product row stays one line high: its cells cut what does not fit.
const LINE_TD = `${TD} truncate`;

export interface ProductTableProps {
  rows: readonly ProductRow[];
  locale: string;
  money: (n: number) => string;
  onOpen: (drill: ProductDrill) => void;
  /** The panel's full list draws only the rows near the view; the section's few are drawn whole. */
  windowed?: boolean;
}

interface ProductLineProps {
  row: ProductRow;
  position: number;
  showCost: boolean;
  showProfit: boolean;
  money: (n: number) => string;
  onOpen: (drill: ProductDrill) => void;
  lineRef?: (node: HTMLElement | null) => void;
}

const ProductLine = memo(function ProductLine({ row, position, showCost, showProfit, money, onOpen, lineRef }: ProductLineProps) {
  const open = () => onOpen({ key: row.name, name: row.name });
  return (
    <tr ref={lineRef} className="cursor-pointer border-t border-gray-50 hover:bg-gray-50" onClick={open}>
      <td className={LINE_TD}>{position}</td>
      <td className={LINE_TD}>
        <button type="button" className="block w-full truncate text-left font-medium" onClick={(e) => { e.stopPropagation(); open(); }}>
          {row.name}
        </button>
      </td>
      <td className={LINE_TD}>{count(row.qty)}</td>
      {showCost && <td className={LINE_TD}>{money(row.cost)}</td>}
      {showProfit && <td className={LINE_TD}>{money(row.profit)}</td>}
      <td className={`${LINE_TD} font-semibold`}>{money(row.revenue)}</td>
    </tr>
  );
});

export function ProductTable({ rows, locale, money, onOpen, windowed = false }: ProductTableProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  // The cost and profit columns show only to those who may see them.
  const sees = useSights();
  const showCost = sees('cost');
  const showProfit = sees('profit');
  const columns = 4 + Number(showCost) + Number(showProfit);
  const drawRow = (row: ProductRow, index: number, lineRef?: (node: HTMLElement | null) => void) => (
    <ProductLine key={`${row.name}-${index}`} row={row} position={index + 1} showCost={showCost} showProfit={showProfit} money={money} onOpen={onOpen} lineRef={lineRef} />
  );
  return (
    <div className="overflow-x-auto">
      <table className="w-full min-w-[520px] table-fixed" data-testid="product-table">
        <thead>
          <tr>
            <th className={`${TH} w-14`}>#</th>
            <th className={TH}>{t('product', 'product')}</th>
            <th className={`${TH} w-24`}>{t('report', 'itemsSold')}</th>
            {showCost && <th className={`${TH} w-32`}>{t('report', 'cost')}</th>}
            {showProfit && <th className={`${TH} w-32`}>{t('report', 'profit')}</th>}
            <th className={`${TH} w-32`}>{t('report', 'revenue')}</th>
          </tr>
        </thead>
        {rows.length === 0 ? (
          <tbody>
            <tr>
              <td colSpan={columns}>
                <EmptyRow text={t('report', 'noTransactions')} />
              </td>
            </tr>
          </tbody>
        ) : windowed ? (
          <WindowedTableBody rows={rows} columns={columns} drawRow={drawRow} />
        ) : (
          <tbody>{rows.map((row, index) => drawRow(row, index))}</tbody>
        )}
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

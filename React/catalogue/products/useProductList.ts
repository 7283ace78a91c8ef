// The inventory list's derived rows: the summary of every product, then search, category,
// sort and the page. Only the page's rows reach the screen.
import { useDeferredValue, useEffect, useMemo, useState } from 'react';
import { filterRows, type ProductRow, type ProductSort, sortRows, summarizeProducts } from './productRows';
import type { BaseProduct, ProductSku } from '../../storage/types';

export const PRODUCTS_PER_PAGE = 20;

export function useProductList(products: readonly BaseProduct[], skus: readonly ProductSku[]) {
  const [search, setSearch] = useState('');
  const [sort, setSort] = useState<ProductSort>('latest');
  const [category, setCategory] = useState('all');
  const [page, setPage] = useState(1);
  // Typing stays responsive on a large catalogue: the list follows the field a moment later.
  const query = useDeferredValue(search);

  const rows = useMemo(() => summarizeProducts(products, skus), [products, skus]);
  const filtered = useMemo(() => filterRows(rows, query, category), [rows, query, category]);
  const sorted = useMemo(() => sortRows(filtered, sort), [filtered, sort]);
  const totalStock = useMemo(() => filtered.reduce((sum, row) => sum + row.stock, 0), [filtered]);
  const pages = Math.max(1, Math.ceil(sorted.length / PRODUCTS_PER_PAGE));
  useEffect(() => setPage(1), [query, category, sort]);
  const current = Math.min(page, pages);
  const shown: ProductRow[] = useMemo(() => sorted.slice((current - 1) * PRODUCTS_PER_PAGE, current * PRODUCTS_PER_PAGE), [sorted, current]);

  return { search, setSearch, query, sort, setSort, category, setCategory, page: current, setPage, pages, rows, filtered: sorted, shown, totalStock };
}

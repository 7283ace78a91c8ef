// The browser's screen state and its memoised list. The catalogue join depends only on the
// products, the SKUs and the locale; filtering only on the category and the search text; so
// the work never re-runs for state changes that do not touch them (the cart, dialogs...).
import { useCallback, useDeferredValue, useEffect, useMemo, useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import {
  allOutOfStock,
  type BrowserSort,
  buildCatalogue,
  filterCatalogue,
  pageCount,
  pageOf,
  sortProducts,
} from './browserProducts';
import { readGridColumns, writeGridColumns } from './gridColumns';

export type ViewMode = 'grid' | 'list';

export function useProductBrowser() {
  const pos = usePOS();
  const { baseProducts, skus, locale, updateSettings } = pos;
  const { activeCategoryId, searchQuery, shopSettings } = pos.state;

  const catalogue = useMemo(() => buildCatalogue(baseProducts, skus, locale), [baseProducts, skus, locale]);
  // Typing stays responsive on a large catalogue: the list follows the text a moment later.
  const query = useDeferredValue(searchQuery);
  const filtered = useMemo(() => filterCatalogue(catalogue, activeCategoryId, query), [catalogue, activeCategoryId, query]);

  const [inStockOnly, setInStockOnly] = useState(true);
  const [sort, setSort] = useState<BrowserSort>('default');
  const [page, setPage] = useState(1);
  const sorted = useMemo(() => sortProducts(filtered, { inStockOnly, sort, locale }), [filtered, inStockOnly, sort, locale]);

  useEffect(() => setPage(1), [query, activeCategoryId, inStockOnly, sort]);

  const pages = pageCount(sorted.length);
  const currentPage = Math.min(page, pages);
  const paged = useMemo(() => pageOf(sorted, currentPage), [sorted, currentPage]);

  const settingsMode: ViewMode = shopSettings.productViewMode === 'list' ? 'list' : 'grid';
  const [viewMode, setViewMode] = useState<ViewMode>(settingsMode);
  useEffect(() => setViewMode(settingsMode), [settingsMode]);
  const changeProductViewMode = useCallback(
    (mode: ViewMode) => {
      setViewMode(mode);
      if (mode !== settingsMode) void updateSettings({ productViewMode: mode });
    },
    [settingsMode, updateSettings],
  );

  const [gridColumns, setGridColumnsState] = useState(() => readGridColumns());
  const setGridColumns = useCallback((columns: number) => {
    setGridColumnsState(columns);
    writeGridColumns(columns);
  }, []);

  return {
    filtered,
    sorted,
    paged,
    page: currentPage,
    pages,
    setPage,
    inStockOnly,
    setInStockOnly,
    sort,
    setSort,
    viewMode,
    changeProductViewMode,
    gridColumns,
    setGridColumns,
    allOutOfStock: allOutOfStock(filtered, sorted, inStockOnly),
    /** The search text the list currently reflects lags the box. */
    pending: query !== searchQuery,
  };
}

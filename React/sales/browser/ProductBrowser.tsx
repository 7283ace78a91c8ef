// The left side of the cashier screen: search (names and barcodes), filters, sort, category
// chips and one page of product tiles.
import { ChevronLeft, ChevronRight, LayoutGrid, List, ScanLine, Search, X } from 'lucide-react';
import { type KeyboardEvent, useCallback } from 'react';
import type { AppShellActions } from '../../core/appShell/shellActions';
import { usePOS } from '../../core/provider/usePOS';
import { BROWSER_SORTS, type BrowserProduct, type BrowserSort, pageButtons } from './browserProducts';
import { browserText } from './browserTexts';
import { GRID_COLUMN_CHOICES } from './gridColumns';
import { ProductCard } from './ProductCard';
import type { PageLookupBarcode } from './useBarcodeLookup';
import { useProductBrowser } from './useProductBrowser';

const GRID_CLASSES: Record<number, string> = {
  2: 'grid-cols-2',
  3: 'grid-cols-2 sm:grid-cols-3',
  4: 'grid-cols-2 sm:grid-cols-3 lg:grid-cols-4',
  5: 'grid-cols-2 sm:grid-cols-3 lg:grid-cols-5',
};

export interface ProductBrowserProps {
  shell: AppShellActions;
  lookupBarcode: PageLookupBarcode;
}

export function ProductBrowser({ shell, lookupBarcode }: ProductBrowserProps) {
  const pos = usePOS();
  const { locale, formatCurrency, setSearchQuery, setActiveCategory, addToCart, categories } = pos;
  const { searchQuery, activeCategoryId } = pos.state;
  const browser = useProductBrowser();
  const t = (key: Parameters<typeof browserText>[0]) => browserText(key, locale);

  const selectProduct = useCallback(
    (product: BrowserProduct) => {
      if (product.skuCount > 1) {
        shell.openVariantPicker(product, product.skus);
        return;
      }
      const sku = product.skus.find((candidate) => candidate.isActive !== false);
      if (sku) addToCart(sku, product);
    },
    [shell, addToCart],
  );

  const onSearchKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter') return;
    const text = event.currentTarget.value;
    if (text.trim() === '') return;
    event.preventDefault();
    if (lookupBarcode(text) === 'added') setSearchQuery('');
  };

  return (
    <section className="flex h-full flex-col gap-3 p-4" data-testid="product-browser">
      <div className="flex items-center gap-2">
        <label className="relative flex-1">
          <Search size={18} aria-hidden="true" className="absolute left-3 top-1/2 -translate-y-1/2 text-gray-400" />
          <input
            type="search"
            data-product-search=""
            value={searchQuery}
            onChange={(event) => setSearchQuery(event.target.value)}
            onKeyDown={onSearchKey}
            placeholder={t('search')}
            aria-label={t('search')}
            className="w-full rounded-xl border border-gray-200 bg-white py-2.5 pl-10 pr-9 text-sm outline-none focus:border-purple-400"
          />
          {searchQuery !== '' && (
            <button
              type="button"
              aria-label="Clear"
              onClick={() => setSearchQuery('')}
              className="absolute right-2 top-1/2 -translate-y-1/2 rounded p-1 text-gray-400 hover:text-gray-600"
            >
              <X size={16} aria-hidden="true" />
            </button>
          )}
        </label>
        <button
          type="button"
          title={t('scan')}
          aria-label={t('scan')}
          onClick={() => shell.handleOpenScanner((code) => setSearchQuery(code))}
          className="rounded-xl border border-gray-200 bg-white p-2.5 text-gray-600 hover:bg-gray-50"
        >
          <ScanLine size={18} aria-hidden="true" />
        </button>
      </div>

      <div className="flex flex-wrap items-center gap-2 text-sm">
        <label className="flex items-center gap-2 rounded-lg border border-gray-200 bg-white px-2 py-1.5">
          <input type="checkbox" checked={browser.inStockOnly} onChange={(event) => browser.setInStockOnly(event.target.checked)} />
          {t('inStock')}
        </label>
        <select
          aria-label={t('sort')}
          value={browser.sort}
          onChange={(event) => browser.setSort(event.target.value as BrowserSort)}
          className="rounded-lg border border-gray-200 bg-white px-2 py-1.5"
        >
          {BROWSER_SORTS.map((sort) => (
            <option key={sort} value={sort}>
              {t(`sort.${sort}`)}
            </option>
          ))}
        </select>
        <div className="ml-auto flex items-center gap-1">
          {browser.viewMode === 'grid' && (
            <select
              aria-label={t('columns')}
              value={browser.gridColumns}
              onChange={(event) => browser.setGridColumns(Number(event.target.value))}
              className="rounded-lg border border-gray-200 bg-white px-2 py-1.5"
            >
              {GRID_COLUMN_CHOICES.map((columns) => (
                <option key={columns} value={columns}>
                  {columns}
                </option>
              ))}
            </select>
          )}
          <button
            type="button"
            aria-label={t('grid')}
            aria-pressed={browser.viewMode === 'grid'}
            onClick={() => browser.changeProductViewMode('grid')}
            className={`rounded-lg p-2 ${browser.viewMode === 'grid' ? 'bg-purple-100 text-purple-700' : 'text-gray-500'}`}
          >
            <LayoutGrid size={16} aria-hidden="true" />
          </button>
          <button
            type="button"
            aria-label={t('list')}
            aria-pressed={browser.viewMode === 'list'}
            onClick={() => browser.changeProductViewMode('list')}
            className={`rounded-lg p-2 ${browser.viewMode === 'list' ? 'bg-purple-100 text-purple-700' : 'text-gray-500'}`}
          >
            <List size={16} aria-hidden="true" />
          </button>
        </div>
      </div>

      <div className="flex gap-2 overflow-x-auto pb-1" role="tablist" aria-label="Categories">
        {[{ id: 'all', name: t('all') }, ...categories].map((category) => (
          <button
            key={category.id}
            type="button"
            role="tab"
            aria-selected={activeCategoryId === category.id}
            data-category-id={category.id}
            onClick={() => setActiveCategory(category.id)}
            className={`shrink-0 rounded-full px-3 py-1.5 text-sm ${
              activeCategoryId === category.id ? 'bg-purple-600 text-white' : 'border border-gray-200 bg-white text-gray-700'
            }`}
          >
            {category.name}
          </button>
        ))}
      </div>

      <div className="min-h-0 flex-1" data-testid="product-list" data-count={browser.sorted.length} data-pending={browser.pending ? 'true' : 'false'}>
        {browser.sorted.length === 0 ? (
          browser.allOutOfStock ? (
            <div className="flex flex-col items-center gap-3 py-16 text-gray-500">
              <p>{t('allOutOfStock')}</p>
              <button type="button" onClick={() => browser.setInStockOnly(false)} className="rounded-lg bg-purple-600 px-4 py-2 text-sm text-white">
                {t('showAll')}
              </button>
            </div>
          ) : (
            <p className="py-16 text-center text-gray-500">{t('noProductFound')}</p>
          )
        ) : browser.viewMode === 'list' ? (
          <div className="flex flex-col gap-2">
            {browser.paged.map((product) => (
              <ProductCard key={product.id} product={product} onAdd={selectProduct} layout="list" locale={locale} formatCurrency={formatCurrency} />
            ))}
          </div>
        ) : (
          <div className={`grid gap-3 ${GRID_CLASSES[browser.gridColumns] ?? GRID_CLASSES[3]}`}>
            {browser.paged.map((product) => (
              <ProductCard key={product.id} product={product} onAdd={selectProduct} layout="grid" locale={locale} formatCurrency={formatCurrency} />
            ))}
          </div>
        )}
      </div>

      {browser.pages > 1 && (
        <nav className="flex items-center justify-center gap-1 text-sm" aria-label="Pages">
          <button
            type="button"
            aria-label={t('previous')}
            disabled={browser.page <= 1}
            onClick={() => browser.setPage(browser.page - 1)}
            className="rounded-lg p-2 disabled:opacity-40"
          >
            <ChevronLeft size={16} aria-hidden="true" />
          </button>
          {pageButtons(browser.page, browser.pages).map((entry, index) =>
            entry === '...' ? (
              <span key={`gap-${index}`} className="px-2 text-gray-400">
                ...
              </span>
            ) : (
              <button
                key={entry}
                type="button"
                aria-current={entry === browser.page ? 'page' : undefined}
                onClick={() => browser.setPage(entry)}
                className={`min-w-[2rem] rounded-lg px-2 py-1 ${entry === browser.page ? 'bg-purple-600 text-white' : 'text-gray-700 hover:bg-gray-100'}`}
              >
                {entry}
              </button>
            ),
          )}
          <button
            type="button"
            aria-label={t('next')}
            disabled={browser.page >= browser.pages}
            onClick={() => browser.setPage(browser.page + 1)}
            className="rounded-lg p-2 disabled:opacity-40"
          >
            <ChevronRight size={16} aria-hidden="true" />
          </button>
        </nav>
      )}
    </section>
  );
}

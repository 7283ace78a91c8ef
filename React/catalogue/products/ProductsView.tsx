// The inventory screen: the catalogue as rows with their summary, search, category filter,
// six sorts, pages of 20, flag switches in place, the product form, duplicate, delete with undo
// and the category dialog.
import { useCallback, useEffect, useRef, useState } from 'react';
import { Package, Plus, ScanLine, Search } from 'lucide-react';
import { VIEW_LOW_STOCK_EVENT } from '../../core/appShell/windowHooks';
import type { ViewScreenProps } from '../../core/appShell/viewTypes';
import { PAGE_CONTAINER_CLASS, PRIMARY_BUTTON_CLASS, SEARCH_INPUT_CLASS } from '../../core/chrome/classLists';
import { MOBILE_QUERY, useMediaQuery } from '../../core/chrome/useMediaQuery';
import { PageHeader } from '../../core/chrome/PageHeader';
import { usePOS } from '../../core/provider/usePOS';
import { useMaySee } from '../../core/session/userRights';
import type { ProductSnapshot } from '../../core/records/catalogueActions';
import { translate } from '../../i18n/translate';
import type { Category } from '../../storage/types';
import { ListPager } from '../customers/ListPager';
import { ImportExportButton } from '../importExport/ImportExportButton';
import { SavedNotice } from '../customers/SavedNotice';
import { CategoryBar } from './CategoryBar';
import { CategoryModal } from './CategoryModal';
import { productText } from './formTexts';
import { ProductForm } from './ProductForm';
import { ProductListRow } from './ProductListRow';
import { PRODUCT_SORTS, type ProductRow, type ProductSort } from './productRows';
import { UndoBar } from './UndoBar';
import { PRODUCTS_PER_PAGE, useProductList } from './useProductList';
import { useProductSave } from './useProductSave';

const SORT_LABELS: Record<ProductSort, [string, string, string?]> = {
  latest: ['common', 'latest'],
  oldest: ['common', 'oldest'],
  'stock-desc': ['common', 'highestStock'],
  'stock-asc': ['common', 'lowestStock'],
  'name-asc': ['common', 'name', ' A-Z'],
  'name-desc': ['common', 'name', ' Z-A'],
};

export const UNDO_MS = 5_000;
export const DUPLICATED_MS = 3_000;

export function ProductsView({ shell }: ViewScreenProps) {
  const pos = usePOS();
  const { baseProducts, skus, categories, locale, formatCurrency, state } = pos;
  const t = (section: string, key: string) => translate(section, key, locale);
  const mayExport = useMaySee('export');
  const list = useProductList(baseProducts, skus);
  const compact = useMediaQuery(MOBILE_QUERY);
  const save = useProductSave('reject');
  const [form, setForm] = useState<{ show: boolean; editing: ProductRow | null }>({ show: false, editing: null });
  const [categoryDialog, setCategoryDialog] = useState<{ editing: Category | null } | null>(null);
  const [saved, setSaved] = useState(false);
  const [undo, setUndo] = useState<ProductSnapshot | null>(null);
  const [duplicated, setDuplicated] = useState(false);
  const onlineOrdersEnabled = state.shopSettings.onlineOrdersEnabled === true;

  const { setSort } = list;
  useEffect(() => {
    const lowStock = () => setSort('stock-asc');
    window.addEventListener(VIEW_LOW_STOCK_EVENT, lowStock);
    return () => window.removeEventListener(VIEW_LOW_STOCK_EVENT, lowStock);
  }, [setSort]);

  // The table's header row stays under the toolbar, whose height changes with the window.
  const toolbarRef = useRef<HTMLDivElement>(null);
  const [toolbarHeight, setToolbarHeight] = useState(0);
  useEffect(() => {
    const toolbar = toolbarRef.current;
    if (!toolbar) return undefined;
    const measure = () => setToolbarHeight(toolbar.getBoundingClientRect().height);
    measure();
    if (typeof ResizeObserver === 'undefined') return undefined;
    const observer = new ResizeObserver(measure);
    observer.observe(toolbar);
    return () => observer.disconnect();
  }, []);

  const undoTimer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(undoTimer.current), []);
  const closeSaved = useCallback(() => setSaved(false), []);

  const categoryName = (id: string) => categories.find((category) => category.id === id)?.name ?? t('category', 'general');
  const storedOf = (row: ProductRow) => baseProducts.find((product) => product.id === row.id);
  const flip = (row: ProductRow, field: 'isActive' | 'isFeature' | 'onlineVisible') => {
    const product = storedOf(row);
    if (!product) return;
    const current = field === 'onlineVisible' ? product.onlineVisible !== false : Boolean(product[field]);
    void pos.updateBaseProduct({ ...product, [field]: !current }, skus.filter((sku) => sku.productId === product.id));
  };

  const remove = async (row: ProductRow) => {
    const snapshot = pos.snapshotProduct(row.id);
    await pos.deleteBaseProduct(row.id);
    setUndo(snapshot);
    window.clearTimeout(undoTimer.current);
    undoTimer.current = window.setTimeout(() => setUndo(null), UNDO_MS);
  };
  const restore = async () => {
    if (!undo) return;
    const snapshot = undo;
    setUndo(null);
    window.clearTimeout(undoTimer.current);
    await pos.restoreBaseProduct(snapshot);
  };
  const duplicate = async (row: ProductRow) => {
    await pos.duplicateBaseProduct(row.id);
    setDuplicated(true);
    window.setTimeout(() => setDuplicated(false), DUPLICATED_MS);
  };

  const openScannerFor = (onScan: (code: string) => void) => shell.handleOpenScanner(onScan);
  const rowActions = {
    onToggleActive: (row: ProductRow) => flip(row, 'isActive'),
    onToggleFeature: (row: ProductRow) => flip(row, 'isFeature'),
    onToggleOnline: (row: ProductRow) => flip(row, 'onlineVisible'),
    onEdit: (row: ProductRow) => setForm({ show: true, editing: row }),
    onDuplicate: (row: ProductRow) => void duplicate(row),
    onDelete: (row: ProductRow) => void remove(row),
  };
  const pager = <ListPager page={list.page} pages={list.pages} rows={list.filtered.length} perPage={PRODUCTS_PER_PAGE} onPage={list.setPage} locale={locale} />;
  const empty = list.filtered.length === 0;

  return (
    <div className={PAGE_CONTAINER_CLASS}>
      <PageHeader
        icon={<Package size={20} aria-hidden="true" />}
        title={t('inventory', 'inventory')}
        subtitle={<span data-testid="inventory-subtitle">{`${list.rows.length} ${t('inventory', 'totalProducts')} • ${list.totalStock} ${t('inventory', 'totalStock')}`}</span>}
      />
      <div ref={toolbarRef} data-testid="inventory-toolbar" className="sticky top-0 z-10 mt-4 space-y-3 bg-gray-50/95 py-2">
        <CategoryBar
          categories={categories}
          locale={locale}
          onAdd={() => setCategoryDialog({ editing: null })}
          onEdit={(category) => setCategoryDialog({ editing: category })}
          onDelete={(category) => void pos.deleteCategory(category.id)}
        />
        <div className="flex flex-wrap items-center gap-2">
          {mayExport && <ImportExportButton />}
          <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={() => setForm({ show: true, editing: null })}>
            <Plus size={16} aria-hidden="true" /> {t('product', 'addProduct')}
          </button>
          <div className="relative min-w-[12rem] flex-1">
            <Search size={16} className="absolute left-3 top-1/2 -translate-y-1/2 text-gray-400" aria-hidden="true" />
            <input className={SEARCH_INPUT_CLASS} placeholder={t('inventory', 'searchProduct')} aria-label={t('inventory', 'searchProduct')} value={list.search} onChange={(event) => list.setSearch(event.target.value)} />
          </div>
          <button type="button" title={productText('scanTitle', locale)} aria-label={productText('scanTitle', locale)} onClick={() => openScannerFor((code) => list.setSearch(code))} className="rounded-xl border border-gray-200 bg-white p-2.5 text-gray-600">
            <ScanLine size={18} aria-hidden="true" />
          </button>
          <select aria-label="sort" className="rounded-xl border border-gray-200 bg-white px-3 py-2.5 text-sm" value={list.sort} onChange={(event) => list.setSort(event.target.value as ProductSort)}>
            {PRODUCT_SORTS.map((sort) => {
              const [section, key, suffix] = SORT_LABELS[sort];
              return <option key={sort} value={sort}>{translate(section, key, locale) + (suffix ?? '')}</option>;
            })}
          </select>
          <select aria-label={t('product', 'category')} className="rounded-xl border border-gray-200 bg-white px-3 py-2.5 text-sm" value={list.category} onChange={(event) => list.setCategory(event.target.value)}>
            <option value="all">{t('category', 'all')}</option>
            {categories.map((category) => (
              <option key={category.id} value={category.id}>{category.name}</option>
            ))}
          </select>
        </div>
      </div>
      <div className="mt-3 space-y-3" data-testid="product-list" data-pending={list.search !== list.query ? 'true' : 'false'}>
        {pager}
        {empty ? (
          <p className="py-12 text-center text-sm text-gray-500">{t('inventory', list.query ? 'noMatchingProducts' : 'noProducts')}</p>
        ) : compact ? (
          <div className="space-y-2">
            {list.shown.map((row) => (
              <ProductListRow key={row.id} row={row} categoryName={categoryName(row.category)} price={formatCurrency(row.price)} onlineOrdersEnabled={onlineOrdersEnabled} compact locale={locale} {...rowActions} />
            ))}
          </div>
        ) : (
          // No overflow clipping on the table: it would make the table the header's sticky frame,
          // and the header would then sit a toolbar's height down, over a product row. The
          // rounded corners come from separate borders instead.
          <table className="w-full border-separate border-spacing-0 rounded-2xl bg-white text-left">
            <thead className="sticky z-[5] text-xs uppercase text-gray-500" style={{ top: toolbarHeight }}>
              <tr>
                <th className="rounded-tl-2xl bg-white px-3 py-2">{t('product', 'products')}</th>
                <th className="bg-white px-3 py-2">{t('product', 'price')}</th>
                <th className="bg-white px-3 py-2">{t('product', 'stock')}</th>
                <th className="bg-white px-3 py-2">{t('product', 'category')}</th>
                <th className="rounded-tr-2xl bg-white px-3 py-2">{t('common', 'details')}</th>
              </tr>
            </thead>
            <tbody>
              {list.shown.map((row) => (
                <ProductListRow key={row.id} row={row} categoryName={categoryName(row.category)} price={formatCurrency(row.price)} onlineOrdersEnabled={onlineOrdersEnabled} compact={false} locale={locale} {...rowActions} />
              ))}
            </tbody>
          </table>
        )}
        {pager}
      </div>
      {form.show && (
        <ProductForm
          key={form.editing?.id ?? 'new'}
          config={form}
          categories={categories}
          onClose={() => setForm({ show: false, editing: null })}
          openScanner={openScannerFor}
          onSave={async (data, image, options) => {
            await save(form.editing?.id ?? null, data, image, options);
            if (!options.keepOpen) {
              setForm({ show: false, editing: null });
              setSaved(true);
            }
          }}
        />
      )}
      {categoryDialog && (
        <CategoryModal
          editing={categoryDialog.editing}
          locale={locale}
          onClose={() => setCategoryDialog(null)}
          onSave={async (name) => {
            if (categoryDialog.editing) await pos.updateCategory({ id: categoryDialog.editing.id, name });
            else await pos.addCategory(name);
            setCategoryDialog(null);
          }}
        />
      )}
      {saved && <SavedNotice what={t('product', 'products')} locale={locale} onClose={closeSaved} />}
      {undo && <UndoBar message={t('inventory', 'productDeleted')} action={t('common', 'undo')} onAction={() => void restore()} />}
      {duplicated && <UndoBar message={t('inventory', 'productDuplicated')} />}
    </div>
  );
}

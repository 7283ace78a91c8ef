// The inventory's import and export: the toolbar button, its dialog, the two import previews
// and the notices after an export or an import.
import { useCallback, useEffect, useRef, useState } from 'react';
import { FileSpreadsheet } from 'lucide-react';
import { SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { processImportedImageUrl } from '../../core/media/productImages';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import { clear } from '../../storage/genericOps';
import { applyCategoryImport, type CategoryParseResult, parseCategoryCsv } from './categoryCsv';
import { downloadCategoryTemplate, downloadProductTemplate, exportCategoriesCsv, exportProductsCsv } from './catalogueCsvExport';
import { clearInventory } from './clearInventory';
import { ImportExportModal } from './ImportExportModal';
import { ImportPreview, PREVIEW_ROWS } from './ImportPreview';
import { importText } from './importTexts';
import { checkProductCsv, type ProductParseResult } from './productCsvParse';
import { applyProductImport } from './productImport';

export const EXPORT_NOTICE_MS = 3_000;
export const IMPORT_NOTICE_MS = 5_000;

export function ImportExportButton() {
  const pos = usePOS();
  const { baseProducts, skus, categories, suppliers, locale, formatCurrency } = pos;
  const t = (key: string) => translate('inventory', key, locale);
  const [open, setOpen] = useState(false);
  const [notice, setNotice] = useState<{ text: string; ms: number } | null>(null);
  const [productText, setProductText] = useState<string | null>(null);
  const [productCheck, setProductCheck] = useState<ProductParseResult | null>(null);
  const [clearFirst, setClearFirst] = useState(false);
  const [categoryCheck, setCategoryCheck] = useState<CategoryParseResult | null>(null);
  const [importing, setImporting] = useState(false);
  const [progress, setProgress] = useState<{ done: number; total: number } | null>(null);

  useEffect(() => {
    if (!notice) return undefined;
    const timer = window.setTimeout(() => setNotice(null), notice.ms);
    return () => window.clearTimeout(timer);
  }, [notice]);

  // The check is made once per file (and per switch of the box), not on every change of the
  // catalogue: the import itself changes it.
  // Only the latest check counts: the box may be switched again while a large file is checked.
  const checkRun = useRef(0);
  const checkProducts = useCallback(
    (text: string, againstEmpty: boolean) => {
      const run = (checkRun.current += 1);
      void checkProductCsv(text, againstEmpty ? { baseProducts: [], skus: [] } : { baseProducts, skus }).then(
        (result) => {
          if (run === checkRun.current) setProductCheck(result);
        },
        (error: unknown) => console.error('Import failed:', error),
      );
    },
    [baseProducts, skus],
  );

  const exported = () => setNotice({ text: t('exportSuccess'), ms: EXPORT_NOTICE_MS });
  const clearAll = () =>
    clearInventory({ baseProducts, categories, deleteBaseProduct: pos.deleteBaseProduct, deleteCategory: pos.deleteCategory, clear, dispatch: pos.dispatch });

  const closeProducts = () => {
    checkRun.current += 1;
    setProductText(null);
    setProductCheck(null);
    setClearFirst(false);
    setProgress(null);
  };

  const confirmProducts = async () => {
    if (!productCheck) return;
    setImporting(true);
    setProgress({ done: 0, total: productCheck.rows.length });
    try {
      let lists = { baseProducts, skus, categories, suppliers };
      if (clearFirst) {
        await clearAll();
        lists = { baseProducts: [], skus: [], categories: [], suppliers };
      }
      const result = await applyProductImport(
        productCheck.rows,
        lists,
        { addCategory: pos.addCategory, addSupplier: pos.addSupplier, addBaseProduct: pos.addBaseProduct, addBaseProducts: pos.addBaseProducts, updateBaseProduct: pos.updateBaseProduct, updateBaseProducts: pos.updateBaseProducts, processImportedImageUrl },
        { onProgress: (done, total) => setProgress({ done, total }) },
      );
      setNotice({ text: `${result.inserted} ${t('newProducts')}, ${result.updated} ${t('updateProducts')}`, ms: IMPORT_NOTICE_MS });
      closeProducts();
    } catch (error) {
      console.error('Import failed:', error);
    } finally {
      setImporting(false);
    }
  };

  const confirmCategories = async () => {
    if (!categoryCheck) return;
    setImporting(true);
    try {
      await applyCategoryImport(categoryCheck.rows, categories, { addCategory: pos.addCategory, updateCategory: pos.updateCategory });
      setCategoryCheck(null);
    } catch (error) {
      console.error('Category import failed:', error);
    } finally {
      setImporting(false);
    }
  };

  return (
    <>
      <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={() => setOpen(true)} aria-label={t('importExport')}>
        <FileSpreadsheet size={16} aria-hidden="true" />
        <span className="hidden sm:inline">{t('importExport')}</span>
      </button>
      <ImportExportModal
        isOpen={open}
        onClose={() => setOpen(false)}
        locale={locale}
        hasProducts={baseProducts.length > 0}
        hasCategories={categories.length > 0}
        onExportProducts={() => {
          exportProductsCsv(baseProducts, skus, categories, suppliers);
          exported();
        }}
        onExportCategories={() => {
          exportCategoriesCsv(categories);
          exported();
        }}
        onProductFile={(text) => {
          setProductText(text);
          checkProducts(text, false);
        }}
        onCategoryFile={(text) => setCategoryCheck(parseCategoryCsv(text, categories))}
        onProductTemplate={downloadProductTemplate}
        onCategoryTemplate={downloadCategoryTemplate}
        onClearAll={() => void clearAll().catch((error: unknown) => console.error('[Inventory] Clear failed:', error))}
      />
      {productCheck && productText !== null && (
        <ImportPreview
          title={t('importPreview')}
          counters={[
            [t('newProducts'), productCheck.insertCount],
            [t('updateProducts'), productCheck.updateCount],
            [t('errorRows'), productCheck.errors.length],
          ]}
          errors={productCheck.errors}
          rowCount={productCheck.rows.length}
          locale={locale}
          importing={importing}
          progress={progress}
          onCancel={closeProducts}
          onConfirm={() => void confirmProducts()}
          options={
            <label className="mt-4 flex items-start gap-2 rounded-xl border border-gray-100 p-3 text-sm">
              <input
                type="checkbox"
                checked={clearFirst}
                disabled={importing}
                onChange={(event) => {
                  setClearFirst(event.target.checked);
                  checkProducts(productText, event.target.checked);
                }}
              />
              <span>
                <span className="block font-medium text-gray-900">{importText('clearFirst', locale)}</span>
                <span className="block text-xs text-gray-500">{importText('clearFirstDesc', locale)}</span>
              </span>
            </label>
          }
          table={
            <table className="w-full text-left text-xs" data-testid="import-rows">
              <tbody>
                {productCheck.rows.slice(0, PREVIEW_ROWS).map((row) => (
                  <tr key={row.rowNumber} className="border-b border-gray-50">
                    <td className="py-1 pr-2 text-gray-400">{row.rowNumber}</td>
                    <td className="py-1 pr-2 font-medium text-gray-900">{row.variant_value ? `${row.product_name} (${row.variant_value})` : row.product_name}</td>
                    <td className="py-1 pr-2">{formatCurrency(row.variant_price ?? row.price)}</td>
                    <td className="py-1">{row.stock}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          }
        />
      )}
      {categoryCheck && (
        <ImportPreview
          title={t('categoryImportPreview')}
          counters={[
            [t('newCategories'), categoryCheck.insertCount],
            [t('updateCategories'), categoryCheck.updateCount],
            [t('errorRows'), categoryCheck.errors.length],
          ]}
          errors={categoryCheck.errors}
          rowCount={categoryCheck.rows.length}
          locale={locale}
          importing={importing}
          onCancel={() => setCategoryCheck(null)}
          onConfirm={() => void confirmCategories()}
          table={
            <table className="w-full text-left text-xs" data-testid="import-rows">
              <tbody>
                {categoryCheck.rows.slice(0, PREVIEW_ROWS).map((row) => (
                  <tr key={row.rowNumber} className="border-b border-gray-50">
                    <td className="py-1 pr-2 text-gray-400">{row.rowNumber}</td>
                    <td className="py-1">{row.category_name}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          }
        />
      )}
      {notice && (
        <div role="status" className="fixed bottom-6 left-1/2 z-[220] -translate-x-1/2 rounded-xl bg-gray-900 px-4 py-2 text-sm text-white" data-testid="import-notice">
          {notice.text}
        </div>
      )}
    </>
  );
}

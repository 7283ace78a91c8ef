// The product dialog: Basic and Variants tabs, the barcode clash check, and one save request
// handed to the caller.
import { useEffect, useRef, useState } from 'react';
import { X } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { usePOS } from '../../core/provider/usePOS';
import { useToast } from '../../core/toast/useToast';
import { translate } from '../../i18n/translate';
import { printBarcodeDirect } from '../../printing/labelPrint';
import { publishPrintSettings } from '../../printing/printRouting';
import type { Category } from '../../storage/types';
import { BasicTab } from './BasicTab';
import { productText } from './formTexts';
import {
  buildSaveRequest,
  clearedForNextProduct,
  findFormProblem,
  type FormProblem,
  type ProductSaveData,
  type ProductSaveImage,
} from './productFormModel';
import type { ProductRow } from './productRows';
import { useProductForm } from './useProductForm';
import { useScrollLock } from './useScrollLock';
import { VariantsTab } from './VariantsTab';

export interface ProductFormConfig {
  show: boolean;
  editing: ProductRow | null;
}

export interface ProductFormProps {
  config: ProductFormConfig;
  categories: readonly Category[];
  onClose: () => void;
  onSave: (data: ProductSaveData, image: ProductSaveImage, options: { keepOpen: boolean }) => Promise<void> | void;
  /** The camera scanner, whose code goes to the given function only. */
  openScanner: (onScan: (code: string) => void) => void;
}

type Tab = 'basic' | 'variants';

function problemText(problem: FormProblem, locale: string): string {
  switch (problem.kind) {
    case 'name':
      return productText('nameRequired', locale);
    case 'price':
      return productText('priceRequired', locale);
    case 'stock':
      return productText('stockRequired', locale);
    case 'shortBarcode':
      return `${productText('barcodeMinLength', locale)}: ${problem.code}`;
    case 'noSkus':
      return productText('noVariantSkus', locale);
    case 'tiers':
      return problem.message;
  }
}

export function ProductForm({ config, categories, onClose, onSave, openScanner }: ProductFormProps) {
  const { editing } = config;
  const { locale, suppliers, state } = usePOS();
  const { showToast } = useToast();
  const { form, setForm, patch, changeVariants, patchSku, conflicts, showCosts } = useProductForm(editing);
  const [tab, setTab] = useState<Tab>('basic');
  const [clashOpen, setClashOpen] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const nameRef = useRef<HTMLInputElement>(null);
  const barcodeRef = useRef<HTMLInputElement>(null);
  const t = (section: string, key: string) => translate(section, key, locale);
  useScrollLock(config.show);

  useEffect(() => setTab('basic'), [editing?.id]);

  const goTo = (next: Tab) => {
    if (next === 'variants' && !editing && form.name.trim() === '') {
      showToast(productText('nameFirst', locale), 'warning');
      setTab('basic');
      nameRef.current?.focus();
      return;
    }
    setTab(next);
  };

  const toggleVariants = (on: boolean) => {
    changeVariants({ hasVariants: on });
    if (on) goTo('variants');
  };

  const printLabel = async (code: string, label?: string) => {
    const trimmed = code.trim();
    if (trimmed === '') return showToast(productText('barcodeEmpty', locale), 'warning');
    if (trimmed.length < 3) return showToast(productText('barcodeTooShort', locale), 'warning');
    publishPrintSettings(state.shopSettings);
    const answer = await printBarcodeDirect(trimmed, label);
    showToast(answer.message, answer.success ? 'success' : 'error');
  };

  const scanProductBarcode = () =>
    openScanner((code) => {
      patch({ barcode: code.trim() });
      barcodeRef.current?.focus();
    });

  const submit = async () => {
    if (saving) return;
    if (conflicts.hasConflict) {
      setClashOpen(true);
      return;
    }
    const found = findFormProblem(form);
    if (found) {
      if (found.kind === 'tiers' || found.kind === 'noSkus') showToast(problemText(found, locale), 'warning');
      setProblem(problemText(found, locale));
      if (found.kind === 'name') {
        setTab('basic');
        nameRef.current?.focus();
      }
      return;
    }
    setProblem(null);
    const request = buildSaveRequest(form, editing?.id ?? null);
    setSaving(true);
    try {
      await onSave(request.data, request.image, request.options);
      if (request.options.keepOpen) {
        setForm((current) => clearedForNextProduct(current));
        window.setTimeout(() => barcodeRef.current?.focus(), 50);
      }
    } catch (error) {
      console.error('[Product] save failed:', error);
      showToast(productText('saveFailed', locale) + (error instanceof Error ? error.message : String(error)), 'error');
    } finally {
      setSaving(false);
    }
  };

  if (!config.show) return null;
  const title = editing ? t('product', 'edit') : t('product', 'addProduct');
  return (
    <div className="fixed inset-0 z-[150] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} flex max-h-[92vh] max-w-2xl flex-col`}>
        <div className="flex items-center justify-between border-b border-gray-100 px-6 py-4">
          <div>
            <h2 className={MODAL_TITLE_CLASS}>{title}</h2>
            {form.hasVariants && <p className="text-xs font-medium text-purple-600">{t('product', 'hasVariants')}</p>}
          </div>
          <button type="button" aria-label={t('common', 'cancel')} onClick={onClose} className="rounded-lg p-1 text-gray-400 hover:bg-gray-100">
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        <div role="tablist" className="flex gap-2 px-6 pt-3">
          {(['basic', 'variants'] as const).map((name) => (
            <button
              key={name}
              type="button"
              role="tab"
              aria-selected={tab === name}
              onClick={() => goTo(name)}
              className={`rounded-xl px-4 py-2 text-sm font-medium ${tab === name ? 'bg-purple-600 text-white' : 'bg-gray-100 text-gray-600'}`}
            >
              {productText(name === 'basic' ? 'basicTab' : 'variantsTab', locale)}
            </button>
          ))}
        </div>
        <form
          className="flex-1 overflow-y-auto px-6 py-4"
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            void submit();
          }}
          id="product-form"
        >
          {tab === 'basic' ? (
            <BasicTab
              form={form}
              patch={patch}
              categories={categories}
              suppliers={suppliers}
              appName={(state.shopSettings as { appName?: string }).appName ?? ''}
              onlineOrdersEnabled={state.shopSettings.onlineOrdersEnabled === true}
              showCosts={showCosts}
              barcodeMessage={conflicts.productMessage}
              onScanBarcode={scanProductBarcode}
              onPrintBarcode={() => void printLabel(form.barcode, editing?.name)}
              onImageFile={(file) => patch({ imageFile: file, image: URL.createObjectURL(file) })}
              onVariantsToggle={toggleVariants}
              nameRef={nameRef}
              barcodeRef={barcodeRef}
              currencySymbol={state.shopSettings.currencySymbol ?? 'Rp'}
              locale={locale}
            />
          ) : (
            <VariantsTab
              form={form}
              setForm={setForm}
              changeVariants={changeVariants}
              patchSku={patchSku}
              messages={conflicts.skuMessages}
              showCosts={showCosts}
              onScan={(sku) => openScanner((code) => patchSku(sku.id, { barcode: code.trim() }))}
              onPrint={(sku) => void printLabel(sku.barcode ?? '', sku.variantLabel)}
              currencySymbol={state.shopSettings.currencySymbol ?? 'Rp'}
              locale={locale}
            />
          )}
          {problem && (
            <p role="alert" className="mt-3 rounded-lg bg-red-50 px-3 py-2 text-sm text-red-700">
              {problem}
            </p>
          )}
        </form>
        <div className="flex gap-3 border-t border-gray-100 px-6 py-4">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onClose}>
            {t('common', 'cancel')}
          </button>
          <button type="submit" form="product-form" disabled={saving} className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`}>
            {t('product', 'saveProduct')}
          </button>
        </div>
      </div>
      <ConfirmDialog
        show={clashOpen}
        title={t('product', 'barcodeDuplicateTitle')}
        message={conflicts.firstMessage ?? t('product', 'barcodeDuplicateSaveHint')}
        confirmText={t('common', 'ok')}
        cancelText={t('common', 'ok')}
        onConfirm={() => setClashOpen(false)}
        onCancel={() => setClashOpen(false)}
      />
    </div>
  );
}

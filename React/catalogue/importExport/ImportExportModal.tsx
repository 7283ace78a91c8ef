// The inventory's import and export dialog: the two exports, the two imports (a file picker
// each), the two templates and "clear all data" with its confirmation.
import { useRef, useState } from 'react';
import { Download, FileDown, Trash2, Upload } from 'lucide-react';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { MODAL_CARD_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import { importText } from './importTexts';

export interface ImportExportModalProps {
  isOpen: boolean;
  onClose: () => void;
  locale: string;
  hasProducts: boolean;
  hasCategories: boolean;
  onExportProducts: () => void;
  onExportCategories: () => void;
  onProductFile: (text: string) => void;
  onCategoryFile: (text: string) => void;
  onProductTemplate: () => void;
  onCategoryTemplate: () => void;
  onClearAll: () => void;
}

const ACTION_CLASS = 'flex w-full items-center gap-3 rounded-xl border border-gray-100 bg-white p-3 text-left text-sm hover:bg-gray-50 disabled:opacity-40';

export function ImportExportModal(props: ImportExportModalProps) {
  const { isOpen, onClose, locale } = props;
  const productInput = useRef<HTMLInputElement>(null);
  const categoryInput = useRef<HTMLInputElement>(null);
  const [confirming, setConfirming] = useState(false);
  if (!isOpen) return null;
  const t = (key: string) => translate('inventory', key, locale);
  const run = (action: () => void) => () => {
    action();
    onClose();
  };
  const picked = (handler: (text: string) => void) => async (event: React.ChangeEvent<HTMLInputElement>) => {
    const input = event.target;
    const file = input.files?.[0];
    // Cleared so that choosing the same file again is a change.
    input.value = '';
    if (!file) return;
    onClose();
    handler(await file.text());
  };

  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={t('importExport')} className={`${MODAL_CARD_CLASS} relative max-w-lg p-6`}>
        <button type="button" aria-label={translate('common', 'close', locale)} onClick={onClose} className="absolute right-4 top-4 rounded-lg p-1 text-gray-500 hover:bg-gray-100">
          ✕
        </button>
        <h2 className={MODAL_TITLE_CLASS}>{t('importExport')}</h2>
        <p className="mb-4 text-xs text-gray-500">{importText('intro', locale)}</p>
        <div className="grid gap-2 sm:grid-cols-2">
          <button type="button" className={ACTION_CLASS} disabled={!props.hasProducts} onClick={run(props.onExportProducts)}>
            <Download size={16} aria-hidden="true" /> {t('exportProducts')}
          </button>
          <button type="button" className={ACTION_CLASS} disabled={!props.hasCategories} onClick={run(props.onExportCategories)}>
            <Download size={16} aria-hidden="true" /> {t('exportCategories')}
          </button>
          <button type="button" className={ACTION_CLASS} onClick={() => productInput.current?.click()}>
            <Upload size={16} aria-hidden="true" /> {t('importProducts')}
          </button>
          <button type="button" className={ACTION_CLASS} onClick={() => categoryInput.current?.click()}>
            <Upload size={16} aria-hidden="true" /> {t('importCategories')}
          </button>
          <button type="button" className={ACTION_CLASS} onClick={run(props.onProductTemplate)}>
            <FileDown size={16} aria-hidden="true" /> {t('downloadTemplate')}
          </button>
          <button type="button" className={ACTION_CLASS} onClick={run(props.onCategoryTemplate)}>
            <FileDown size={16} aria-hidden="true" /> {t('downloadCategoryTemplate')}
          </button>
        </div>
        <input ref={productInput} type="file" accept=".csv,.txt" className="hidden" data-testid="product-file" onChange={picked(props.onProductFile)} />
        <input ref={categoryInput} type="file" accept=".csv,.txt" className="hidden" data-testid="category-file" onChange={picked(props.onCategoryFile)} />
        <button type="button" className="mt-4 flex w-full items-center gap-3 rounded-xl border border-red-100 bg-red-50 p-3 text-left text-red-700" onClick={() => setConfirming(true)}>
          <Trash2 size={16} aria-hidden="true" />
          <span>
            <span className="block text-sm font-bold">{importText('clearAll', locale)}</span>
            <span className="block text-xs">{importText('clearAllDesc', locale)}</span>
          </span>
        </button>
      </div>
      <ConfirmDialog
        show={confirming}
        title={importText('clearTitle', locale)}
        message={importText('clearMessage', locale)}
        cancelText={translate('common', 'cancel', locale)}
        confirmText={translate('common', 'confirm', locale)}
        onCancel={() => setConfirming(false)}
        onConfirm={() => {
          setConfirming(false);
          onClose();
          props.onClearAll();
        }}
      />
    </div>
  );
}

// The invoice view's print preview: the receipt text as the printer gets it, the kitchen
// ticket button while kitchen printing is on, and the print button.
import { X } from 'lucide-react';
import { useRef, useState } from 'react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import { buildPlainTextReceipt } from '../../printing/textReceipt';
import type { ShopSettings, Transaction } from '../../storage/types';
import { loadInvoicePrintService, writeSettingsCopy, type InvoicePrintService } from './invoicePrinting';

export interface PrintPreviewDialogProps {
  sale: Transaction;
  settings: ShopSettings;
  locale: string;
  onClose: () => void;
  loadService?: () => Promise<InvoicePrintService>;
}

type LooseSettings = ShopSettings & { catalog_slug?: string; receipt_footer_note?: string };

export function previewText(sale: Transaction, settings: ShopSettings): string {
  const loose = settings as LooseSettings;
  return buildPlainTextReceipt(sale, {
    name: settings.name,
    address: settings.address,
    locale: settings.locale,
    currency: settings.currency,
    printLogo: settings.printLogo,
    logo: settings.logo,
    paymentMethods: settings.paymentMethods,
    printerConfig: settings.printerConfig,
    catalogEnabled: settings.catalogEnabled,
    catalogSlug: settings.catalogSlug ?? loose.catalog_slug,
    receiptFooterNote: settings.receiptFooterNote ?? loose.receipt_footer_note,
  });
}

export function PrintPreviewDialog({ sale, settings, locale, onClose, loadService = loadInvoicePrintService }: PrintPreviewDialogProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  const en = locale === 'en';
  const [printing, setPrinting] = useState(false);
  const [kitchenPrinting, setKitchenPrinting] = useState(false);
  // A second press before React has re-rendered must not start a second job.
  const busy = useRef({ print: false, kitchen: false });
  const showLogo = settings.printLogo === true && Boolean(settings.logo) && !String(settings.logo).startsWith('data:text');
  const kitchenOn = settings.diningEnabled === true && settings.kitchenPrintConfig?.enabled === true;

  const print = async () => {
    if (busy.current.print) return;
    busy.current.print = true;
    setPrinting(true);
    try {
      writeSettingsCopy(settings);
      const answer = await (await loadService()).printInvoice(sale);
      if (answer.success) onClose();
      else raiseToast(answer.message || 'Print failed', 'error');
    } catch (error) {
      console.error('[PRINT] Failed:', error);
    } finally {
      busy.current.print = false;
      setPrinting(false);
    }
  };

  const printKitchen = async () => {
    if (busy.current.kitchen) return;
    busy.current.kitchen = true;
    setKitchenPrinting(true);
    try {
      writeSettingsCopy(settings);
      const answer = await (await loadService()).printKitchenOrder(sale);
      const fallback = answer.success ? (en ? 'Kitchen ticket sent' : 'Tiket dapur terkirim') : en ? 'Kitchen print failed' : 'Print tiket dapur gagal';
      raiseToast(answer.message || fallback, answer.success ? 'success' : 'error');
    } catch (error) {
      console.error('[KITCHEN PRINT] Failed:', error);
      raiseToast(en ? 'Kitchen print failed' : 'Print tiket dapur gagal', 'error');
    } finally {
      busy.current.kitchen = false;
      setKitchenPrinting(false);
    }
  };

  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" onClick={onClose}>
      <div role="dialog" aria-modal="true" aria-label={t('common', 'printPreview')} className={`${MODAL_CARD_CLASS} max-w-md`} onClick={(e) => e.stopPropagation()}>
        <div className="flex items-center justify-between border-b border-gray-100 px-5 py-4">
          <h2 className={MODAL_TITLE_CLASS}>{t('common', 'printPreview')}</h2>
          <button type="button" title={t('common', 'close')} aria-label={t('common', 'close')} className="rounded-lg p-1.5 text-gray-500 hover:bg-gray-100" onClick={onClose}>
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        <div className="max-h-[60vh] overflow-auto bg-gray-50 px-5 py-4">
          {showLogo && <img src={settings.logo} alt="" className="mx-auto mb-2 max-h-20" />}
          <pre className="whitespace-pre font-mono text-[11px] leading-4 text-gray-900" data-testid="receipt-preview">
            {previewText(sale, settings)}
          </pre>
        </div>
        <div className="flex gap-3 border-t border-gray-100 px-5 py-4">
          {kitchenOn && (
            <button type="button" disabled={kitchenPrinting} className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1 disabled:opacity-50`} onClick={() => void printKitchen()}>
              {kitchenPrinting ? (en ? 'Printing Kitchen...' : 'Mencetak Dapur...') : t('printer', 'kitchenPrint')}
            </button>
          )}
          <button type="button" disabled={printing} className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1 disabled:opacity-50`} onClick={() => void print()}>
            {printing ? t('common', 'printing') : t('common', 'print')}
          </button>
        </div>
      </div>
    </div>
  );
}

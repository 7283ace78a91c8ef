// The view "invoice": the selected sale full screen at list prices, with its print preview,
// kitchen ticket, receipt sharing and (where the bridge offers it) the PDF of this screen.
import { ArrowLeft, Download, Mail, MessageCircle, Printer } from 'lucide-react';
import { useRef, useState } from 'react';
import { useIsMobile } from '../../core/chrome/useMediaQuery';
import { formatDateTime } from '../../core/format';
import { usePOS } from '../../core/provider/usePOS';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import type { Transaction } from '../../storage/types';
import { DeliveryBlock, Fact, OrderChips } from './InvoiceParts';
import { TotalsBlock, viewTotalsRows } from './InvoiceTotals';
import { useInvoiceHosts, type ShareTarget } from './invoiceHosts';
import {
  findMethod,
  getInvoiceDeliveryModeLabel,
  invoiceCustomerName,
  invoiceLines,
  invoiceParts,
  invoiceQty,
  lineName,
  listUnit,
  singleMethodName,
} from './invoiceModel';
import { bridgeOffersPdf, loadInvoicePdf, writeSettingsCopy } from './invoicePrinting';
import { PrintPreviewDialog } from './PrintPreviewDialog';

const ORDER_TYPES = new Set(['dine_in', 'take_away', 'delivery']);
const DINING_KEYS: Record<string, string> = { dine_in: 'dineIn', take_away: 'takeAway', delivery: 'delivery' };

export function InvoiceView() {
  const { state, locale, setView, setSelectedTransaction, formatCurrency } = usePOS();
  const { ShareDialog } = useInvoiceHosts();
  const isMobile = useIsMobile();
  const [share, setShare] = useState<ShareTarget | null>(null);
  const [previewOpen, setPreviewOpen] = useState(false);
  const exporting = useRef(false);
  const sale = state.selectedTransaction;
  const settings = state.shopSettings;
  const t = (section: string, key: string) => translate(section, key, locale);

  if (!sale) {
    return <div className="p-10 text-center text-gray-500">{t('report', 'noTransactionSelected')}</div>;
  }
  const en = locale === 'en';

  const back = () => {
    setShare(null);
    setSelectedTransaction(null);
    setView('history');
  };

  const exportPdf = async () => {
    if (exporting.current) return;
    exporting.current = true;
    try {
      writeSettingsCopy(settings);
      const answer = await (await loadInvoicePdf()).exportInvoicePDF(sale);
      const fallback = answer.success ? (en ? 'Invoice exported' : 'Invoice berhasil diunduh') : en ? 'Invoice export failed' : 'Unduh invoice gagal';
      raiseToast(answer.message || fallback, answer.success ? 'success' : 'error');
    } finally {
      exporting.current = false;
    }
  };

  const actions = [
    { key: 'print', title: t('common', 'print'), icon: Printer, run: () => setPreviewOpen(true) },
    ...(ShareDialog
      ? [
          { key: 'whatsapp', title: 'WhatsApp', icon: MessageCircle, run: () => setShare('whatsapp') },
          { key: 'email', title: 'Email', icon: Mail, run: () => setShare('email') },
        ]
      : []),
    ...(bridgeOffersPdf() ? [{ key: 'pdf', title: t('common', 'download'), icon: Download, run: () => void exportPdf() }] : []),
  ];

  return (
    <div className="mx-auto max-w-3xl px-4 py-5 lg:px-8">
      <div className="mb-4 flex items-center justify-between gap-3">
        <div className="flex items-center gap-3">
          <button type="button" title={t('common', 'back')} aria-label={t('common', 'back')} className="rounded-xl border border-gray-200 bg-white p-2" onClick={back}>
            <ArrowLeft size={18} aria-hidden="true" />
          </button>
          <div>
            <h1 className="text-xl font-bold text-gray-900">{t('report', 'invoice')}</h1>
            <p className="text-xs text-gray-500">{`${t('report', 'orderId')}: ${sale.orderNumber || sale.id}`}</p>
          </div>
        </div>
        <div className="flex gap-2">
          {actions.map(({ key, title, icon: Icon, run }) => (
            <button
              key={key}
              type="button"
              title={title}
              aria-label={title}
              className={`inline-flex items-center gap-1.5 rounded-xl border border-gray-200 bg-white text-sm font-semibold text-gray-700 ${isMobile ? 'p-2' : 'px-3 py-2'}`}
              onClick={run}
            >
              <Icon size={16} aria-hidden="true" />
              {!isMobile && <span>{title}</span>}
            </button>
          ))}
        </div>
      </div>

      <article data-invoice-export-root="true" className="space-y-5 rounded-3xl border border-gray-100 bg-white p-5 text-gray-900 lg:p-7">
        <InvoiceFacts sale={sale} locale={locale} money={formatCurrency} />
        <OrderChips sale={sale} locale={locale} typeLabel={ORDER_TYPES.has(String(sale.orderType)) ? t('dining', DINING_KEYS[String(sale.orderType)]) : null} />
        <ul className="divide-y divide-gray-100" data-testid="invoice-lines">
          {invoiceLines(sale).map((line, index) => {
            const qty = invoiceQty(line);
            const unit = listUnit(line);
            return (
              <li key={`${line.skuId ?? line.productId ?? 'line'}-${index}`} className="flex justify-between gap-4 py-2.5 text-sm">
                <div className="min-w-0">
                  <p className="font-semibold">{lineName(line)}</p>
                  {line.variantLabel && <p className="text-xs text-gray-500">{line.variantLabel}</p>}
                  {line.note && <p className="text-xs italic text-gray-500">{`"${line.note}"`}</p>}
                  <p className="text-xs text-gray-500">{`${qty} × ${formatCurrency(unit)}`}</p>
                </div>
                <p className="shrink-0 font-semibold tabular-nums">{formatCurrency(qty * unit)}</p>
              </li>
            );
          })}
        </ul>
        <TotalsBlock rows={viewTotalsRows(sale, locale, formatCurrency, settings.paymentMethods)} />
        <DeliveryBlock sale={sale} locale={locale} money={formatCurrency} modeLabel={(mode) => getInvoiceDeliveryModeLabel(mode, locale)} />
      </article>

      {previewOpen && <PrintPreviewDialog sale={sale} settings={settings} locale={locale} onClose={() => setPreviewOpen(false)} />}
      {ShareDialog && <ShareDialog isOpen={share !== null} target={share} onClose={() => setShare(null)} transaction={sale} shopSettings={settings} locale={locale} />}
    </div>
  );
}

function InvoiceFacts({ sale, locale, money }: { sale: Transaction; locale: string; money: (n: number) => string }) {
  const { state } = usePOS();
  const t = (section: string, key: string) => translate(section, key, locale);
  const methods = state.shopSettings.paymentMethods;
  const parts = invoiceParts(sale);
  const split = String(sale.paymentMethod ?? '').toLowerCase() === 'split' && parts.length > 0;
  return (
    <div className="grid grid-cols-1 gap-4 sm:grid-cols-2" data-testid="invoice-facts">
      <Fact label={t('report', 'date')}>{formatDateTime(sale.timestamp)}</Fact>
      <Fact label={t('customer', 'customers')}>
        <p>{invoiceCustomerName(sale, state.customers, locale)}</p>
        {sale.customerPhone && <p className="text-xs text-gray-500">{sale.customerPhone}</p>}
        {sale.customerEmail && <p className="text-xs text-gray-500">{sale.customerEmail}</p>}
      </Fact>
      <Fact label={t('report', 'cashier')}>{sale.processedBy || '-'}</Fact>
      <Fact label={t('report', 'paymentMethod')}>
        {split ? (
          <div>
            <p>Split Payment</p>
            {parts.map((part, index) => (
              <p key={index} className="flex justify-between gap-3 text-xs text-gray-600">
                <span>{`${findMethod(methods, part.methodId)?.name ?? part.methodId}${part.reference ? ` (${part.reference})` : ''}`}</span>
                <span>{money(part.amount)}</span>
              </p>
            ))}
          </div>
        ) : (
          singleMethodName(methods, sale.paymentMethod, locale)
        )}
      </Fact>
    </div>
  );
}

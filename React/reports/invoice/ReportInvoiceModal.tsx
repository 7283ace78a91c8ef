// The report invoice dialog over the reports screen: the selected sale at tier prices, its
// adjustments apart from the subtotal, sharing, the receipt print and the PDF of this dialog.
import { ArrowLeft, FileDown, Mail, MessageCircle, Printer, X } from 'lucide-react';
import { useRef, useState } from 'react';
import { formatCurrency, formatDateTime } from '../../core/format';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import type { ShopSettings, Transaction } from '../../storage/types';
import { formatOrderNumber, getAdjustmentNet, getListPriceSubtotal, getOrderTypeLabel, getReportDeliveryModeLabel } from '../screen/statsLink';
import { DeliveryBlock, Fact, OrderChips } from './InvoiceParts';
import { TotalsBlock, type TotalsRow } from './InvoiceTotals';
import { useInvoiceHosts, type ShareTarget } from './invoiceHosts';
import { activeUnit, findMethod, invoiceCustomerName, invoiceLines, invoiceParts, invoiceQty, isAdjustmentLine, lineName, singleMethodName } from './invoiceModel';
import { bridgeOffersPdf, loadInvoicePdf, loadInvoicePrintService, reportSettingsCopy, writeSettingsCopy, type InvoicePrintService } from './invoicePrinting';

/** Names of the split parts: by id, then by the lower-cased id, else the id itself. */
function partName(settings: ShopSettings, methodId: string): string {
  return findMethod(settings.paymentMethods, methodId, true)?.name ?? methodId;
}

export function dialogTotalsRows(sale: Transaction, settings: ShopSettings, locale: string, money: (n: number) => string): TotalsRow[] {
  const t = (section: string, key: string) => translate(section, key, locale);
  const rows: TotalsRow[] = [{ key: 'subtotal', label: t('report', 'subtotal'), value: money(getListPriceSubtotal(sale)) }];
  const adjustment = getAdjustmentNet(sale);
  if (adjustment !== 0) rows.push({ key: 'adjustment', label: t('cart', 'adjustment'), value: `${adjustment > 0 ? '+' : '-'}${money(Math.abs(adjustment))}` });
  if (Number(sale.discount) > 0) rows.push({ key: 'discount', label: t('report', 'discount'), value: `-${money(sale.discount)}` });
  if (Number(sale.tax) > 0) rows.push({ key: 'tax', label: t('report', 'tax'), value: money(sale.tax) });
  if (Number(sale.serviceCharge) > 0) rows.push({ key: 'service', label: t('report', 'serviceCharge'), value: money(sale.serviceCharge) });
  if (Number(sale.pointsRedeemed) > 0) rows.push({ key: 'points', label: t('loyalty', 'pointRedeemed'), value: `-${money(Number(sale.pointsDiscount) || 0)}` });
  if (Number(sale.pointsEarned) > 0) rows.push({ key: 'earned', label: t('loyalty', 'earnPoints'), value: `+${sale.pointsEarned} PTS` });
  rows.push({ key: 'total', label: t('cart', 'total'), value: money(sale.total), strong: true, ruled: true });
  rows.push({ key: 'paid', label: t('payment', 'paid'), value: money(Number(sale.tenderedAmount) || 0) });
  invoiceParts(sale).forEach((part, index) => rows.push({ key: `part-${index}`, label: partName(settings, part.methodId), value: money(part.amount) }));
  rows.push({ key: 'change', label: t('payment', 'change'), value: money(Number(sale.change) || 0) });
  return rows;
}

export interface ReportInvoiceModalProps {
  sale: Transaction;
  /** The reports screen's printing flag, shared with the daily summary. */
  printing: boolean;
  setPrinting: (printing: boolean) => void;
  /** The back arrow: clears the sale and reopens what the dialog was opened from. */
  onBack: () => void;
  /** The close button: clears the sale and reopens nothing. */
  onClose: () => void;
  loadService?: () => Promise<InvoicePrintService>;
}

export function ReportInvoiceModal({ sale, printing, setPrinting, onBack, onClose, loadService = loadInvoicePrintService }: ReportInvoiceModalProps) {
  const { state, locale } = usePOS();
  const { ShareDialog } = useInvoiceHosts();
  const [share, setShare] = useState<ShareTarget | null>(null);
  const settings = state.shopSettings;
  const money = (amount: number) => formatCurrency(amount, { currency: settings.currency || 'IDR', locale });
  const t = (section: string, key: string) => translate(section, key, locale);
  const parts = invoiceParts(sale);
  // Two presses before the flag has re-rendered still start one print.
  const running = useRef(false);

  const print = async () => {
    if (printing || running.current) return;
    running.current = true;
    setPrinting(true);
    try {
      writeSettingsCopy(reportSettingsCopy(settings));
      await (await loadService()).printInvoice(sale);
    } catch (error) {
      console.error('[PRINT] Failed:', error);
    } finally {
      running.current = false;
      setPrinting(false);
    }
  };
  const exportPdf = () => {
    writeSettingsCopy(reportSettingsCopy(settings));
    void loadInvoicePdf().then((pdf) => pdf.exportInvoicePDF(sale));
  };
  const leave = (then: () => void) => () => {
    setShare(null);
    then();
  };
  const button = 'inline-flex items-center gap-1 rounded-xl border border-gray-200 bg-white px-2.5 py-2 text-xs font-semibold text-gray-700 disabled:opacity-50';

  return (
    <div className="fixed inset-0 z-[190] flex items-center justify-center bg-black/50 p-3">
      <div role="dialog" aria-modal="true" aria-label={t('report', 'invoice')} className="flex max-h-[92vh] w-full max-w-2xl flex-col overflow-hidden rounded-[1.5rem] bg-white">
        <div className="flex flex-wrap items-center justify-between gap-2 border-b border-gray-100 px-4 py-3">
          <div className="flex items-center gap-2">
            <button type="button" title={t('common', 'back')} aria-label={t('common', 'back')} className="rounded-lg p-1.5 hover:bg-gray-100" onClick={leave(onBack)}>
              <ArrowLeft size={18} aria-hidden="true" />
            </button>
            <div>
              <h2 className="text-base font-bold text-gray-900">{t('report', 'invoice')}</h2>
              <p className="text-xs text-gray-500">{formatOrderNumber(sale.orderNumber, sale.id)}</p>
            </div>
          </div>
          <div className="flex flex-wrap gap-1.5">
            {ShareDialog && (
              <>
                <button type="button" className={button} onClick={() => setShare('whatsapp')}>
                  <MessageCircle size={14} aria-hidden="true" /> WhatsApp
                </button>
                <button type="button" className={button} onClick={() => setShare('email')}>
                  <Mail size={14} aria-hidden="true" /> Email
                </button>
              </>
            )}
            <button type="button" className={button} disabled={printing} onClick={() => void print()}>
              <Printer size={14} aria-hidden="true" /> {t('common', 'print')}
            </button>
            {bridgeOffersPdf() && (
              <button type="button" className={button} onClick={exportPdf}>
                <FileDown size={14} aria-hidden="true" /> PDF
              </button>
            )}
            <button type="button" title={t('common', 'close')} aria-label={t('common', 'close')} className="rounded-lg p-1.5 hover:bg-gray-100" onClick={leave(onClose)}>
              <X size={18} aria-hidden="true" />
            </button>
          </div>
        </div>
        <div className="overflow-y-auto">
          <article data-invoice-export-root="true" className="space-y-4 bg-white p-5 text-gray-900">
            <div className="grid grid-cols-1 gap-4 sm:grid-cols-2" data-testid="invoice-facts">
              <Fact label={t('report', 'date')}>{formatDateTime(sale.timestamp)}</Fact>
              <Fact label={t('customer', 'customer')}>
                <p>{invoiceCustomerName(sale, state.customers, locale)}</p>
                {sale.customerPhone && <p className="text-xs text-gray-500">{sale.customerPhone}</p>}
                {sale.customerEmail && <p className="text-xs text-gray-500">{sale.customerEmail}</p>}
              </Fact>
              <Fact label={t('report', 'cashier')}>{sale.processedBy || '-'}</Fact>
              <Fact label={t('report', 'paymentMethod')}>
                {parts.length > 0 ? (
                  <div>
                    <p>Split Payment</p>
                    {parts.map((part, index) => (
                      <p key={index} className="flex justify-between gap-3 text-xs text-gray-600">
                        <span>{`${partName(settings, part.methodId)}${part.reference ? ` (${part.reference})` : ''}`}</span>
                        <span>{money(part.amount)}</span>
                      </p>
                    ))}
                  </div>
                ) : (
                  singleMethodName(settings.paymentMethods, sale.paymentMethod, locale)
                )}
              </Fact>
            </div>
            <OrderChips sale={sale} locale={locale} typeLabel={sale.orderType ? getOrderTypeLabel(sale.orderType, locale) : null} />
            <DeliveryBlock sale={sale} locale={locale} money={money} modeLabel={(mode) => getReportDeliveryModeLabel(mode, locale)} />
            <ul className="divide-y divide-gray-100" data-testid="invoice-lines">
              {invoiceLines(sale).map((line, index) => {
                const qty = invoiceQty(line);
                const unit = activeUnit(line);
                const discount = Number(line.discount) || 0;
                return (
                  <li key={`${line.skuId ?? 'line'}-${index}`} className="flex justify-between gap-4 py-2.5 text-sm">
                    <div className="min-w-0">
                      <p className="font-semibold">
                        {lineName(line)}
                        {isAdjustmentLine(line) && <span className="ml-2 rounded-full bg-amber-50 px-2 py-0.5 text-[10px] font-semibold text-amber-700">{t('cart', 'adjustment')}</span>}
                      </p>
                      {line.variantLabel && <p className="text-xs text-gray-500">{line.variantLabel}</p>}
                      {line.note && <p className="text-xs italic text-gray-500">{`"${line.note}"`}</p>}
                      <p className="text-xs text-gray-500">{`${qty} × ${money(unit)}`}</p>
                      {discount > 0 && <p className="text-xs text-red-600">{`-${line.discountType === 'percentage' ? `${discount}%` : money(discount)}`}</p>}
                    </div>
                    <p className="shrink-0 font-semibold tabular-nums">{money(qty * unit)}</p>
                  </li>
                );
              })}
            </ul>
            <TotalsBlock rows={dialogTotalsRows(sale, settings, locale, money)} />
          </article>
        </div>
      </div>
      {ShareDialog && <ShareDialog isOpen={share !== null} target={share} onClose={() => setShare(null)} transaction={sale} shopSettings={settings} locale={locale} />}
    </div>
  );
}

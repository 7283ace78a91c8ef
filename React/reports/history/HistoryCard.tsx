// One sale in the history: its summary, the buttons beside it and, expanded, its lines and totals.
import { ChevronDown, ChevronUp, MapPin, StickyNote, XCircle } from 'lucide-react';
import { CourierChooser, type CourierDispatch } from '../../core/couriers/CourierChooser';
import { formatDateTime } from '../../core/format';
import { renderPaymentMethodIcon } from '../../core/paymentMethods';
import { getRegularItems, isAdjustmentItem, type LooseLine } from '../../core/sale/pricing/lineItems';
import { translate } from '../../i18n/translate';
import type { Customer, Transaction } from '../../storage/types';
import type { ReportSource } from '../stats/saleFacts';
import { isAdjusted, netAdjustment } from './historyFilters';
import { historyText } from './historyTexts';

export interface HistoryCardProps {
  sale: Transaction;
  source: ReportSource | null;
  customer: Customer | undefined;
  locale: string;
  money: (amount: number) => string;
  expanded: boolean;
  canVoid: boolean;
  onToggle: () => void;
  onOpenInvoice: () => void;
  onNote: () => void;
  onVoid: () => void;
  onDispatch: (dispatch: CourierDispatch) => void;
  patchSale: (sale: Transaction, patch: Partial<Transaction>) => Promise<void>;
  openMap: (lat: number, lng: number) => void;
}

const ORDER_BADGES: Record<string, string> = { dine_in: 'DINE-IN', take_away: 'TAKE AWAY', delivery: 'DELIVERY' };
const BADGE = 'rounded-md px-1.5 py-0.5 text-[10px] font-bold';
const ICON_BUTTON = 'rounded-lg p-2 text-gray-500 hover:bg-gray-100';

const signed = (amount: number, money: (n: number) => string): string => `${amount >= 0 ? '+' : '-'}${money(Math.abs(amount))}`;
const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

function subtotalOf(sale: Transaction): number {
  return getRegularItems(sale.items as LooseLine[]).reduce((sum, line) => {
    const qty = line.quantity ?? line.qty ?? 1;
    const price = line.activePrice ?? line.price ?? 0;
    return sum + Number(qty) * Number(price);
  }, 0);
}

function Expanded({ sale, customer, locale, money, onOpenInvoice, onToggle }: Pick<HistoryCardProps, 'sale' | 'customer' | 'locale' | 'money' | 'onOpenInvoice' | 'onToggle'>) {
  const t = (section: string, key: string) => translate(section, key, locale);
  const net = netAdjustment(sale);
  const showCustomer = Boolean(sale.customerId || sale.customerName);
  const phone = sale.customerPhone || customer?.phone;
  const row = (label: string, value: string, testId?: string) => (
    <div className="flex justify-between" data-testid={testId}>
      <span>{label}</span>
      <span>{value}</span>
    </div>
  );
  return (
    <div className="mt-3 space-y-3 border-t border-gray-100 pt-3 text-sm" data-testid="history-details">
      {showCustomer && (
        <div className="rounded-xl bg-gray-50 p-3">
          <p className="text-xs text-gray-500">{historyText('customer', locale)}</p>
          <p className="font-medium">{sale.customerName || customer?.name || t('history', 'guest')}</p>
          {phone && <p className="text-xs text-gray-500">{phone}</p>}
        </div>
      )}
      <div>
        <p className="mb-1 text-xs font-semibold text-gray-500">{t('product', 'products')}</p>
        <ul className="space-y-1">
          {(sale.items ?? []).map((line, index) => {
            const adjustment = isAdjustmentItem(line);
            const qty = line.quantity ?? 1;
            return (
              <li key={`${line.skuId}-${index}`} className="flex justify-between gap-2" data-testid="history-line">
                <span>
                  {line.productName || (line as LooseLine & { name?: string }).name}
                  {line.variantLabel && <span className="text-gray-500">{` ${line.variantLabel}`}</span>}
                  {adjustment && <span className="ml-1 rounded bg-amber-100 px-1 text-[10px] text-amber-700">Adjustment</span>}
                  {line.note && <span className="block text-xs italic text-gray-500">{`"${line.note}"`}</span>}
                  {!adjustment && <span className="ml-1 text-gray-500">{`${qty}×`}</span>}
                </span>
                <span>{money(Number(line.price) * Number(qty))}</span>
              </li>
            );
          })}
        </ul>
      </div>
      <div className="space-y-1 border-t border-dashed border-gray-200 pt-2">
        {row(t('cart', 'subtotal'), money(subtotalOf(sale)))}
        {net !== 0 && row('Adjustment', signed(net, money))}
        {row(t('cart', 'tax'), money(sale.tax ?? 0))}
        {(sale.serviceCharge ?? 0) > 0 && row(t('cart', 'serviceCharge'), money(sale.serviceCharge))}
        {(sale.discount ?? 0) > 0 && row(t('cart', 'memberDiscount'), `-${money(sale.discount)}`)}
        {(sale.pointsRedeemed ?? 0) > 0 && row(t('loyalty', 'pointRedeemed'), `-${money(sale.pointsDiscount ?? 0)}`)}
        <div className="flex justify-between font-semibold">
          <span>{t('cart', 'total')}</span>
          <span>{money(sale.total)}</span>
        </div>
      </div>
      <div className="flex justify-end gap-2">
        <button type="button" className="rounded-xl border border-gray-200 px-3 py-1.5 text-xs font-semibold" onClick={onOpenInvoice}>
          {t('report', 'invoice')}
        </button>
        <button type="button" className="rounded-xl border border-gray-200 px-3 py-1.5 text-xs font-semibold" onClick={onToggle}>
          {historyText('fold', locale)}
        </button>
      </div>
    </div>
  );
}

export function HistoryCard(props: HistoryCardProps) {
  const { sale, source, locale, money, expanded, canVoid, onToggle, onOpenInvoice, onNote, onVoid, onDispatch, patchSale, openMap } = props;
  const t = (section: string, key: string) => translate(section, key, locale);
  const voided = sale.isVoided === true;
  const online = sale.source === 'online' || Boolean(sale.onlineOrderRef);
  const net = netAdjustment(sale);
  const lines = getRegularItems(sale.items as LooseLine[]).length;
  const hasQueue = sale.queueNumber !== undefined && sale.queueNumber !== null;
  const lat = sale.onlineCustomerLat;
  const lng = sale.onlineCustomerLng;
  return (
    <article className={`rounded-2xl border bg-white p-4 ${voided ? 'border-red-100 opacity-80' : 'border-gray-100'}`} data-testid="history-card">
      <div className="flex items-start justify-between gap-3">
        <div className="min-w-0 space-y-1">
          <div className="flex flex-wrap items-center gap-1.5">
            <button type="button" className="font-semibold text-purple-700 hover:underline" onClick={onOpenInvoice}>
              {sale.orderNumber || sale.id}
            </button>
            {sale.source === 'online' && <span className={`${BADGE} bg-sky-100 text-sky-700`}>ONLINE</span>}
            {ORDER_BADGES[sale.orderType ?? ''] && <span className={`${BADGE} bg-emerald-100 text-emerald-700`}>{ORDER_BADGES[sale.orderType ?? '']}</span>}
            {voided && <span className={`${BADGE} bg-red-100 text-red-700`}>VOID</span>}
          </div>
          <p className="flex items-center gap-1 text-xs text-gray-500">
            {`${formatDateTime(sale.timestamp)} •`} {renderPaymentMethodIcon(sale.paymentMethod, 14)} {sale.paymentMethod}
          </p>
          {source && <p className="text-xs text-gray-600">{`${source.icon || '🏷️'} ${source.name}`}</p>}
          {isAdjusted(sale) && <p className="text-xs text-amber-700">{`Adjustment ${signed(net, money)}`}</p>}
          {sale.processedBy && <p className="text-xs text-gray-500">{sale.processedBy}</p>}
          {(hasQueue || sale.tableNumber) && (
            <p className="text-xs text-gray-600">
              {hasQueue && `${t('dining', 'queueNumber')} #${String(sale.queueNumber).padStart(3, '0')}`}
              {hasQueue && sale.tableNumber && ' • '}
              {sale.tableNumber && `${t('dining', 'tableNumber')}: ${sale.tableNumber}`}
            </p>
          )}
          {sale.note && <p className="text-xs italic text-gray-600">{sale.note}</p>}
          {voided && sale.voidReason && <p className="text-xs text-red-600">{sale.voidReason}</p>}
        </div>
        <div className="flex shrink-0 flex-col items-end gap-2">
          <span className="font-semibold">{money(sale.total)}</span>
          <span className="text-xs text-gray-500">{`${lines}${lines > 1 ? ' items' : ' item'}`}</span>
          <div className="flex items-center gap-1">
            {online && <CourierChooser tx={sale} locale={locale} compact onDispatch={onDispatch} patchTransaction={(target, patch) => patchSale(target as Transaction, patch)} />}
            {online && isNumber(lat) && isNumber(lng) && (
              <button type="button" className={ICON_BUTTON} title={historyText('map', locale)} aria-label={historyText('map', locale)} onClick={() => openMap(lat, lng)}>
                <MapPin size={16} aria-hidden="true" />
              </button>
            )}
            {!voided && (
              <button type="button" className={ICON_BUTTON} title={t('history', 'addNote')} aria-label={t('history', 'addNote')} onClick={onNote}>
                <StickyNote size={16} aria-hidden="true" />
              </button>
            )}
            {!voided && canVoid && (
              <button type="button" className={`${ICON_BUTTON} text-red-500`} title={t('history', 'voidTransaction')} aria-label={t('history', 'voidTransaction')} onClick={onVoid}>
                <XCircle size={16} aria-hidden="true" />
              </button>
            )}
            <button type="button" className={ICON_BUTTON} title={historyText('details', locale)} aria-label={historyText('details', locale)} aria-expanded={expanded} onClick={onToggle}>
              {expanded ? <ChevronUp size={16} aria-hidden="true" /> : <ChevronDown size={16} aria-hidden="true" />}
            </button>
          </div>
        </div>
      </div>
      {expanded && <Expanded {...props} />}
    </article>
  );
}

// The online-order queue: the orders of the shop's online catalogue by status, a refresh that
// asks for a poll, and the detail dialog that opens an order into the cart or cancels it.
import { CheckCircle2, Clock, Globe, Mail, Phone, RefreshCw, ShoppingCart, XCircle } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { REFRESH_ONLINE_COUNT_EVENT } from '../../core/appShell/windowHooks';
import { PAGE_CONTAINER_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { PageHeader } from '../../core/chrome/PageHeader';
import { countPendingOnlineOrders } from '../../core/appShell/onlineBadge';
import { usePOS } from '../../core/provider/usePOS';
import { useToast } from '../../core/toast/useToast';
import { translate } from '../../i18n/translate';
import type { OnlineOrder } from '../../storage/types';
import { openOnlineOrderInCart, setOnlineOrderStatus } from './onlineOrderActions';
import {
  matchOnlineOrderCustomer,
  orderCustomerName,
  orderIdentifierType,
  orderIdentifierValue,
  readOrderItems,
  shownOrderStatus,
  soldOrderRefs,
} from './onlineOrderFields';
import { OnlineOrderDetailModal } from './OnlineOrderDetailModal';
import { formatOrderTime } from './orderTime';
import { useOnlineOrderHost } from './useOnlineOrderHost';

export const REFRESH_SPINNER_MS = 800;

type Tab = 'all' | 'pending' | 'opened' | 'processed' | 'cancelled';
const TABS: Array<{ id: Tab; key: string }> = [
  { id: 'all', key: 'allOrders' },
  { id: 'pending', key: 'pendingOrders' },
  { id: 'opened', key: 'opened' },
  { id: 'processed', key: 'processedOrders' },
  { id: 'cancelled', key: 'cancelledOrders' },
];

const STATUS_STYLE: Record<string, { className: string; Icon: typeof Clock }> = {
  pending: { className: 'bg-amber-50 text-amber-700', Icon: Clock },
  opened: { className: 'bg-blue-50 text-blue-700', Icon: ShoppingCart },
  processed: { className: 'bg-green-50 text-green-700', Icon: CheckCircle2 },
  cancelled: { className: 'bg-gray-100 text-gray-600', Icon: XCircle },
};

const firstWord = (text: string): string => text.trim().split(/\s+/)[0] ?? '';

export function OnlineOrdersView() {
  const { state, locale } = usePOS();
  const { showToast } = useToast();
  const host = useOnlineOrderHost();
  const t = useCallback((key: string) => translate('onlineOrders', key, locale), [locale]);
  const settings = state.shopSettings;
  const connected = !!settings.subscriberId;
  const [tab, setTab] = useState<Tab>('pending');
  const [syncing, setSyncing] = useState(false);
  const [refreshedAt, setRefreshedAt] = useState<Date | null>(null);
  const [detail, setDetail] = useState<OnlineOrder | null>(null);
  const [confirming, setConfirming] = useState<OnlineOrder | null>(null);
  const spinner = useRef<ReturnType<typeof setTimeout> | null>(null);

  const sold = useMemo(() => soldOrderRefs(state.transactions), [state.transactions]);
  const pendingCount = useMemo(() => countPendingOnlineOrders(state.onlineOrders, state.transactions), [state.onlineOrders, state.transactions]);
  const orders = useMemo(() => {
    const seen = new Set<string>();
    const unique = state.onlineOrders.filter((order) => {
      const ref = String(order.order_ref ?? '');
      if (!ref || seen.has(ref)) return false;
      seen.add(ref);
      return true;
    });
    return unique.filter((order) => tab === 'all' || shownOrderStatus(order, sold) === tab);
  }, [state.onlineOrders, sold, tab]);

  const refresh = useCallback(
    (forced: boolean) => {
      if (!connected) return;
      window.dispatchEvent(new CustomEvent(REFRESH_ONLINE_COUNT_EVENT));
      if (forced) {
        setRefreshedAt(new Date());
        return;
      }
      setSyncing(true);
      if (spinner.current) clearTimeout(spinner.current);
      spinner.current = setTimeout(() => {
        setSyncing(false);
        setRefreshedAt(new Date());
      }, REFRESH_SPINNER_MS);
    },
    [connected],
  );

  const heldAtOpening = useRef(state.onlineOrders.length > 0);
  useEffect(() => {
    refresh(heldAtOpening.current);
    return () => {
      if (spinner.current) clearTimeout(spinner.current);
    };
  }, [refresh]);

  const openInCart = (order: OnlineOrder) => {
    setDetail(null);
    void openOnlineOrderInCart(order, { host, locale, showToast });
  };
  const cancelOrder = async (order: OnlineOrder) => {
    setConfirming(null);
    await setOnlineOrderStatus(host, order, 'cancelled');
    showToast(t('cancelSuccess'), 'success');
  };

  const title = (
    <span className="inline-flex items-center gap-2">
      {t('title')}
      {pendingCount > 0 && <span className="rounded-full bg-red-500 px-2 text-xs font-bold text-white">{pendingCount}</span>}
    </span>
  );
  const subtitle = `${t('titleDesc')}${refreshedAt ? ` · ${t('lastSync')} ${refreshedAt.toLocaleTimeString(locale === 'en' ? 'en-US' : 'id-ID', { hour: '2-digit', minute: '2-digit' })}` : ''}`;

  return (
    <div className={PAGE_CONTAINER_CLASS}>
      <PageHeader
        icon={<Globe size={20} aria-hidden="true" />}
        title={title}
        subtitle={subtitle}
        actions={
          <button type="button" className={SECONDARY_BUTTON_CLASS} disabled={syncing} onClick={() => refresh(false)}>
            <RefreshCw size={16} aria-hidden="true" className={syncing ? 'animate-spin' : ''} />
            {syncing ? t('syncing') : t('refresh')}
          </button>
        }
      />
      <div role="tablist" className="mt-4 flex flex-wrap gap-2">
        {TABS.map((entry) => (
          <button
            key={entry.id}
            type="button"
            role="tab"
            aria-selected={tab === entry.id}
            className={`rounded-full px-3 py-1.5 text-sm ${tab === entry.id ? 'bg-purple-600 text-white' : 'bg-gray-100 text-gray-700'}`}
            onClick={() => setTab(entry.id)}
          >
            {t(entry.key)}
            {entry.id === 'pending' && pendingCount > 0 ? ` (${pendingCount})` : ''}
          </button>
        ))}
      </div>
      <div className="mt-4">
        {!connected ? (
          <EmptyBox title={translate('settings', 'cloudNotConnected', locale)} text={translate('settings', 'cloudNotConnectedDesc', locale)} />
        ) : orders.length === 0 ? (
          <EmptyBox title={t('noOrders')} text={t('noOrdersDesc')} />
        ) : (
          <ul className="space-y-2">
            {orders.map((order) => {
              const status = shownOrderStatus(order, sold);
              const style = STATUS_STYLE[status] ?? STATUS_STYLE.pending;
              const matched = matchOnlineOrderCustomer(order, state.customers);
              const name = matched ? firstWord(matched.name) : firstWord(orderCustomerName(order)) || 'Guest';
              return (
                <li key={String(order.order_ref)}>
                  <button
                    type="button"
                    data-testid="online-order-row"
                    className="flex w-full flex-wrap items-center gap-3 rounded-xl border border-gray-100 bg-white p-3 text-left text-sm hover:bg-gray-50"
                    onClick={() => setDetail(order)}
                  >
                    <span className="font-semibold">#{order.order_ref}</span>
                    <span className={`inline-flex items-center gap-1 rounded-full px-2 py-0.5 text-xs ${style.className}`}>
                      <style.Icon size={12} aria-hidden="true" />
                      {t(status) || status}
                    </span>
                    <span className="inline-flex items-center gap-1 text-gray-600">
                      {orderIdentifierType(order) === 'email' ? <Mail size={14} aria-hidden="true" /> : <Phone size={14} aria-hidden="true" />}
                      {orderIdentifierValue(order)}
                    </span>
                    <span className="text-gray-500">{formatOrderTime(order, locale)}</span>
                    <span className="text-gray-500">{`${readOrderItems(order).length} ${t('items')}`}</span>
                    <span className="ml-auto font-medium" title={matched?.name}>
                      {name}
                    </span>
                  </button>
                </li>
              );
            })}
          </ul>
        )}
      </div>
      {detail && (
        <OnlineOrderDetailModal
          order={detail}
          status={shownOrderStatus(detail, sold)}
          locale={locale}
          currencySymbol={settings.currencySymbol}
          onClose={() => setDetail(null)}
          onOpenToCart={openInCart}
          onCancelOrder={(order) => {
            setDetail(null);
            setConfirming(order);
          }}
        />
      )}
      <ConfirmDialog
        show={!!confirming}
        title={t('title')}
        message={t('cancelOrderConfirm')}
        confirmText={translate('common', 'ok', locale)}
        cancelText={translate('common', 'cancel', locale)}
        onConfirm={() => confirming && void cancelOrder(confirming)}
        onCancel={() => setConfirming(null)}
      />
    </div>
  );
}

function EmptyBox({ title, text }: { title: string; text: string }) {
  return (
    <div className="rounded-2xl border border-dashed border-gray-200 p-10 text-center">
      <p className="font-semibold text-gray-800">{title}</p>
      <p className="mt-1 text-sm text-gray-500">{text}</p>
    </div>
  );
}

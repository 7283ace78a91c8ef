// The order row of the cart panel: order type, customer, order source, table, queue number
// and the delivery details.
import { ChevronDown, Table2, UserPlus, Users, X } from 'lucide-react';
import { useState } from 'react';
import type { AppShellActions } from '../../core/appShell/shellActions';
import { getInitials } from '../../core/format';
import { usePOS } from '../../core/provider/usePOS';
import type { OnlineOrderContext } from '../../core/state/stateTypes';
import type { OrderType } from '../../storage/types';
import { getEffectiveOrderType } from '../../core/sale/cart/orderType';
import {
  activeOrderSources,
  defaultDeliveryMode,
  deliveryAvailable,
  optionsGridColumns,
  orderTypeOptions,
  previewQueueNumber,
} from './cartPanelModel';
import { cartText } from './cartTexts';

const TYPE_TEXT: Record<OrderType, 'takeAway' | 'dineIn' | 'delivery'> = { take_away: 'takeAway', dine_in: 'dineIn', delivery: 'delivery' };
const GRID_COLUMNS = ['grid-cols-1', 'grid-cols-1', 'grid-cols-2', 'grid-cols-3'];

export interface OrderRowProps {
  shell: AppShellActions;
  onOpenTableBoard: () => void;
}

export function OrderRow({ shell, onOpenTableBoard }: OrderRowProps) {
  const pos = usePOS();
  const { state, locale, dispatch, setOrderType, setOrderSource, setSelectedCustomer } = pos;
  const settings = state.shopSettings;
  const t = (key: Parameters<typeof cartText>[0]) => cartText(key, locale);
  const [menuOpen, setMenuOpen] = useState(false);
  const [detailsOpen, setDetailsOpen] = useState(false);

  const effective = getEffectiveOrderType(state);
  const options = orderTypeOptions(settings, state.cartSource);
  const hasTypeMenu = settings.diningEnabled === true || deliveryAvailable(settings, state.cartSource);
  const sources = activeOrderSources(settings);
  const queue = previewQueueNumber(settings);
  const title = effective ? t(TYPE_TEXT[effective]) : t('activeOrder');
  const customer = state.selectedCustomer;
  const loyaltyOn = settings.loyaltyEnabled === true;

  const updateContext = (patch: Partial<OnlineOrderContext>) => {
    const current = state.onlineOrderContext ?? {};
    dispatch({
      type: 'SET_ONLINE_ORDER_CONTEXT',
      payload: { ...current, deliveryMode: current.deliveryMode || defaultDeliveryMode(settings), ...patch },
    });
  };

  const selectOrderType = (type: OrderType) => {
    setMenuOpen(false);
    if (type === 'delivery') {
      if (effective !== 'delivery') {
        setOrderType('delivery');
        setDetailsOpen(true);
        if (state.cartSource === 'local') {
          const current = state.onlineOrderContext ?? {};
          updateContext({
            deliveryMode: current.deliveryMode || defaultDeliveryMode(settings),
            customerAddress: current.customerAddress || customer?.address || '',
          });
        }
      } else {
        setDetailsOpen((was) => !was);
      }
      return;
    }
    setOrderType(type);
    setDetailsOpen(false);
  };

  const tableName = state.tableNumber?.trim() || '';
  const columns = optionsGridColumns(sources.length > 0, effective, queue !== null);
  const context = state.onlineOrderContext ?? {};

  return (
    <div className="flex flex-col gap-2 border-b border-gray-100 px-3 pb-3">
      {hasTypeMenu ? (
        <div className="relative">
          <button
            type="button"
            onClick={() => setMenuOpen((was) => !was)}
            aria-expanded={menuOpen}
            data-testid="order-type-button"
            className="flex w-full items-center justify-between rounded-xl bg-gray-50 px-3 py-2 text-sm font-semibold"
          >
            <span>
              {title}
              {state.cart.length > 0 && <span className="ml-2 rounded-full bg-purple-100 px-2 text-xs text-purple-700">{state.cart.length}</span>}
            </span>
            <ChevronDown size={16} aria-hidden="true" />
          </button>
          {menuOpen && (
            <ul role="menu" className="absolute inset-x-0 top-full z-20 mt-1 overflow-hidden rounded-xl border border-gray-100 bg-white shadow-lg">
              {options.map((type) => (
                <li key={type}>
                  <button
                    type="button"
                    role="menuitemradio"
                    aria-checked={type === effective}
                    onClick={() => selectOrderType(type)}
                    className={`w-full px-3 py-2 text-left text-sm ${type === effective ? 'bg-purple-50 font-semibold text-purple-700' : ''}`}
                  >
                    {t(TYPE_TEXT[type])}
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
      ) : (
        <p className="text-sm font-semibold">
          {t('activeOrder')}
          {state.cart.length > 0 && <span className="ml-2 rounded-full bg-purple-100 px-2 text-xs text-purple-700">{state.cart.length}</span>}
        </p>
      )}

      {customer ? (
        <div className="flex items-center gap-2 rounded-xl bg-purple-50 px-2 py-1.5 text-sm" data-testid="cart-customer">
          <span className="flex h-7 w-7 items-center justify-center rounded-full bg-purple-600 text-xs font-bold text-white">{getInitials(customer.name)}</span>
          <span className="min-w-0 flex-1 truncate font-medium">{customer.name}</span>
          {customer.isMember && <span className="rounded bg-purple-600 px-1.5 text-[10px] font-bold text-white">{t('member')}</span>}
          {loyaltyOn && customer.isMember && <span className="text-xs text-purple-700">{customer.points ?? 0} PTS</span>}
          <button type="button" aria-label={t('remove')} onClick={() => setSelectedCustomer(null)} className="rounded p-1 text-gray-500">
            <X size={14} aria-hidden="true" />
          </button>
        </div>
      ) : (
        <div className="grid grid-cols-2 gap-2 text-sm">
          <button type="button" onClick={() => shell.navigateTo('customers')} className="flex items-center justify-center gap-1 rounded-xl border border-gray-200 py-2">
            <Users size={14} aria-hidden="true" />
            {t('select')}
          </button>
          <button type="button" onClick={() => shell.openCustomerForm()} className="flex items-center justify-center gap-1 rounded-xl border border-gray-200 py-2">
            <UserPlus size={14} aria-hidden="true" />
            {t('new')}
          </button>
        </div>
      )}

      {hasTypeMenu && (
        <div className={`grid gap-2 ${GRID_COLUMNS[columns]}`}>
          {sources.length > 0 && (
            <select
              aria-label={t('orderSource')}
              value={state.orderSourceId}
              onChange={(event) => setOrderSource(event.target.value)}
              className="min-w-0 rounded-xl border border-gray-200 px-2 py-2 text-sm"
            >
              {sources.map((source) => (
                <option key={source.id} value={source.id}>
                  {source.name}
                </option>
              ))}
            </select>
          )}
          {effective === 'dine_in' && (
            <button type="button" onClick={onOpenTableBoard} data-testid="table-button" className="flex items-center justify-center gap-1 rounded-xl border border-gray-200 px-2 py-2 text-sm">
              <Table2 size={14} aria-hidden="true" />
              <span className="truncate">{tableName || t('table')}</span>
            </button>
          )}
          {queue !== null && effective !== 'delivery' && (
            <span className="flex items-center justify-center rounded-xl bg-gray-50 px-2 py-2 text-sm font-semibold" data-testid="queue-preview">
              {t('queue')} #{String(queue).padStart(3, '0')}
            </span>
          )}
        </div>
      )}

      {state.cartSource === 'local' && effective === 'delivery' && detailsOpen && (
        <div className="flex flex-col gap-2 rounded-xl bg-gray-50 p-2 text-sm" data-testid="delivery-details">
          <label className="flex flex-col gap-1">
            {t('deliveryAddress')}
            <textarea rows={2} value={context.customerAddress ?? ''} onChange={(event) => updateContext({ customerAddress: event.target.value })} className="rounded-lg border border-gray-200 px-2 py-1" />
          </label>
          <label className="flex flex-col gap-1">
            {t('deliveryFee')}
            <input
              type="number"
              step={1000}
              min={0}
              value={context.deliveryFee ?? ''}
              onChange={(event) => {
                const text = event.target.value;
                const number = Number(text);
                updateContext({ deliveryFee: text === '' ? null : Math.max(0, Number.isFinite(number) ? number : 0) });
              }}
              className="rounded-lg border border-gray-200 px-2 py-1"
            />
          </label>
          <label className="flex flex-col gap-1">
            {t('deliveryNote')}
            <input value={context.customerNote ?? ''} onChange={(event) => updateContext({ customerNote: event.target.value })} className="rounded-lg border border-gray-200 px-2 py-1" />
          </label>
        </div>
      )}
    </div>
  );
}

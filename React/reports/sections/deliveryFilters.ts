// The delivery panel's filters: search (reference or customer name), courier method, courier.
import { translate } from '../../i18n/translate';
import type { Transaction } from '../../storage/types';
import { normalizeReportDeliveryMode } from '../screen/statsLink';

export interface DeliveryFilters {
  search: string;
  method: 'all' | 'internal' | 'morvel_go';
  courier: string;
}

export const INITIAL_DELIVERY_FILTERS: DeliveryFilters = { search: '', method: 'all', courier: 'all' };

export const deliveryRef = (sale: Transaction): string => String(sale.onlineOrderRef || sale.orderNumber || sale.id);

export function filterDeliveries(sales: readonly Transaction[], filters: DeliveryFilters, locale: string): Transaction[] {
  const needle = filters.search.toLowerCase();
  const none = translate('common', 'none', locale);
  return sales.filter((sale) => {
    if (needle && !deliveryRef(sale).toLowerCase().includes(needle) && !String(sale.customerName ?? '').toLowerCase().includes(needle)) return false;
    if (filters.method !== 'all' && normalizeReportDeliveryMode(sale.onlineDeliveryMode) !== filters.method) return false;
    if (filters.courier !== 'all' && String(sale.deliveryDriverName || none).toLowerCase() !== filters.courier.toLowerCase()) return false;
    return true;
  });
}

// The time of an online order: `created_at_ms`, else `created_at`, else now.
import type { OnlineOrder } from '../../storage/types';

export function orderTime(order: OnlineOrder): Date {
  const ms = Number(order.created_at_ms);
  if (Number.isFinite(ms) && ms > 0) return new Date(ms);
  const parsed = order.created_at ? new Date(order.created_at) : null;
  return parsed && !Number.isNaN(parsed.getTime()) ? parsed : new Date();
}

export const formatOrderTime = (order: OnlineOrder, locale: string): string =>
  new Intl.DateTimeFormat(locale === 'en' ? 'en-US' : 'id-ID', { dateStyle: 'medium', timeStyle: 'short' }).format(orderTime(order));

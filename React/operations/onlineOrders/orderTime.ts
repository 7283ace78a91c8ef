// The time of an online order: `created_at_ms`, else `created_at`, else now.
import { remoteNumber, remoteText } from '../../core/remote/remoteFields';
import type { OnlineOrder } from '../../storage/types';

export function orderTime(order: OnlineOrder): Date {
  const ms = remoteNumber(order.created_at_ms);
  if (ms !== null && ms > 0 && !Number.isNaN(new Date(ms).getTime())) return new Date(ms);
  const text = remoteText(order.created_at);
  const parsed = text ? new Date(text) : null;
  return parsed && !Number.isNaN(parsed.getTime()) ? parsed : new Date();
}

export const formatOrderTime = (order: OnlineOrder, locale: string): string =>
  new Intl.DateTimeFormat(locale === 'en' ? 'en-US' : 'id-ID', { dateStyle: 'medium', timeStyle: 'short' }).format(orderTime(order));

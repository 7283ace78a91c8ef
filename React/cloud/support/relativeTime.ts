// Times of the support service, read and shown relative to now.
import { parseServiceDate } from '../../core/remote/serviceDates';

/** Epoch ms of a service time (the services' date forms), or null. */
export const readServiceTime = parseServiceDate;

export function formatRelativeTime(value: unknown, locale: string, now = Date.now()): string {
  const time = readServiceTime(value);
  if (time === null) return '-';
  const en = locale === 'en';
  const minutes = Math.floor((now - time) / 60_000);
  if (minutes < 1) return en ? 'Just now' : 'Baru saja';
  if (minutes < 60) return en ? `${minutes} min ago` : `${minutes} menit lalu`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return en ? `${hours}h ago` : `${hours} jam lalu`;
  const days = Math.floor(hours / 24);
  if (days < 3) return en ? `${days}d ago` : `${days} hari lalu`;
  return new Intl.DateTimeFormat(en ? 'en-US' : 'id-ID', { day: '2-digit', month: 'short', year: 'numeric', hour: '2-digit', minute: '2-digit' }).format(new Date(time));
}

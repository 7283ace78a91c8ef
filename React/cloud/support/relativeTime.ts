// Times of the support service, read and shown relative to now.

const LOCAL_DATE_TIME = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})$/;

/** Epoch ms of a service time: a number or digits are ms, "YYYY-MM-DD HH:MM:SS" is local time. */
export function readServiceTime(value: unknown): number | null {
  if (value === undefined || value === null || value === '') return null;
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  const text = String(value).trim();
  if (!text) return null;
  if (/^\d+$/.test(text)) return Number(text);
  const local = LOCAL_DATE_TIME.exec(text);
  if (local) {
    const [, y, mo, d, h, mi, s] = local.map(Number);
    return new Date(y, mo - 1, d, h, mi, s).getTime();
  }
  const parsed = new Date(text).getTime();
  return Number.isFinite(parsed) ? parsed : null;
}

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

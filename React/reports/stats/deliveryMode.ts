// The reports' own reading of a sale's delivery mode (the courier dispatch reads it by other rules).

export type ReportDeliveryMode = 'pickup' | 'both' | 'morvel_go' | 'internal' | 'unknown';

export function normalizeReportDeliveryMode(mode: string | null | undefined): ReportDeliveryMode {
  // Most sales have no mode at all.
  if (mode === undefined || mode === null || mode === '') return 'unknown';
  const text = String(mode ?? '').trim().toLowerCase();
  if (text === '') return 'unknown';
  if (text.includes('pickup') || text.includes('ambil')) return 'pickup';
  if (text.includes('both')) return 'both';
  if (text.includes('morvel')) return 'morvel_go';
  if (text.includes('internal') || text.includes('kurir') || text.includes('courier')) return 'internal';
  return 'unknown';
}

export function getReportDeliveryModeLabel(mode: string | null | undefined, locale: string): string {
  const en = locale === 'en';
  switch (normalizeReportDeliveryMode(mode)) {
    case 'pickup':
      return en ? 'Pickup' : 'Ambil Sendiri';
    case 'internal':
      return en ? 'Internal Courier' : 'Kurir Toko';
    case 'morvel_go':
      return 'Morvel Delivery';
    case 'both':
      return en ? 'Internal / Morvel Delivery' : 'Kurir Toko / Morvel Delivery';
    default: {
      const text = String(mode ?? '');
      return text !== '' ? text : en ? 'Standard' : 'Standar';
    }
  }
}

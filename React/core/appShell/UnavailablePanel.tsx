// What a view or dialog of a subsystem that has not landed yet shows: a plain notice.
import { Construction } from 'lucide-react';

export const UNAVAILABLE_TEXT = {
  title: { id: 'Belum tersedia', en: 'Not available yet' },
  body: { id: 'Fitur ini belum tersedia di versi ini.', en: 'This feature is not available in this version yet.' },
} as const;

export function UnavailablePanel({ label, locale }: { label: string; locale: string }) {
  const lang = locale === 'en' ? 'en' : 'id';
  return (
    <div className="flex h-full min-h-[16rem] flex-col items-center justify-center gap-3 p-8 text-center" data-testid="unavailable-panel" data-view-label={label}>
      <div className="flex h-14 w-14 items-center justify-center rounded-2xl bg-gray-100 text-gray-400">
        <Construction size={28} aria-hidden="true" />
      </div>
      <h2 className="text-lg font-semibold text-gray-800">{label}</h2>
      <p className="text-sm font-medium text-gray-600">{UNAVAILABLE_TEXT.title[lang]}</p>
      <p className="max-w-sm text-xs text-gray-500">{UNAVAILABLE_TEXT.body[lang]}</p>
    </div>
  );
}

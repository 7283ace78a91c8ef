// Small pieces shared by the support screens.
import { Loader2 } from 'lucide-react';
import { translate } from '../../i18n/translate';

export const st = (key: string, locale: string): string => translate('support', key, locale);

export const FIELD_CLASS = 'w-full rounded-xl border border-gray-200 px-3 py-2.5 text-sm outline-none focus:border-purple-400';

export function StatusChip({ status, locale }: { status?: string; locale: string }) {
  const open = status !== 'closed';
  return (
    <span className={`rounded-full px-2 py-0.5 text-xs font-medium ${open ? 'bg-green-50 text-green-700' : 'bg-gray-100 text-gray-600'}`}>
      {st(open ? 'statusOpen' : 'statusClosed', locale)}
    </span>
  );
}

export function Spinner({ label }: { label: string }) {
  return (
    <p className="flex items-center justify-center gap-2 p-8 text-sm text-gray-500" role="status">
      <Loader2 size={16} className="animate-spin" aria-hidden="true" />
      {label}
    </p>
  );
}

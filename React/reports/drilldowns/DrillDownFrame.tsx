// The frame of a drill-down dialog: back arrow and close button (both close), title, subtitle.
import { ArrowLeft, X } from 'lucide-react';
import type { ReactNode } from 'react';
import { translate } from '../../i18n/translate';

export interface DrillDownFrameProps {
  title: string;
  subtitle: string;
  locale: string;
  onClose: () => void;
  children: ReactNode;
}

export function DrillDownFrame({ title, subtitle, locale, onClose, children }: DrillDownFrameProps) {
  return (
    <div className="fixed inset-0 z-[180] flex items-center justify-center bg-black/50 p-3">
      <div role="dialog" aria-modal="true" aria-label={title} className="flex max-h-[90vh] w-full max-w-xl flex-col overflow-hidden rounded-[1.5rem] bg-white">
        <div className="flex items-center gap-2 border-b border-gray-100 px-4 py-3">
          <button type="button" title={translate('common', 'back', locale)} aria-label={translate('common', 'back', locale)} className="rounded-lg p-1.5 hover:bg-gray-100" onClick={onClose}>
            <ArrowLeft size={18} aria-hidden="true" />
          </button>
          <div className="min-w-0 flex-1">
            <h2 className="truncate text-base font-bold text-gray-900">{title}</h2>
            <p className="text-xs text-gray-500">{subtitle}</p>
          </div>
          <button type="button" title={translate('common', 'close', locale)} aria-label={translate('common', 'close', locale)} className="rounded-lg p-1.5 hover:bg-gray-100" onClick={onClose}>
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        <div className="overflow-y-auto p-4">{children}</div>
      </div>
    </div>
  );
}

export function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div className="rounded-2xl bg-gray-50 p-3 text-center">
      <p className="text-[11px] text-gray-500">{label}</p>
      <p className="text-sm font-bold text-gray-900">{value}</p>
    </div>
  );
}

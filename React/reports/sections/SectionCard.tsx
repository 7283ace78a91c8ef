// A list section of the reports screen: its scroll id, title and "Details" button.
import type { ReactNode } from 'react';
import { translate } from '../../i18n/translate';

export interface SectionCardProps {
  id: string;
  title: string;
  locale: string;
  onDetails: () => void;
  children: ReactNode;
  className?: string;
}

export function SectionCard({ id, title, locale, onDetails, children, className = '' }: SectionCardProps) {
  return (
    <section id={id} data-testid={id} aria-label={title} className={`rounded-3xl border border-gray-100 bg-white p-5 ${className}`}>
      <div className="mb-3 flex items-center justify-between gap-3">
        <h3 className="text-sm font-semibold text-gray-900">{title}</h3>
        <button type="button" className="rounded-lg px-2 py-1 text-xs font-semibold text-purple-700 hover:bg-purple-50" onClick={onDetails}>
          {translate('common', 'details', locale)}
        </button>
      </div>
      {children}
    </section>
  );
}

export function EmptyRow({ text }: { text: string }) {
  return <p className="py-6 text-center text-sm text-gray-400">{text}</p>;
}

/** A count in the browser's default grouping. */
export const count = (n: number): string => n.toLocaleString();

/** "<share>% of total" with one decimal; a period without revenue shows 0.0. */
export function shareText(sales: number, revenue: number, locale: string): string {
  const share = revenue > 0 ? (sales / revenue) * 100 : 0;
  return `${share.toFixed(1)}${translate('report', 'ofTotal', locale)}`;
}

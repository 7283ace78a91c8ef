// One line of a shift summary: a label and its value.

export interface ShiftSummaryRowProps {
  label: string;
  value: string;
  bold?: boolean;
  valueClass?: string;
}

export function ShiftSummaryRow({ label, value, bold = false, valueClass = '' }: ShiftSummaryRowProps) {
  return (
    <div className={`flex items-center justify-between gap-3 py-1 text-sm ${bold ? 'font-bold text-gray-900' : 'text-gray-600'}`} data-testid="summary-row">
      <span>{label}</span>
      <span className={valueClass}>{value}</span>
    </div>
  );
}

// The panels' and drill-downs' long lists: every row stays listed, but only the rows near the view
// are drawn, with spacers of the others' height around them. Each row draws at one height (long
// texts are cut), measured from the first drawn row.
import type { ReactNode } from 'react';
import { LineSpacer } from '../../core/chrome/LineSpacer';
import { useWindowedLines } from '../../core/chrome/windowedLines';

/** Draws row `index` of the list; the first drawn row takes `lineRef`. */
export type RowDrawer<T> = (row: T, index: number, lineRef: ((node: HTMLElement | null) => void) | undefined) => ReactNode;

export interface WindowedBodyProps<T> {
  rows: readonly T[];
  columns: number;
  drawRow: RowDrawer<T>;
}

/** A table body drawing the rows near the view. */
export function WindowedTableBody<T>({ rows, columns, drawRow }: WindowedBodyProps<T>) {
  const lines = useWindowedLines(rows.length);
  return (
    <tbody ref={lines.listRef}>
      {lines.before > 0 && <LineSpacer height={lines.before} columns={columns} />}
      {rows.slice(lines.start, lines.end).map((row, offset) => drawRow(row, lines.start + offset, offset === 0 ? lines.lineRef : undefined))}
      {lines.after > 0 && <LineSpacer height={lines.after} columns={columns} />}
    </tbody>
  );
}

export interface WindowedListProps<T> {
  rows: readonly T[];
  drawRow: RowDrawer<T>;
  testId: string;
  className?: string;
}

/** A list (`ul`) drawing the items near the view; padding stands in for the others. */
export function WindowedList<T>({ rows, drawRow, testId, className }: WindowedListProps<T>) {
  const lines = useWindowedLines(rows.length);
  return (
    <ul ref={lines.listRef} data-testid={testId} className={className} style={{ paddingTop: lines.before, paddingBottom: lines.after }}>
      {rows.slice(lines.start, lines.end).map((row, offset) => drawRow(row, lines.start + offset, offset === 0 ? lines.lineRef : undefined))}
    </ul>
  );
}

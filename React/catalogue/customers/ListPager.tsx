// The pager above and below a paged list: "Showing a - b of n", previous, the page buttons, next.
import { pageButtons } from './pageButtons';
import { customerText } from './customerTexts';

export interface ListPagerProps {
  page: number;
  pages: number;
  rows: number;
  perPage: number;
  onPage: (page: number) => void;
  locale: string;
}

const BUTTON = 'min-w-8 rounded-lg border border-gray-200 px-2 py-1 text-xs font-medium disabled:opacity-40';

export function ListPager({ page, pages, rows, perPage, onPage, locale }: ListPagerProps) {
  if (pages <= 1) return null;
  const first = (page - 1) * perPage + 1;
  const last = Math.min(rows, page * perPage);
  return (
    <nav className="flex flex-wrap items-center justify-between gap-2 text-xs text-gray-600" aria-label="pager">
      <span data-testid="pager-range">
        {customerText('showing', locale)} {first} - {last} {customerText('of', locale)} {rows}
      </span>
      <div className="flex flex-wrap items-center gap-1">
        <button type="button" className={BUTTON} disabled={page <= 1} onClick={() => onPage(page - 1)}>
          {customerText('previous', locale)}
        </button>
        {pageButtons(page, pages).map((button, index) =>
          button === '...' ? (
            <span key={`gap-${index}`} className="px-1">
              ...
            </span>
          ) : (
            <button
              type="button"
              key={button}
              aria-current={button === page ? 'page' : undefined}
              className={`${BUTTON} ${button === page ? 'border-purple-600 bg-purple-600 text-white' : ''}`}
              onClick={() => onPage(button)}
            >
              {button}
            </button>
          ),
        )}
        <button type="button" className={BUTTON} disabled={page >= pages} onClick={() => onPage(page + 1)}>
          {customerText('next', locale)}
        </button>
      </div>
    </nav>
  );
}

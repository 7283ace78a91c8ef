// The list pager: which page buttons show and which rows a page holds.

export type PageButton = number | '...';

/** The first and last page, the current page and its neighbours, "..." two pages away. */
export function pageButtons(current: number, total: number): PageButton[] {
  const buttons: PageButton[] = [];
  for (let page = 1; page <= total; page += 1) {
    const distance = Math.abs(page - current);
    if (page === 1 || page === total || distance <= 1) buttons.push(page);
    else if (distance === 2) buttons.push('...');
  }
  return buttons;
}

export const pageCount = (rows: number, perPage: number): number => Math.max(1, Math.ceil(rows / perPage));

export function pageSlice<T>(rows: readonly T[], page: number, perPage: number): T[] {
  return rows.slice((page - 1) * perPage, page * perPage);
}

// The reports screen over a selection too large to compute within a frame: its loading state on
// the first opening, the last figures kept (marked busy) while a period's are computed, the
// print held back meanwhile, and the same figures as a small shop's screen shows at once.
import { cleanup, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { mountReports } from './__fixtures__/reportHarness';
import { ReportsView } from './ReportsView';
import { INLINE_SALES } from './screen/useReportData';
import { cartLine, transaction } from '../test/stateFixtures';
import type { Transaction } from '../storage/types';

vi.mock('./attendance/AttendanceReport', () => ({ AttendanceReport: () => null }));

afterEach(cleanup);

const DAY = 86_400_000;
const midnight = () => {
  const now = new Date();
  return new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
};

/** `count` sales of 1.000 each, two a day back from today, two items each; every other one eaten in. */
function sales(count: number): Transaction[] {
  const start = midnight() + 3_600_000;
  return Array.from({ length: count }, (_, i) =>
    transaction(`T-${i}`, {
      timestamp: start - Math.floor(i / 2) * DAY, total: 1_000, orderType: i % 2 === 0 ? 'dine_in' : 'take_away',
      items: [cartLine('S-1', { quantity: 2, price: 500, activePrice: 500 })],
    }),
  );
}

const card = (key: string) => (screen.getByTestId(`card-${key}`).textContent ?? '').replace(/\s/g, ' ');
const chip = (name: string) => fireEvent.click(within(screen.getByRole('group', { name: 'Periode' })).getByRole('button', { name }));
const print = () => screen.getByRole('button', { name: 'Cetak' });

describe('a large selection', () => {
  // Its dine-in half is large too.
  const LARGE = 2 * INLINE_SALES + 1_000;

  it('shows the loading state first, then the figures, with the print held back until then', async () => {
    mountReports(<ReportsView />, { transactions: sales(LARGE) });
    expect(screen.getByTestId('report-loading')).toHaveTextContent('Memuat...');
    expect(screen.queryByTestId('card-revenue')).toBeNull();
    expect(print()).toBeDisabled();
    // The filter bar and the exports answer at once.
    expect(screen.getByRole('group', { name: 'Periode' })).toBeInTheDocument();

    await screen.findByTestId('card-revenue');
    expect(card('revenue')).toBe(`Total PendapatanRp ${(LARGE * 1_000).toLocaleString('id-ID')}`);
    expect(card('items')).toBe(`Item Terjual${(LARGE * 2).toLocaleString()}`);
    expect(screen.queryByTestId('report-loading')).toBeNull();
    expect(print()).toBeEnabled();
  });

  it('keeps the last figures, marked busy, while the next choice is computed', async () => {
    mountReports(<ReportsView />, { transactions: sales(LARGE) });
    await screen.findByTestId('card-revenue');
    fireEvent.change(screen.getByRole('combobox', { name: 'Tipe Order' }), { target: { value: 'dine_in' } });
    // Still the figures of every sale, out of date until the dine-in ones are ready.
    const busy = screen.getByTestId('report-overview').parentElement!;
    expect(busy).toHaveAttribute('aria-busy', 'true');
    expect(screen.getByTestId('report-loading')).toBeInTheDocument();
    expect(print()).toBeDisabled();

    expect(card('revenue')).toBe(`Total PendapatanRp ${(LARGE * 1_000).toLocaleString('id-ID')}`);
    await waitFor(() => expect(busy).toHaveAttribute('aria-busy', 'false'));
    expect(card('revenue')).toBe(`Total PendapatanRp ${((LARGE / 2) * 1_000).toLocaleString('id-ID')}`);
    expect(screen.queryByTestId('report-loading')).toBeNull();
    expect(print()).toBeEnabled();
  });

  it('shows a small period of it at once', async () => {
    mountReports(<ReportsView />, { transactions: sales(LARGE) });
    await screen.findByTestId('card-revenue');
    chip('Hari ini');
    expect(screen.queryByTestId('report-loading')).toBeNull();
    expect(card('revenue')).toBe('Total PendapatanRp 2.000');
  });
});

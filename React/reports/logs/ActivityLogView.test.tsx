import { fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { cleanup } from '@testing-library/react';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { POSContext } from '../../core/provider/usePOS';
import type { ActivityLog } from '../../storage/types';
import { capturedFiles } from '../../test/libreOffice';
import { ActivityLogView } from './ActivityLogView';

afterEach(cleanup);

function mount(logs: ActivityLog[]) {
  const value = { state: { shopSettings: { locale: 'en' }, activityLogs: logs } } as unknown as POSContextValue;
  return render(
    <POSContext.Provider value={value}>
      <ActivityLogView />
    </POSContext.Provider>,
  );
}

const log = (n: number, overrides: Partial<ActivityLog> = {}): ActivityLog => ({ id: `L-${n}`, timestamp: 1_700_000_000_000 - n * 1000, userId: 'U', userName: 'Sari', action: n % 2 ? 'Void Transaction' : 'Login', details: `entry ${n}`, ...overrides });

describe('ActivityLogView', () => {
  it('shows 50 entries a page of the 500 the state holds and exports all filtered ones', () => {
    mount(Array.from({ length: 500 }, (_, i) => log(i)));
    expect(screen.getByText('500 records')).toBeTruthy();
    expect(screen.getAllByTestId('log-row')).toHaveLength(50);
    const pager = screen.getByTestId('log-pager');
    expect(pager.textContent).toContain('Page 1 / 10');
    fireEvent.click(within(pager).getByRole('button', { name: 'Next' }));
    expect(pager.textContent).toContain('Page 2 / 10');
    expect(screen.getAllByTestId('log-row')[0].textContent).toContain('entry 50');

    fireEvent.change(screen.getByRole('combobox', { name: 'Action' }), { target: { value: 'Login' } });
    expect(pager.textContent).toContain('Page 1 / 5');
    const files = capturedFiles(() => fireEvent.click(screen.getByRole('button', { name: 'Export' })));
    expect(files).toHaveLength(1);
    expect(files[0].name).toMatch(/^activity-logs-\d{4}-\d{2}-\d{2}\.csv$/);
    const text = new TextDecoder().decode(files[0].bytes);
    expect(text.split('\n')).toHaveLength(251);
  });

  it('shows "System" for an entry without user, keeps it out of the user list, and colours the badge', () => {
    mount([log(1, { userName: '' }), log(2)]);
    const rows = screen.getAllByTestId('log-row');
    expect(within(rows[0]).getByText('System')).toBeTruthy();
    expect(within(rows[0]).getByText('Void Transaction').getAttribute('data-colour')).toBe('red');
    expect(within(rows[1]).getByText('Login').getAttribute('data-colour')).toBe('purple');
    const users = within(screen.getByRole('combobox', { name: 'User' })).getAllByRole('option').map((option) => option.textContent);
    expect(users).toEqual(['All Cashiers', 'Sari']);
  });

  it('reads page 1 of 1 with both buttons disabled and the empty texts when there is nothing', () => {
    mount([]);
    expect(screen.getByText('No logs found')).toBeTruthy();
    expect(screen.getByText('No system activity recorded yet')).toBeTruthy();
    const pager = screen.getByTestId('log-pager');
    expect(pager.textContent).toContain('Page 1 / 1');
    expect(within(pager).getAllByRole('button').map((button) => (button as HTMLButtonElement).disabled)).toEqual([true, true]);
  });
});

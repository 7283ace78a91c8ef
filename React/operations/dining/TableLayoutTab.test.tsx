// The table layout tab in the real provider: the default floor, adding an area, the area rows'
// table counts in both languages and the delete-area rule.
import { fireEvent, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import { TableLayoutTab } from './TableLayoutTab';

setUpProviderTests();

const mountTab = (locale: string) => mountCheckout(<TableLayoutTab />, { cartUnits: 0, settings: { locale, diningEnabled: true } });
const deleteButtons = (name: string) => screen.getAllByRole('button', { name });

describe('the table layout tab', () => {
  it.each([
    ['id', '0 meja', 'Total 0 Meja', 'Hapus area'],
    ['en', '0 tables', 'Total 0 Tables', 'Delete area'],
  ])('without a dining configuration shows one "Main Area" of 4 columns in %s', async (locale, count, narrow, deleteName) => {
    await mountTab(locale);
    const rows = screen.getAllByTestId('dining-area-row');
    expect(rows).toHaveLength(1);
    expect(rows[0].querySelector('input')?.value).toBe('Main Area');
    expect(rows[0].querySelector('select')?.value).toBe('4');
    expect(screen.getByTestId('area-table-count').textContent).toBe(count);
    expect(screen.getByTestId('area-table-count-narrow').textContent).toBe(narrow);
    expect(deleteButtons(deleteName).map((button) => (button as HTMLButtonElement).disabled)).toEqual([true]);
  });

  it('adds an area with 3 columns, stores both areas and resets the new-area fields', async () => {
    const mount = await mountTab('id');
    const name = screen.getByPlaceholderText('Tambah area baru') as HTMLInputElement;
    fireEvent.change(name, { target: { value: '  Lantai 2  ' } });
    const columns = name.parentElement?.querySelector('select') as HTMLSelectElement;
    fireEvent.change(columns, { target: { value: '3' } });
    fireEvent.click(screen.getByRole('button', { name: 'Tambah Area' }));
    await mount.settle();
    const areas = mount.pos().state.shopSettings.diningConfig?.areas ?? [];
    expect(areas.map((area) => [area.name, area.gridColumns, area.isActive])).toEqual([
      ['Main Area', 4, true],
      ['Lantai 2', 3, true],
    ]);
    expect(areas[0].id).toBe('area-main');
    expect(areas[1].id).toMatch(/^AR/);
    expect(name.value).toBe('');
    expect(columns.value).toBe('4');
    expect(deleteButtons('Hapus area').map((button) => (button as HTMLButtonElement).disabled)).toEqual([false, false]);
  });
});

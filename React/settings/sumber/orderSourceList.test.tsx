// Order sources: ids made from names, moves that renumber the list, the icon of a source,
// and the tab saving its first change over the default list.
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { getDefaultOrderSources } from '../../storage/defaults';
import { resolveOrderSourceIcon } from '../../core/orderSourceIcon';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountSettings } from '../../test/settingsHarness';
import { moveSource, saveSourceForm, sourceIdFor, workingSources } from './orderSourceList';
import { OrderSourcesTab } from './OrderSourcesTab';

setUpProviderTests();

const ID_DEFAULTS = workingSources(undefined, 'id');

describe('order-source rules', () => {
  it.each([
    ['GoFood while "gofood" exists', 'GoFood', 'gofood_2'],
    ['an emoji alone with seven sources', '🍜', 'source_8'],
    ['blanks and signs', '  Grab -- Express! ', 'grab_express'],
    ['a free name', 'Tokopedia', 'tokopedia'],
  ])('%s gets its id', (_case, name, id) => {
    expect(sourceIdFor(name, ID_DEFAULTS)).toBe(id);
  });

  it('counts on past a taken suffix', () => {
    const list = [...ID_DEFAULTS, { ...ID_DEFAULTS[0], id: 'gofood_2' }];
    expect(sourceIdFor('GoFood', list)).toBe('gofood_3');
  });

  it('moving the third source up makes it second and numbers all 0 … n−1', () => {
    const moved = moveSource(ID_DEFAULTS, 2, -1);
    expect(moved.map((source) => source.id).slice(0, 3)).toEqual(['walk_in', 'instagram', 'whatsapp']);
    expect(moved.map((source) => source.sortOrder)).toEqual([0, 1, 2, 3, 4, 5, 6]);
  });

  it('adds last with the defaults of an empty icon and colour, edits in place, refuses a blank name', () => {
    const added = saveSourceForm(ID_DEFAULTS, { name: ' Tokopedia ', icon: '  ', color: '' }, null);
    expect(added?.at(-1)).toEqual({ id: 'tokopedia', name: 'Tokopedia', icon: '🏷️', color: '#7C3AED', isActive: true, isDefault: false, sortOrder: 7 });
    expect(saveSourceForm(ID_DEFAULTS, { name: 'WA', icon: ' phone ', color: '#000000' }, 'whatsapp')?.[1]).toMatchObject({ id: 'whatsapp', name: 'WA', icon: 'phone', color: '#000000' });
    expect(saveSourceForm(ID_DEFAULTS, { name: '   ', icon: 'x', color: '' }, null)).toBeNull();
  });

  it.each([
    [' Truck ', 'truck'],
    ['UTENSILS-CROSSED', 'utensils-crossed'],
    ['🛵', 'text'],
    ['', 'text'],
  ])('the icon %j draws as %s', (icon, kind) => {
    const { container } = render(<>{resolveOrderSourceIcon(icon)}</>);
    const drawn = container.querySelector('[data-icon]');
    expect(drawn?.getAttribute('data-icon')).toBe(kind);
    if (kind === 'text') expect(drawn?.textContent).toBe(icon === '' ? '🏷️' : icon);
  });
});

describe('the order sources tab', () => {
  it('stores the default list of the page language with its first change', async () => {
    const mount = await mountSettings(<OrderSourcesTab />, { settings: { locale: 'en', orderSources: [] } });
    fireEvent.click(screen.getByRole('switch', { name: 'Website' }));
    await mount.settle();
    const stored = mount.store.settings?.orderSources ?? [];
    expect(stored.map((source) => source.id)).toEqual(getDefaultOrderSources('en').map((source) => source.id));
    expect(stored.find((source) => source.id === 'website')?.isActive).toBe(false);
  });

  it('adds a source through its form and shows it last', async () => {
    const mount = await mountSettings(<OrderSourcesTab />, { settings: { locale: 'en' } });
    fireEvent.click(screen.getByRole('button', { name: 'Add Source' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save Source' }));
    await mount.settle();
    expect(screen.getByText('Source name is required')).toBeInTheDocument();
    fireEvent.change(screen.getByPlaceholderText('Source name'), { target: { value: 'Website' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save Source' }));
    await mount.settle();
    expect(mount.store.settings?.orderSources?.at(-1)).toMatchObject({ id: 'website_2', name: 'Website', sortOrder: 7 });
    expect(screen.getAllByTestId('order-source-row').at(-1)?.getAttribute('data-source-id')).toBe('website_2');
    expect(screen.getByText('Order source added')).toBeInTheDocument();
  });
});

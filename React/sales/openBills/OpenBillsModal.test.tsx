import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { POSContext } from '../../core/provider/usePOS';
import { createInitialState } from '../../core/state/initialState';
import type { POSState } from '../../core/state/stateTypes';
import type { Draft } from '../../storage/types';
import { cartLine } from '../../test/stateFixtures';
import { OpenBillsModal } from './OpenBillsModal';

afterEach(cleanup);

const bill = (id: string, timestamp: number, patch: Partial<Draft> = {}): Draft => ({
  id,
  timestamp,
  items: [cartLine('S1'), cartLine('S2')],
  name: id,
  manualDiscount: 0,
  manualDiscountType: 'nominal',
  source: 'local',
  ...patch,
});

function show(patch: Partial<POSState>, locale = 'id') {
  const state: POSState = { ...createInitialState(), ...patch };
  state.shopSettings = { ...state.shopSettings, locale };
  const actions = {
    restoreDraft: vi.fn(async () => undefined),
    deleteDraft: vi.fn(async () => undefined),
    updateDraft: vi.fn(async () => undefined),
  };
  const onClose = vi.fn();
  const value = { state, locale, ...actions } as unknown as POSContextValue;
  render(
    <POSContext.Provider value={value}>
      <OpenBillsModal isOpen onClose={onClose} />
    </POSContext.Provider>,
  );
  return { ...actions, onClose };
}

const row = (id: string) => document.querySelector(`[data-bill-id="${id}"]`) as HTMLElement;

describe('OpenBillsModal', () => {
  it('renders nothing while closed', () => {
    render(
      <POSContext.Provider value={{ state: createInitialState(), locale: 'id' } as unknown as POSContextValue}>
        <OpenBillsModal isOpen={false} onClose={() => undefined} />
      </POSContext.Provider>,
    );
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('shows the empty queue without filter chips', () => {
    show({});
    expect(screen.getByRole('dialog', { name: 'Open Bills' })).toBeInTheDocument();
    expect(screen.getByText('Antrian Kosong')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Semua' })).toBeNull();
  });

  it('lists the live bill first with its badge, and bills with their chips and line count', () => {
    show({
      cart: [cartLine('S9')],
      drafts: [bill('D-T5', 20, { name: 'Keluarga Andi', orderType: 'dine_in', tableNumber: '5', queueNumber: 12 }), bill('D-DEL', 10, { orderType: 'delivery' })],
    });
    const sections = screen.getAllByRole('region');
    expect(sections.map((section) => section.getAttribute('aria-label'))).toEqual(['Open Bill Lain', 'Meja 5', 'Delivery']);
    const live = row('__live_active_draft__');
    expect(within(live).getByText('Open Bill Aktif')).toBeInTheDocument();
    expect(within(live).getByText('Aktif')).toBeInTheDocument();
    expect(within(live).queryByRole('button', { name: 'Hapus' })).toBeNull();
    expect(within(live).queryByRole('button', { name: 'Ganti nama' })).toBeNull();
    expect(within(live).getByText(/• 1 item$/)).toBeInTheDocument();

    const table = row('D-T5');
    expect(within(table).getAllByText('Meja 5')).toHaveLength(2);
    expect(within(table).getByText('Keluarga Andi')).toBeInTheDocument();
    expect(within(table).getByText('Dine-in')).toBeInTheDocument();
    expect(within(table).getByText('#012')).toBeInTheDocument();
    expect(within(table).getByText(/• 2 item$/)).toBeInTheDocument();
  });

  it('filters by chip', () => {
    show({ cart: [cartLine('S9')], drafts: [bill('D-TA', 3, { orderType: 'take_away' }), bill('D-DEL', 2, { orderType: 'delivery' })] }, 'en');
    fireEvent.click(screen.getByRole('button', { name: 'Delivery' }));
    expect(row('D-DEL')).not.toBeNull();
    expect(row('D-TA')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Active' }));
    expect(row('__live_active_draft__')).not.toBeNull();
    expect(row('D-DEL')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'All' }));
    expect(document.querySelectorAll('[data-bill-id]')).toHaveLength(3);
    expect(within(row('D-TA')).getByText(/• 2 items$/)).toBeInTheDocument();
  });

  it('opens a bill into the cart and closes; the live bill only closes', async () => {
    const actions = show({ cart: [cartLine('S9')], drafts: [bill('D-1', 1)] });
    fireEvent.click(within(row('__live_active_draft__')).getByRole('button', { name: 'Sedang Aktif' }));
    expect(actions.onClose).toHaveBeenCalledTimes(1);
    expect(actions.restoreDraft).not.toHaveBeenCalled();
    fireEvent.click(within(row('D-1')).getByRole('button', { name: 'Buka Bill' }));
    await waitFor(() => expect(actions.onClose).toHaveBeenCalledTimes(2));
    expect(actions.restoreDraft).toHaveBeenCalledWith(expect.objectContaining({ id: 'D-1' }));
  });

  it('deletes at once, and renames with a trimmed name while an empty one cancels', async () => {
    const actions = show({ drafts: [bill('D-1', 1, { name: 'Old' })] });
    fireEvent.click(within(row('D-1')).getByRole('button', { name: 'Hapus' }));
    expect(actions.deleteDraft).toHaveBeenCalledWith('D-1');

    fireEvent.click(within(row('D-1')).getByRole('button', { name: 'Ganti nama' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Nama bill' }), { target: { value: '   ' } });
    fireEvent.submit(screen.getByRole('textbox', { name: 'Nama bill' }));
    expect(actions.updateDraft).not.toHaveBeenCalled();
    expect(within(row('D-1')).getByText('Old')).toBeInTheDocument();

    fireEvent.click(within(row('D-1')).getByRole('button', { name: 'Ganti nama' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Nama bill' }), { target: { value: '  Pak Budi ' } });
    fireEvent.submit(screen.getByRole('textbox', { name: 'Nama bill' }));
    await waitFor(() => expect(actions.updateDraft).toHaveBeenCalledTimes(1));
    expect(actions.updateDraft).toHaveBeenCalledWith(expect.objectContaining({ id: 'D-1', name: 'Pak Budi', items: expect.any(Array) }));
    const calls = actions.updateDraft.mock.calls as unknown as [Draft][];
    expect(calls[0][0].timestamp).toBeGreaterThan(1);
  });
});

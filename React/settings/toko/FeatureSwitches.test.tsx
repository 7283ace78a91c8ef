import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { POSContext } from '../../core/provider/usePOS';
import { createInitialState } from '../../core/state/initialState';
import type { ShopSettings } from '../../storage/types';
import { FeatureSwitches } from './FeatureSwitches';

afterEach(cleanup);

function mount(connected: boolean, settings: ShopSettings) {
  const calls: string[] = [];
  const state = createInitialState();
  state.cloud = { ...state.cloud, connected };
  const value = { state, createBackup: async () => void calls.push('createBackup') } as unknown as POSContextValue;
  const save = vi.fn(async () => void calls.push('save'));
  render(
    <POSContext.Provider value={value}>
      <FeatureSwitches settings={settings} locale="en" save={save} />
    </POSContext.Provider>,
  );
  return calls;
}

describe('feature switches and the cloud backup', () => {
  const account: ShopSettings = { cloudEmail: 'owner@toko.id', subscriberId: 'S-1' };

  it.each([
    ['connected with an account: the switch is saved, then a backup uploaded', true, account, 'Online Orders', ['save', 'createBackup']],
    ['not connected: only the save', false, account, 'Online Orders', ['save']],
    ['connected without a subscriber id: only the save', true, { cloudEmail: 'owner@toko.id' }, 'Online Orders', ['save']],
    ['another switch: only the save', true, account, 'Employee Attendance', ['save']],
  ])('%s', async (_case, connected, settings, label, expected) => {
    const calls = mount(connected, settings);
    fireEvent.click(screen.getByRole('switch', { name: label }));
    await waitFor(() => expect(calls[0]).toBe('save'));
    // Let the toggle's remaining steps run before the negative cases are judged.
    await new Promise((done) => setTimeout(done, 20));
    expect(calls).toEqual(expected);
  });
});

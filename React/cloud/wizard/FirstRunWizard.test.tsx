// The new-store path of the first-run wizard against the real stores: it reports the new store
// done only once its settings are stored, and a refused write leaves it open with its message.
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { POSContext } from '../../core/provider/usePOS';
import { createInitialState } from '../../core/state/initialState';
import { clear, getById, put } from '../../storage/genericOps';
import { SETTINGS_KEY, getSettings, saveSettings } from '../../storage/settingsOps';
import { FirstRunWizard } from './FirstRunWizard';

vi.mock('../../storage/settingsOps', async (importOriginal) => {
  const real = await importOriginal<typeof import('../../storage/settingsOps')>();
  return { ...real, saveSettings: vi.fn(real.saveSettings) };
});

const realSave = (await vi.importActual<typeof import('../../storage/settingsOps')>('../../storage/settingsOps')).saveSettings;
const save = vi.mocked(saveSettings);

function openWizard() {
  const onComplete = vi.fn();
  const state = createInitialState();
  state.shopSettings = { ...state.shopSettings, deviceId: 'WIN-1', hasCompletedFirstRun: false };
  const value = { state, locale: 'id', dispatch: vi.fn(), connectCloud: vi.fn(), refreshAppState: vi.fn() } as unknown as POSContextValue;
  render(
    <POSContext.Provider value={value}>
      <FirstRunWizard isOpen onComplete={onComplete} />
    </POSContext.Provider>,
  );
  return onComplete;
}

/**
 * Lets the stores and the screen work until `check` holds. The wizard's own timers are fake, so
 * this turns the event loop by hand instead of with the library's timer-based waiting.
 */
async function until(check: () => boolean): Promise<void> {
  for (let turn = 0; turn < 500; turn += 1) {
    if (check()) return;
    await act(async () => {
      await new Promise((resolve) => setImmediate(resolve));
    });
  }
  throw new Error('the wizard did not get there');
}

const shows = (text: string) => () => screen.queryByText(text) !== null;

const press = (name: string | RegExp) => fireEvent.click(screen.getByRole('button', { name }));

/** Indonesian, a new store in rupiah, the PIN typed twice on the pad. */
function walkToConfirmedPin(pin = '2580') {
  press(/Indonesia/);
  press('Lanjut');
  press(/Buat Toko Baru/);
  press('Lanjut');
  press(/IDR/);
  press('Lanjut');
  for (let round = 0; round < 2; round += 1) {
    for (const digit of pin) press(digit);
    press('OK');
  }
}

beforeEach(async () => {
  localStorage.clear();
  await clear('users');
  // The defaults a first start has stored before the wizard opens.
  await clear('settings');
  await realSave({ deviceId: 'WIN-1', name: 'Morvel POS', hasCompletedFirstRun: false, locale: 'en', currency: 'USD' });
  save.mockClear();
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('first-run wizard, new store', () => {
  it('shows the store as made and completes only after its settings are stored', async () => {
    let release = () => {};
    const held = new Promise<void>((resolve) => (release = resolve));
    save.mockImplementationOnce(async (patch, options) => {
      await held;
      return realSave(patch, options);
    });
    const onComplete = openWizard();
    walkToConfirmedPin();

    await until(() => save.mock.calls.length === 1);
    await act(async () => {
      vi.advanceTimersByTime(5000);
    });
    expect(screen.queryByText('Toko baru telah dibuat!')).toBeNull();
    expect(onComplete).not.toHaveBeenCalled();

    release();
    await until(shows('Toko baru telah dibuat!'));
    expect(await getSettings()).toMatchObject({ hasCompletedFirstRun: true, locale: 'id', currency: 'IDR', currencySymbol: 'Rp', deviceId: 'WIN-1' });
    expect(onComplete).not.toHaveBeenCalled();
    await act(async () => {
      vi.advanceTimersByTime(2000);
    });
    expect(onComplete).toHaveBeenCalledTimes(1);
    const stored = await getSettings();
    expect(onComplete).toHaveBeenCalledWith({ locale: 'id', currency: 'IDR', setupChoice: 'newStore', adminUserId: stored?.currentUserId });
  });

  it('stays open with its message when the settings write is refused', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    save.mockRejectedValueOnce(new Error('disk full'));
    const onComplete = openWizard();
    walkToConfirmedPin();

    await until(shows('Failed to create user. Please try again.'));
    expect(screen.getByRole('alert')).toHaveTextContent('Failed to create user. Please try again.');
    await act(async () => {
      vi.advanceTimersByTime(5000);
    });
    expect(screen.queryByText('Toko baru telah dibuat!')).toBeNull();
    expect(onComplete).not.toHaveBeenCalled();
    expect((await getSettings())?.hasCompletedFirstRun).toBe(false);
  });

  it('stores the new store over settings that could not be read', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await put('settings', { id: SETTINGS_KEY, value: 'not a settings object' });
    const onComplete = openWizard();
    walkToConfirmedPin();

    await until(shows('Toko baru telah dibuat!'));
    const record = await getById<{ value: unknown }>('settings', SETTINGS_KEY);
    expect(record?.value).toMatchObject({ hasCompletedFirstRun: true, locale: 'id', currency: 'IDR', currencySymbol: 'Rp' });
    await act(async () => {
      vi.advanceTimersByTime(2000);
    });
    expect(onComplete).toHaveBeenCalledTimes(1);
  });
});

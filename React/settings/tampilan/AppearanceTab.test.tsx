// The appearance tab saves colour, mode and corners at once.
import { fireEvent, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { ShopSettings } from '../../storage/types';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountSettings } from '../../test/settingsHarness';
import { AppearanceTab } from './AppearanceTab';

setUpProviderTests();

describe('the appearance tab', () => {
  it.each<[string, () => void, Partial<ShopSettings>]>([
    ['a preset', () => fireEvent.click(screen.getByRole('button', { name: 'Hijau' })), { themeColor: '#16a34a' }],
    ['the colour picker', () => fireEvent.change(document.getElementById('themeColorPicker') as HTMLInputElement, { target: { value: '#123456' } }), { themeColor: '#123456' }],
    ['dark mode', () => fireEvent.click(screen.getByRole('button', { name: /Dark/ })), { themeMode: 'dark' }],
    ['system mode', () => fireEvent.click(screen.getByRole('button', { name: /System/ })), { themeMode: 'system' }],
    ['square corners', () => fireEvent.click(screen.getByRole('switch', { name: 'Use Rounded Corners' })), { uiRounded: false }],
  ])('%s reaches the stored settings', async (_case, step, stored) => {
    const mount = await mountSettings(<AppearanceTab />, { settings: { locale: 'en' } });
    expect(screen.getByTestId('theme-color-value').textContent).toBe('#7e22ce (Default)');
    expect(screen.getByRole('switch', { name: 'Use Rounded Corners' })).toHaveAttribute('aria-checked', 'true');
    step();
    await mount.settle();
    expect(mount.store.settings).toMatchObject(stored);
  });

  it('marks the preset of the stored colour', async () => {
    await mountSettings(<AppearanceTab />, { settings: { locale: 'en', themeColor: '#dc2626' } });
    expect(screen.getByRole('button', { name: 'Merah' }).style.border).toBe('2px solid rgb(221, 221, 221)');
    expect(screen.getByRole('button', { name: 'Biru' }).style.border).toBe('');
  });
});

// The "tampilan" tab: brand colour, light/dark/system mode and rounded corners, each saved at once.
import { translate } from '../../i18n/translate';
import type { ThemeMode } from '../../storage/types';
import { SettingsCard, SwitchRow } from '../controls';
import { usePOS } from '../../core/provider/usePOS';
import { useSettingsWriter } from '../useSettingsWriter';

export const DEFAULT_THEME_COLOR = '#7e22ce';

export const THEME_PRESETS: readonly { name: string; color: string }[] = [
  { name: 'Ungu (Default)', color: '#7e22ce' },
  { name: 'Biru', color: '#2563eb' },
  { name: 'Hijau', color: '#16a34a' },
  { name: 'Merah', color: '#dc2626' },
  { name: 'Oren', color: '#ea580c' },
];

const MODES: readonly { mode: ThemeMode; icon: string; key: string }[] = [
  { mode: 'light', icon: '☀️', key: 'lightMode' },
  { mode: 'dark', icon: '🌙', key: 'darkMode' },
  { mode: 'system', icon: '⚙️', key: 'systemMode' },
];

export function AppearanceTab() {
  const { locale } = usePOS();
  const { settings, save } = useSettingsWriter();
  const t = (key: string) => translate('settings', key, locale);
  return (
    <div className="flex flex-col gap-4" data-testid="appearance-tab">
      <SettingsCard title={t('appearance')} hint={t('themeColorDesc')}>
        <div className="flex flex-wrap items-center gap-3">
          <input
            id="themeColorPicker"
            type="color"
            aria-label={t('themeColor')}
            value={settings.themeColor || DEFAULT_THEME_COLOR}
            onChange={(event) => void save({ themeColor: event.target.value })}
            className="h-10 w-14 cursor-pointer rounded-lg border border-gray-200"
          />
          <div className="text-sm">
            <div className="font-medium text-gray-800">{t('customColor')}</div>
            <div className="text-gray-500" data-testid="theme-color-value">
              {settings.themeColor || `${DEFAULT_THEME_COLOR} (${t('defaultColor')})`}
            </div>
          </div>
          <div className="flex gap-2">
            {THEME_PRESETS.map((preset) => (
              <button
                key={preset.color}
                type="button"
                title={preset.name}
                aria-label={preset.name}
                className="h-8 w-8 rounded-full"
                style={{ backgroundColor: preset.color, border: settings.themeColor === preset.color ? '2px solid #ddd' : undefined }}
                onClick={() => void save({ themeColor: preset.color })}
              />
            ))}
          </div>
        </div>
      </SettingsCard>
      <SettingsCard title={t('themeMode')}>
        <div className="grid grid-cols-3 gap-2">
          {MODES.map(({ mode, icon, key }) => (
            <button
              key={mode}
              type="button"
              aria-pressed={settings.themeMode === mode}
              className={`rounded-xl border px-3 py-3 text-sm font-medium ${settings.themeMode === mode ? 'border-purple-500 bg-purple-50 text-purple-700' : 'border-gray-200 text-gray-700'}`}
              onClick={() => void save({ themeMode: mode })}
            >
              <span aria-hidden="true">{icon}</span> {t(key)}
            </button>
          ))}
        </div>
      </SettingsCard>
      <SettingsCard>
        <SwitchRow label={t('uiRounded')} description={t('uiRoundedDesc')} checked={settings.uiRounded !== false} onToggle={() => void save({ uiRounded: settings.uiRounded === false })} />
      </SettingsCard>
    </div>
  );
}

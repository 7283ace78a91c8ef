// The settings screen: its header, the tab menu and one tab body at a time. The tabs whose
// screens have not landed yet show the "not available yet" panel. Opening the screen aligns
// the stored device identity once.
import { RefreshCw, Settings } from 'lucide-react';
import { type ComponentType, useEffect, useMemo, useRef, useState } from 'react';
import { canOpenView } from '../core/appShell/permissions';
import { UnavailablePanel } from '../core/appShell/UnavailablePanel';
import { PageHeader } from '../core/chrome/PageHeader';
import { usePOS } from '../core/provider/usePOS';
import { translate } from '../i18n/translate';
import { syncDeviceIdentity } from './deviceIdentity';
import { TAB_BODIES } from './settingsTabBodies';
import { FIRST_TAB, OPEN_SETTINGS_TAB_EVENT, requestedTab, type SettingsTabId, shownTabs, tabBodyAllowed, visibleTab } from './settingsTabs';

const browserStorage = (): Storage | null => {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
};

/** The tabs whose bodies other areas provide (the table designer, backups, cloud, support). */
export type HostedSettingsTabs = Partial<Record<SettingsTabId, ComponentType>>;

export interface SettingsViewProps {
  hostedTabs?: HostedSettingsTabs;
}

export function SettingsView({ hostedTabs = {} }: SettingsViewProps) {
  const { state, locale, updateSettings } = usePOS();
  const stored = state.shopSettings;
  const settings = useMemo(() => stored ?? {}, [stored]);
  const [current, setCurrent] = useState<SettingsTabId>(FIRST_TAB);
  const tabs = useMemo(() => shownTabs(settings, locale), [settings, locale]);
  const tab = visibleTab(current, tabs);

  const identity = useRef({ settings, updateSettings });
  useEffect(() => {
    const { settings: atOpening, updateSettings: save } = identity.current;
    // Aligning the identity is no save of the owner's: unreadable stored settings stay as stored.
    syncDeviceIdentity(atOpening, (patch) => save(patch, { automatic: true })).catch((error: unknown) => console.warn('[Identity] Failed to align the device identity:', error));
  }, []);

  useEffect(() => {
    const ask = (detail: unknown) => {
      const wanted = requestedTab(detail, browserStorage());
      if (wanted) setCurrent(wanted);
    };
    ask(undefined);
    const onOpenTab = (event: Event) => ask((event as CustomEvent<{ tab?: unknown } | undefined>).detail?.tab);
    window.addEventListener(OPEN_SETTINGS_TAB_EVENT, onOpenTab);
    return () => window.removeEventListener(OPEN_SETTINGS_TAB_EVENT, onOpenTab);
  }, []);

  // The screen checks the right itself when it renders, whatever route led here.
  if (!canOpenView(state.currentUser, 'settings')) return null;

  const label = tabs.find((entry) => entry.id === tab)?.label ?? tab;
  const Body = TAB_BODIES[tab] ?? hostedTabs[tab];
  const body = !tabBodyAllowed(tab, state.currentUser) ? null : Body ? <Body /> : <UnavailablePanel label={label} locale={locale} />;

  return (
    <div className="flex h-full flex-col gap-4 overflow-y-auto p-4 sm:p-6" data-testid="settings-view">
      <PageHeader
        icon={<Settings size={20} aria-hidden="true" />}
        title={translate('settings', 'settings', locale)}
        subtitle={`${settings.name || 'Morvel POS'} • Local Management`}
        actions={
          <button
            type="button"
            title="Reload Settings"
            aria-label="Reload Settings"
            className="rounded-xl border border-gray-200 p-2 text-gray-600 hover:bg-gray-50"
            onClick={() => window.location.reload()}
          >
            <RefreshCw size={18} aria-hidden="true" />
          </button>
        }
      />
      <nav className="flex flex-wrap gap-2" aria-label={translate('settings', 'settings', locale)}>
        {tabs.map((entry) => (
          <button
            key={entry.id}
            type="button"
            data-settings-tab={entry.id}
            aria-pressed={entry.id === tab}
            className={`rounded-xl px-3 py-2 text-sm font-medium ${entry.id === tab ? 'bg-purple-600 text-white' : 'bg-gray-100 text-gray-700 hover:bg-gray-200'}`}
            onClick={() => setCurrent(entry.id)}
          >
            {entry.label}
          </button>
        ))}
      </nav>
      <section className="min-h-0 flex-1">{body}</section>
    </div>
  );
}

// The tabs of the settings screen: their order, labels and when they show, and how the tab to
// open is chosen (another screen can ask for one through local storage or a window event).
import { translate } from '../i18n/translate';
import type { ShopSettings, User } from '../storage/types';

export const SETTINGS_SHORTCUT_TAB_KEY = 'morvel_settings_shortcut_tab';
export const OPEN_SETTINGS_TAB_EVENT = 'morvel-open-settings-tab';
export const FIRST_TAB: SettingsTabId = 'toko';

/** Every id a request may name; "delivery" is one though the menu never lists it. */
const KNOWN_TABS = [
  'toko',
  'tableLayout',
  'sumber',
  'delivery',
  'pembayaran',
  'printer',
  'user',
  'cloud',
  'backup',
  'support',
  'tampilan',
] as const;

export type SettingsTabId = (typeof KNOWN_TABS)[number];

interface TabEntry {
  id: SettingsTabId;
  label: (locale: string) => string;
  shown: (settings: Partial<ShopSettings>) => boolean;
}

const always = () => true;
const keyed = (section: string, key: string) => (locale: string) => translate(section, key, locale);
const pair = (id: string, en: string) => (locale: string) => (locale === 'en' ? en : id);

const MENU: readonly TabEntry[] = [
  { id: 'toko', label: keyed('settings', 'store'), shown: always },
  { id: 'tableLayout', label: pair('Table Layout', 'Table Layout'), shown: (settings) => settings.diningEnabled === true },
  { id: 'sumber', label: pair('Sumber Pesanan', 'Order Sources'), shown: always },
  { id: 'pembayaran', label: keyed('settings', 'payment'), shown: always },
  { id: 'printer', label: keyed('settings', 'printer'), shown: always },
  { id: 'user', label: keyed('settings', 'users'), shown: always },
  { id: 'cloud', label: keyed('settings', 'cloud'), shown: always },
  { id: 'backup', label: keyed('settings', 'backup'), shown: always },
  { id: 'tampilan', label: keyed('settings', 'appearance'), shown: always },
  { id: 'support', label: keyed('support', 'support'), shown: always },
];

export interface SettingsTab {
  id: SettingsTabId;
  label: string;
}

/** The menu as it shows for these settings, in its order. */
export function shownTabs(settings: Partial<ShopSettings>, locale: string): SettingsTab[] {
  return MENU.filter((tab) => tab.shown(settings)).map((tab) => ({ id: tab.id, label: tab.label(locale) }));
}

/**
 * The tab a request asks for: the event's text when it has one, else the stored shortcut; the
 * shortcut is removed in every case. Null when neither names a known tab.
 */
export function requestedTab(detailTab: unknown, storage: Pick<Storage, 'getItem' | 'removeItem'> | null): SettingsTabId | null {
  let stored: string | null = null;
  try {
    stored = storage?.getItem(SETTINGS_SHORTCUT_TAB_KEY) ?? null;
    storage?.removeItem(SETTINGS_SHORTCUT_TAB_KEY);
  } catch {
    stored = null; // storage refused (private mode, quota): only the event can ask
  }
  const wanted = typeof detailTab === 'string' ? detailTab : stored;
  return KNOWN_TABS.find((id) => id === wanted) ?? null;
}

/** The tab to show: the current one while the menu lists it, else the first. */
export function visibleTab(current: SettingsTabId, tabs: readonly SettingsTab[]): SettingsTabId {
  return tabs.some((tab) => tab.id === current) ? current : FIRST_TAB;
}

/**
 * Whether the current user may see a tab's body. The users tab is the owner's alone: anyone
 * else (a staff user with the settings right, or nobody logged in) gets an empty tab.
 */
export function tabBodyAllowed(tab: SettingsTabId, user: User | null | undefined): boolean {
  if (tab === 'user') return user?.role === 'admin';
  return true;
}

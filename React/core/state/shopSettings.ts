// The normalising every settings change passes through before it reaches the state.
import { getDefaultOrderSources } from '../../storage/defaults';
import type { DiningConfig, KitchenPrintConfig, LoyaltySettings, ShopSettings } from '../../storage/types';
import { normalizeDiningAreas, normalizeDiningTables } from './diningLayout';
import { DINING_DEFAULTS, KITCHEN_PRINT_DEFAULTS } from './initialState';

type Loose = Record<string, unknown>;

const asRecord = (value: unknown): Loose | null =>
  value && typeof value === 'object' && !Array.isArray(value) ? (value as Loose) : null;

const TIME_SLOT = /^\d{2}:\d{2}$/;

/** Local backup slots: trimmed "HH:MM" texts, without duplicates, sorted; ["18:00"] when none. */
export function normalizeBackupSlots(value: unknown): string[] {
  const slots = Array.isArray(value)
    ? value.filter((slot): slot is string => typeof slot === 'string').map((slot) => slot.trim()).filter((slot) => TIME_SLOT.test(slot))
    : [];
  const unique = [...new Set(slots)].sort();
  return unique.length > 0 ? unique : ['18:00'];
}

/** Demo mode switches every feature on, whatever was stored; other settings pass unchanged. */
export function applyDemoModeSettings(settings: ShopSettings): ShopSettings {
  if (settings.isDemoMode !== true) return settings;
  const english = settings.locale === 'en';
  const storedDining = asRecord(settings.diningConfig) ?? {};
  const loyalty: LoyaltySettings = settings.loyaltySettings ?? {
    spendingRequirement: english ? 10 : 10000,
    pointsEarned: 1,
    redeemValue: english ? 1 : 100,
  };
  return {
    ...settings,
    shiftEnabled: true,
    deliveryEnabled: true,
    supplierEnabled: true,
    stockOpnameEnabled: true,
    onlineOrdersEnabled: true,
    diningEnabled: true,
    attendanceEnabled: true,
    loyaltyEnabled: true,
    uiRounded: true,
    autoBackupEnabled: true,
    morvelDeliveryEnabled: typeof settings.morvelDeliveryEnabled === 'boolean' ? settings.morvelDeliveryEnabled : false,
    localAutoBackupEnabled: false,
    localAutoBackupTimes: normalizeBackupSlots(settings.localAutoBackupTimes),
    localAutoBackupLastRunByTime: asRecord(settings.localAutoBackupLastRunByTime)
      ? (settings.localAutoBackupLastRunByTime as Record<string, number | string>)
      : {},
    diningConfig: {
      ...(storedDining as Partial<DiningConfig>),
      defaultOrderType: (storedDining.defaultOrderType as DiningConfig['defaultOrderType'] | undefined) ?? 'dine_in',
      autoQueueNumber: true,
    } as DiningConfig,
    loyaltySettings: loyalty,
  };
}

function normalizeDiningConfig(value: unknown): DiningConfig {
  const stored = asRecord(value) ?? (DINING_DEFAULTS as unknown as Loose);
  const areas = normalizeDiningAreas(stored.areas);
  return {
    ...(stored as Partial<DiningConfig>),
    defaultOrderType: stored.defaultOrderType === 'dine_in' ? 'dine_in' : 'take_away',
    autoQueueNumber: Boolean(stored.autoQueueNumber),
    areas,
    tables: normalizeDiningTables(stored.tables, areas),
  };
}

function normalizeKitchenConfig(value: unknown): KitchenPrintConfig {
  const stored = asRecord(value) ?? (KITCHEN_PRINT_DEFAULTS as unknown as Loose);
  const text = (field: unknown): string => (typeof field === 'string' ? field.trim() : '');
  const printerInterface = stored.printerInterface;
  return {
    ...(stored as Partial<KitchenPrintConfig>),
    enabled: Boolean(stored.enabled),
    useSeparatePrinter: Boolean(stored.useSeparatePrinter),
    autoPrint: stored.autoPrint !== false,
    ticketTitle: text(stored.ticketTitle),
    printerInterface: printerInterface === 'network' || printerInterface === 'usb' ? printerInterface : 'bluetooth',
    printerAddress: text(stored.printerAddress),
    paperWidth: stored.paperWidth === '80mm' ? '80mm' : '58mm',
  };
}

/** Settings as the state holds them: order sources, dining and kitchen printing always complete. */
export function normalizeShopSettings(settings: ShopSettings): ShopSettings {
  const locale = settings.locale === 'en' ? 'en' : 'id';
  return {
    ...settings,
    orderSources:
      Array.isArray(settings.orderSources) && settings.orderSources.length > 0
        ? settings.orderSources
        : getDefaultOrderSources(locale),
    diningEnabled: Boolean(settings.diningEnabled),
    diningConfig: normalizeDiningConfig(settings.diningConfig),
    kitchenPrintConfig: normalizeKitchenConfig(settings.kitchenPrintConfig),
  };
}

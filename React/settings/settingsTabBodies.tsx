// The bodies of the settings screen's own tabs. The table layout, backup, cloud and support tabs
// are other areas' screens, handed in by the app; until one lands its tab shows the
// "not available yet" panel.
import type { ComponentType } from 'react';
import { PrinterSettingsTab } from '../printing/settings/PrinterSettingsTab';
import { PaymentTab } from './pembayaran/PaymentTab';
import { OrderSourcesTab } from './sumber/OrderSourcesTab';
import { AppearanceTab } from './tampilan/AppearanceTab';
import { ShopTab } from './toko/ShopTab';
import { UsersTab } from './user/UsersTab';
import type { SettingsTabId } from './settingsTabs';

export const TAB_BODIES: Partial<Record<SettingsTabId, ComponentType>> = {
  toko: ShopTab,
  sumber: OrderSourcesTab,
  pembayaran: PaymentTab,
  printer: PrinterSettingsTab,
  user: UsersTab,
  tampilan: AppearanceTab,
};

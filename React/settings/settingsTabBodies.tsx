// The body of each settings tab. The backup, cloud and support tabs host the screens of their
// own subsystems; until those land they show the "not available yet" panel.
import type { ComponentType } from 'react';
import { TableLayoutTab } from '../operations/dining/TableLayoutTab';
import { PrinterSettingsTab } from '../printing/settings/PrinterSettingsTab';
import { PaymentTab } from './pembayaran/PaymentTab';
import { OrderSourcesTab } from './sumber/OrderSourcesTab';
import { AppearanceTab } from './tampilan/AppearanceTab';
import { ShopTab } from './toko/ShopTab';
import { UsersTab } from './user/UsersTab';
import type { SettingsTabId } from './settingsTabs';

export const TAB_BODIES: Partial<Record<SettingsTabId, ComponentType>> = {
  toko: ShopTab,
  tableLayout: TableLayoutTab,
  sumber: OrderSourcesTab,
  pembayaran: PaymentTab,
  printer: PrinterSettingsTab,
  user: UsersTab,
  tampilan: AppearanceTab,
};

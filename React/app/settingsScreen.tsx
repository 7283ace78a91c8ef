// The settings screen with the tab bodies that other areas provide.
import { CloudSettingsTab } from '../cloud/account/CloudSettingsTab';
import type { HostedSettingsTabs } from '../settings/SettingsView';
import { SettingsView } from '../settings/SettingsView';
import { SupportTab } from '../cloud/support/SupportTab';
import { TableLayoutTab } from '../operations/dining/TableLayoutTab';
import { BackupTab } from '../cloud/backup/BackupTab';

const HOSTED_SETTINGS_TABS: HostedSettingsTabs = { tableLayout: TableLayoutTab, support: SupportTab, backup: BackupTab, cloud: CloudSettingsTab };

export function SettingsScreen() {
  return <SettingsView hostedTabs={HOSTED_SETTINGS_TABS} />;
}

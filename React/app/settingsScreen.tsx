// The settings screen with the tab bodies that other areas provide.
import { CloudSettingsTab } from '../cloud/account/CloudSettingsTab';
import { CloudBackupPanel } from '../cloud/backup/CloudBackupPanel';
import type { HostedSettingsTabs } from '../settings/SettingsView';
import { SettingsView } from '../settings/SettingsView';
import { TableLayoutTab } from '../operations/dining/TableLayoutTab';

const HOSTED_SETTINGS_TABS: HostedSettingsTabs = { tableLayout: TableLayoutTab, cloud: CloudSettingsTab, backup: CloudBackupPanel };

export function SettingsScreen() {
  return <SettingsView hostedTabs={HOSTED_SETTINGS_TABS} />;
}

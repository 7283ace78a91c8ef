// The settings tab "support": the support centre for the account's subscriber id, feeding the
// settings menu's unread badge.
import { publishSupportUnreadCount } from '../../core/appShell/supportUnread';
import { usePOS } from '../../core/provider/usePOS';
import { SupportCenter } from './SupportCenter';

export function SupportTab() {
  const { state } = usePOS();
  return <SupportCenter subscriberId={state.cloud.subscriberId || state.shopSettings.subscriberId || ''} onUnreadCountChange={publishSupportUnreadCount} />;
}

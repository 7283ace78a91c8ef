// The sixteen permission switches of a staff user, in their two groups.
import { translate } from '../../i18n/translate';
import type { UserPermissions } from '../../storage/types';
import { SwitchRow } from '../controls';
import { pick } from '../texts';
import { PERMISSION_SWITCHES, withSwitch, type PermissionGroup } from './userForms';

const NAV_ENGLISH: Record<string, string> = { inventory: 'Inventory', customers: 'Customers', suppliers: 'Suppliers', reports: 'Reports', history: 'History', logs: 'Logs', settings: 'Settings' };

function switchLabel(label: (typeof PERMISSION_SWITCHES)[number]['label'], locale: string): string {
  if ('nav' in label) return translate('nav', label.nav, locale) || NAV_ENGLISH[label.nav];
  return pick(locale, label.id, label.en);
}

export function PermissionSwitches({ permissions, locale, onChange }: { permissions: UserPermissions; locale: string; onChange: (next: UserPermissions) => void }) {
  const group = (id: PermissionGroup, title: string) => (
    <fieldset className="rounded-xl border border-gray-100 p-3" data-permission-group={id}>
      <legend className="px-1 text-xs font-semibold uppercase text-gray-500">{title}</legend>
      {PERMISSION_SWITCHES.filter((entry) => entry.group === id).map((entry) => (
        <SwitchRow
          key={entry.flag}
          label={switchLabel(entry.label, locale)}
          checked={permissions[entry.flag] === true}
          disabled={entry.locked}
          onToggle={() => onChange(withSwitch(permissions, entry.flag))}
        />
      ))}
    </fieldset>
  );
  return (
    <div className="grid gap-3 sm:grid-cols-2">
      {group('page', pick(locale, 'Akses Halaman', 'Page Access'))}
      {group('feature', pick(locale, 'Akses Fitur & Data', 'Feature & Data Access'))}
    </div>
  );
}

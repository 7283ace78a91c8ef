// The left column: brand mark, the navigation buttons the user may see, help, and login/logout.
import {
  BarChart3,
  Bike,
  ClipboardCheck,
  Clock,
  History,
  Keyboard,
  LogIn,
  LogOut,
  type LucideIcon,
  Package,
  ScrollText,
  Settings,
  Truck,
  UserCheck,
  Users,
  Wallet,
  X,
} from 'lucide-react';
import { translate } from '../../i18n/translate';
import { BrandMark } from '../chrome/BrandMark';
import { SHORTCUT_HELP_TEXT } from '../keyboard/shortcutTable';
import type { ViewName } from '../state/stateTypes';
import type { SidebarEntry } from './permissions';
import { viewLabel } from './viewTypes';
import { supportBadgeText, useSupportUnreadCount } from './supportUnread';

const ICONS: Record<SidebarEntry, LucideIcon> = {
  inventory: Package,
  customers: Users,
  suppliers: Truck,
  reports: BarChart3,
  history: History,
  expenses: Wallet,
  logs: ScrollText,
  shift: Clock,
  stockOpname: ClipboardCheck,
  delivery: Bike,
  attendance: UserCheck,
  settings: Settings,
};

interface SidebarButtonProps {
  icon: LucideIcon;
  label: string;
  active?: boolean;
  drawer: boolean;
  onClick: () => void;
  testId?: string;
  /** A small count on the icon (the support tickets' unread answers on settings). */
  badge?: string;
}

export function SidebarButton({ icon: Icon, label, active = false, drawer, onClick, testId, badge }: SidebarButtonProps) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      aria-current={active ? 'page' : undefined}
      data-testid={testId}
      onClick={onClick}
      className={`group relative flex items-center gap-3 rounded-xl p-3 transition-all ${drawer ? 'w-full' : 'justify-center'} ${
        active ? 'bg-purple-600 text-white' : 'text-gray-500 hover:bg-gray-100 hover:text-gray-800'
      }`}
    >
      <Icon size={22} aria-hidden="true" className="shrink-0" />
      {badge && (
        <span data-testid={testId ? `${testId}-badge` : undefined} className="absolute right-1 top-1 min-w-[1.1rem] rounded-full bg-red-500 px-1 text-center text-[10px] font-bold leading-4 text-white">
          {badge}
        </span>
      )}
      {drawer ? (
        <span className="text-sm font-medium">{label}</span>
      ) : (
        <span className="pointer-events-none absolute left-full z-50 ml-3 hidden whitespace-nowrap rounded-lg bg-gray-900 px-2 py-1 text-xs font-medium text-white group-hover:block">
          {label}
        </span>
      )}
    </button>
  );
}

export interface SidebarProps {
  entries: SidebarEntry[];
  activeView: ViewName;
  locale: string;
  loggedIn: boolean;
  /** The mobile drawer form: labels beside the icons and a close button. */
  drawer: boolean;
  showHelpButton: boolean;
  onNavigate: (view: ViewName) => void;
  onHelp: () => void;
  onLogout: () => void;
  onLogin: () => void;
  onClose?: () => void;
}

export function Sidebar({ entries, activeView, locale, loggedIn, drawer, showHelpButton, onNavigate, onHelp, onLogout, onLogin, onClose }: SidebarProps) {
  const lang = locale === 'en' ? 'en' : 'id';
  const supportBadge = supportBadgeText(useSupportUnreadCount());
  return (
    <nav
      aria-label="Sidebar"
      className={`flex h-full flex-col gap-1 border-r border-gray-100 bg-white p-3 ${drawer ? 'w-64' : 'w-20 items-center'}`}
      data-testid="sidebar"
    >
      <div className={`mb-3 flex items-center ${drawer ? 'justify-between' : 'justify-center'}`}>
        <button type="button" title={translate('nav', 'cashier', locale)} aria-label={translate('nav', 'cashier', locale)} onClick={() => onNavigate('sales')}>
          <BrandMark size={44} />
        </button>
        {drawer && onClose && (
          <button type="button" aria-label={translate('common', 'close', locale)} className="rounded-lg p-2 text-gray-500 hover:bg-gray-100" onClick={onClose}>
            <X size={20} aria-hidden="true" />
          </button>
        )}
      </div>
      <div className={`custom-scrollbar flex flex-1 flex-col gap-1 overflow-y-auto ${drawer ? '' : 'items-center'}`}>
        {entries.map((entry) => (
          <SidebarButton
            key={entry}
            icon={ICONS[entry]}
            label={viewLabel(entry, locale)}
            active={activeView === entry}
            drawer={drawer}
            onClick={() => onNavigate(entry)}
            testId={`nav-${entry}`}
            badge={entry === 'settings' ? supportBadge : undefined}
          />
        ))}
      </div>
      <div className={`flex flex-col gap-1 border-t border-gray-100 pt-2 ${drawer ? '' : 'items-center'}`}>
        {showHelpButton && <SidebarButton icon={Keyboard} label={SHORTCUT_HELP_TEXT.sidebarButton[lang]} drawer={drawer} onClick={onHelp} testId="nav-help" />}
        {loggedIn ? (
          <SidebarButton icon={LogOut} label="Logout" drawer={drawer} onClick={onLogout} testId="nav-logout" />
        ) : (
          <SidebarButton icon={LogIn} label="Login" drawer={drawer} onClick={onLogin} testId="nav-login" />
        )}
      </div>
    </nav>
  );
}

// The bar above the screen: menu (mobile), shop logo or name, cloud status, theme, low stock,
// online orders and the user.
import { AlertTriangle, Globe, Menu, Moon, Sun, UserCircle } from 'lucide-react';
import { translate } from '../../i18n/translate';
import type { ShopSettings, User } from '../../storage/types';
import type { CloudState } from '../state/stateTypes';

export interface HeaderProps {
  locale: string;
  settings: ShopSettings;
  cloud: CloudState;
  user: User | null;
  isMobile: boolean;
  dark: boolean;
  lowStockCount: number;
  showLowStock: boolean;
  pendingOnlineCount: number;
  onMenu: () => void;
  onToggleTheme: () => void;
  onLowStock: () => void;
  onOnlineOrders: () => void;
  onUser: () => void;
}

export function Header(props: HeaderProps) {
  const { locale, settings, cloud, user, isMobile, dark, lowStockCount, showLowStock, pendingOnlineCount } = props;
  const t = (section: string, key: string) => translate(section, key, locale);
  const shopName = settings.name || settings.shopName || t('common', 'appName');
  const cloudUp = cloud.status === 'connected' || (cloud.status as string) === 'online';
  const role = user ? (user.role === 'admin' ? t('login', 'admin') : t('login', 'cashier')) : t('login', 'guest');
  const lowStockTitle = locale === 'en' ? `${lowStockCount} products low on stock` : `Ada ${lowStockCount} produk stok menipis`;

  return (
    <header className="flex h-16 shrink-0 items-center justify-between gap-3 border-b border-gray-100 bg-white px-4" data-testid="app-header">
      <div className="flex min-w-0 items-center gap-3">
        {isMobile && (
          <button type="button" aria-label="Menu" className="rounded-lg p-2 text-gray-600 hover:bg-gray-100" onClick={props.onMenu}>
            <Menu size={22} aria-hidden="true" />
          </button>
        )}
        {settings.logo ? (
          <img src={settings.logo} alt={shopName} className={`h-9 max-w-[10rem] object-contain ${dark ? 'invert' : ''}`} />
        ) : (
          <span className="truncate text-lg font-bold text-gray-900">{shopName}</span>
        )}
        {cloud.connected && (
          <span className="flex items-center gap-1.5 text-xs font-medium text-gray-500" data-testid="cloud-status">
            <span className={`h-2 w-2 rounded-full ${cloudUp ? 'animate-pulse bg-green-500' : 'bg-gray-400'}`} aria-hidden="true" />
            {cloudUp ? t('nav', 'online') : t('nav', 'offline')}
          </span>
        )}
      </div>
      <div className="flex shrink-0 items-center gap-2">
        {!isMobile && (
          <button
            type="button"
            title={dark ? t('settings', 'darkMode') : t('settings', 'lightMode')}
            aria-label={dark ? t('settings', 'darkMode') : t('settings', 'lightMode')}
            className="rounded-xl p-2 text-gray-600 hover:bg-gray-100"
            onClick={props.onToggleTheme}
            data-testid="theme-toggle"
          >
            {dark ? <Moon size={20} aria-hidden="true" /> : <Sun size={20} aria-hidden="true" />}
          </button>
        )}
        {showLowStock && lowStockCount > 0 && (
          <button
            type="button"
            title={lowStockTitle}
            aria-label={lowStockTitle}
            className="flex items-center gap-1 rounded-xl bg-yellow-50 px-2.5 py-1.5 text-sm font-semibold text-yellow-700 hover:bg-yellow-100"
            onClick={props.onLowStock}
            data-testid="low-stock-badge"
          >
            <AlertTriangle size={16} aria-hidden="true" />
            {lowStockCount}
          </button>
        )}
        {settings.onlineOrdersEnabled && (
          <button
            type="button"
            title={t('onlineOrders', 'title')}
            aria-label={t('onlineOrders', 'title')}
            className="relative rounded-xl p-2 text-gray-600 hover:bg-gray-100"
            onClick={props.onOnlineOrders}
            data-testid="online-orders-button"
          >
            <Globe size={20} aria-hidden="true" />
            {pendingOnlineCount > 0 && (
              <span className="absolute -right-1 -top-1 min-w-[1.25rem] rounded-full bg-red-500 px-1 text-center text-[11px] font-bold text-white">
                {pendingOnlineCount}
              </span>
            )}
          </button>
        )}
        <div className="hidden text-right sm:block">
          <div className="text-sm font-semibold text-gray-900" data-testid="header-user-name">
            {user?.name || t('login', 'guest')}
          </div>
          <div className="text-xs text-gray-500">{role}</div>
        </div>
        <button
          type="button"
          title={t('settings', 'users')}
          aria-label={t('settings', 'users')}
          className="rounded-xl p-2 text-gray-600 hover:bg-gray-100"
          onClick={props.onUser}
        >
          <UserCircle size={26} aria-hidden="true" />
        </button>
      </div>
    </header>
  );
}

// The cashier screen's main area (view "sales"): on the phone its own top bar, then the
// product browser. The cart panel is the frame's right column (or the phone's cart sheet).
import { AlertTriangle, Globe, Menu, ShoppingCart, UserCircle } from 'lucide-react';
import { useEffect, useMemo } from 'react';
import { openLowStock, openUsersTab } from '../core/appShell/headerJumps';
import { countLowStockProducts } from '../core/appShell/lowStock';
import { canOpenView } from '../core/appShell/permissions';
import type { ViewScreenProps } from '../core/appShell/viewTypes';
import { usePOS } from '../core/provider/usePOS';
import { registerLookupShell } from './browser/lookupShell';
import { ProductBrowser } from './browser/ProductBrowser';
import { useBarcodeLookup } from './browser/useBarcodeLookup';

function PhoneTopBar({ shell }: ViewScreenProps) {
  const { state, locale } = usePOS();
  const settings = state.shopSettings;
  const lowStock = useMemo(
    () => countLowStockProducts(state.baseProducts, state.skus, settings.lowStockAlertThreshold),
    [state.baseProducts, state.skus, settings.lowStockAlertThreshold],
  );
  const name = settings.name || settings.shopName || 'Morvel POS';
  return (
    <header className="flex h-14 items-center gap-2 border-b border-gray-100 bg-white px-3" data-testid="sales-top-bar">
      <button type="button" aria-label="Menu" className="rounded-lg p-2 text-gray-600" onClick={() => shell.openMobileSidebar()}>
        <Menu size={20} aria-hidden="true" />
      </button>
      <div className="min-w-0 flex-1">
        {settings.logo ? <img src={settings.logo} alt={name} className="h-8 max-w-[8rem] object-contain" /> : <span className="truncate font-semibold">{name}</span>}
      </div>
      {canOpenView(state.currentUser, 'inventory') && lowStock > 0 && (
        <button
          type="button"
          aria-label={locale === 'en' ? 'Low stock' : 'Stok menipis'}
          className="rounded-lg p-2 text-orange-600"
          onClick={() => openLowStock(shell.navigateTo)}
        >
          <AlertTriangle size={20} aria-hidden="true" />
        </button>
      )}
      {settings.onlineOrdersEnabled && (
        <button type="button" aria-label="Online orders" className="rounded-lg p-2 text-gray-600" onClick={() => shell.navigateTo('onlineOrders')}>
          <Globe size={20} aria-hidden="true" />
        </button>
      )}
      <button type="button" aria-label={locale === 'en' ? 'Cart' : 'Keranjang'} className="relative rounded-lg p-2 text-gray-700" onClick={() => shell.openMobileCart()}>
        <ShoppingCart size={20} aria-hidden="true" />
        {state.cart.length > 0 && (
          <span className="absolute -right-0.5 -top-0.5 min-w-[1.1rem] rounded-full bg-purple-600 px-1 text-center text-[10px] font-bold text-white">{state.cart.length}</span>
        )}
      </button>
      <button type="button" aria-label="Users" className="rounded-lg p-2 text-gray-600" onClick={() => openUsersTab(shell.navigateTo)}>
        <UserCircle size={20} aria-hidden="true" />
      </button>
    </header>
  );
}

export function SalesView({ shell }: ViewScreenProps) {
  const lookupBarcode = useBarcodeLookup(shell);
  useEffect(() => registerLookupShell(shell), [shell]);
  return (
    <div className="flex h-full flex-col" data-testid="sales-view">
      {shell.isMobile && <PhoneTopBar shell={shell} />}
      <div className="min-h-0 flex-1">
        <ProductBrowser shell={shell} lookupBarcode={lookupBarcode} />
      </div>
    </div>
  );
}

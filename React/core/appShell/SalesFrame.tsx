// The main area with the screen of the active view, and the cart column of the sales view:
// a right-hand column on tablet and desktop, a sheet with a bottom bar on mobile.
import { ShoppingCart, X } from 'lucide-react';
import { type ComponentType, type ReactNode, useEffect, useLayoutEffect, useRef } from 'react';
import { translate } from '../../i18n/translate';
import type { ViewName } from '../state/stateTypes';
import type { AppShellActions } from './shellActions';
import type { ViewScreenProps } from './viewTypes';

export const BOTTOM_BAR_GAP_PX = 12;
export const BOTTOM_BAR_FALLBACK = 'calc(92px + env(safe-area-inset-bottom))';

export interface SalesFrameProps {
  activeView: ViewName;
  screen: ReactNode;
  cartPanel: ComponentType<ViewScreenProps> | null;
  shell: AppShellActions;
  isMobile: boolean;
  mobileCart: boolean;
  setMobileCart: (open: boolean) => void;
  cartCount: number;
  total: number | undefined;
  formatCurrency: (amount: number) => string;
  locale: string;
  onBottomOffset: (offset: string) => void;
}

function CartColumn({ cartPanel: Panel, shell }: { cartPanel: ComponentType<ViewScreenProps> | null; shell: AppShellActions }) {
  return Panel ? <Panel shell={shell} /> : <div className="h-full" data-testid="cart-placeholder" />;
}

export function SalesFrame(props: SalesFrameProps) {
  const { activeView, screen, cartPanel, shell, isMobile, mobileCart, setMobileCart, cartCount, total, formatCurrency, locale, onBottomOffset } = props;
  const onSales = activeView === 'sales';
  const showBottomBar = isMobile && onSales && !mobileCart;
  const bar = useRef<HTMLButtonElement | null>(null);

  // While the bottom bar shows, the toasts sit above it: its height plus a gap, re-measured on resize.
  useLayoutEffect(() => {
    if (!showBottomBar) {
      onBottomOffset('0px');
      return undefined;
    }
    const measure = () => {
      const height = bar.current?.getBoundingClientRect().height ?? 0;
      onBottomOffset(height > 0 ? `${Math.round(height) + BOTTOM_BAR_GAP_PX}px` : BOTTOM_BAR_FALLBACK);
    };
    measure();
    window.addEventListener('resize', measure);
    return () => window.removeEventListener('resize', measure);
  }, [showBottomBar, onBottomOffset]);

  useEffect(() => () => onBottomOffset('0px'), [onBottomOffset]);

  const items = cartCount === 0 ? (locale === 'en' ? 'Empty' : 'Kosong') : `${cartCount} item`;

  return (
    <div className="flex min-h-0 flex-1">
      <main className="custom-scrollbar min-w-0 flex-1 overflow-y-auto" data-testid="main-area" style={showBottomBar ? { paddingBottom: 'var(--bottom-ui-offset)' } : undefined}>
        {screen}
      </main>
      {!isMobile && onSales && (
        <aside className="h-full w-80 shrink-0 border-l border-gray-100 bg-white lg:w-[21.25rem]" data-testid="cart-column">
          <CartColumn cartPanel={cartPanel} shell={shell} />
        </aside>
      )}
      {isMobile && mobileCart && (
        <div className="fixed inset-0 z-[140]">
          <div className="absolute inset-0 bg-black/50" onClick={() => setMobileCart(false)} data-testid="cart-backdrop" />
          <div className="animate-in absolute inset-y-0 right-0 flex w-full flex-col bg-white" data-testid="cart-sheet">
            <div className="p-2">
              <button type="button" aria-label={translate('common', 'close', locale)} className="rounded-lg p-2 text-gray-600 hover:bg-gray-100" onClick={() => setMobileCart(false)}>
                <X size={20} aria-hidden="true" />
              </button>
            </div>
            <div className="min-h-0 flex-1">
              <CartColumn cartPanel={cartPanel} shell={shell} />
            </div>
          </div>
        </div>
      )}
      {showBottomBar && (
        <button
          ref={bar}
          type="button"
          className="fixed inset-x-3 z-[120] flex items-center gap-3 rounded-2xl bg-purple-600 px-4 py-3 text-white shadow-lg"
          style={{ bottom: 'calc(12px + env(safe-area-inset-bottom))' }}
          onClick={() => setMobileCart(true)}
          data-testid="mobile-cart-bar"
        >
          <span className="relative">
            <ShoppingCart size={22} aria-hidden="true" />
            {cartCount > 0 && (
              <span className="absolute -right-2 -top-2 min-w-[1.25rem] rounded-full bg-white px-1 text-center text-[11px] font-bold text-purple-700">
                {cartCount > 99 ? '99+' : cartCount}
              </span>
            )}
          </span>
          <span className="flex flex-col items-start leading-tight">
            <span className="text-sm font-semibold">{translate('nav', 'cart', locale)}</span>
            <span className="text-xs opacity-80">{items}</span>
          </span>
          <span className="ml-auto text-base font-bold">{formatCurrency(total ?? 0)}</span>
        </button>
      )}
    </div>
  );
}

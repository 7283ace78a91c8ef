// `lookupBarcode` bound to the page: the state's catalogue, the cart and the screen.
import { useCallback, useRef } from 'react';
import type { AppShellActions } from '../../core/appShell/shellActions';
import { MOBILE_QUERY, useMediaQuery } from '../../core/chrome/useMediaQuery';
import type { BarcodeLookupResult } from '../../core/keyboard/wedgeToast';
import { usePOS } from '../../core/provider/usePOS';
import { raiseToast } from '../../core/sale/saleContext';
import { isCartSheetOpen } from './cartSheetPresence';
import { lookupBarcode } from './lookupBarcode';
import { registeredLookupShell } from './lookupShell';

export type PageLookupBarcode = (code: string, forceAdd?: boolean) => BarcodeLookupResult;

/** A stable lookup that reads the latest state when it runs. */
export function useBarcodeLookup(shell: AppShellActions | null = null): PageLookupBarcode {
  const pos = usePOS();
  const isMobile = useMediaQuery(MOBILE_QUERY);
  const latest = useRef({ pos, isMobile, shell });
  latest.current = { pos, isMobile, shell };

  return useCallback((code: string, forceAdd = false) => {
    const { pos: current, isMobile: mobile, shell: own } = latest.current;
    const { state } = current;
    const preferSearch = state.activeView !== 'sales' || (mobile && !isCartSheetOpen());
    return lookupBarcode(code, forceAdd, {
      skus: state.skus,
      products: state.baseProducts,
      preferSearch,
      locale: current.locale,
      addToCart: current.addToCart,
      setSearchQuery: current.setSearchQuery,
      openVariantPicker: (product, skus) => (own ?? registeredLookupShell())?.openVariantPicker(product, skus),
      notify: raiseToast,
    });
  }, []);
}

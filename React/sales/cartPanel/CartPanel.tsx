// The right side of the cashier screen: sale date, scan-to-cart, open bills, the order row,
// the cart lines and the footer with the totals, payment tiles and actions.
import { ClipboardList, ScanLine, Trash2 } from 'lucide-react';
import { useCallback, useEffect, useMemo, useState } from 'react';
import type { ViewScreenProps } from '../../core/appShell/viewTypes';
import { toDateKey } from '../../core/format';
import { usePOS } from '../../core/provider/usePOS';
import type { CartLine } from '../../storage/types';
import { canBackdate } from '../../core/sale/cart/backdating';
import { OpenBillsModal } from '../openBills/OpenBillsModal';
import { markCartSheetMounted } from '../browser/cartSheetPresence';
import { playScanBeep } from '../browser/scanBeep';
import { notFoundText } from '../browser/browserTexts';
import { useBarcodeLookup } from '../browser/useBarcodeLookup';
import { raiseToast } from '../../core/sale/saleContext';
import { TableBoardDialog } from '../tableBoard/TableBoardDialog';
import { CartFooter } from './CartFooter';
import { CartItem } from './CartItem';
import { panelLines } from './cartPanelModel';
import { cartText } from './cartTexts';
import { OrderRow } from './OrderRow';

const DAY_MS = 86_400_000;

export interface CartPanelProps extends ViewScreenProps {
  /** The hand-off to the payment dialogs; opens the state's payment dialog unless given. */
  onPay?: () => void;
}

export function CartPanel({ shell, onPay }: CartPanelProps) {
  const pos = usePOS();
  const { state, locale, formatCurrency, updateCartItem, removeFromCart } = pos;
  const t = (key: Parameters<typeof cartText>[0]) => cartText(key, locale);
  const lookupBarcode = useBarcodeLookup(shell);
  const [billsOpen, setBillsOpen] = useState(false);
  const [boardOpen, setBoardOpen] = useState(false);

  // On the phone the panel only exists inside the cart sheet.
  useEffect(() => (shell.isMobile ? markCartSheetMounted() : undefined), [shell.isMobile]);

  const lines = useMemo(() => panelLines(state.cart, t('adjustment')), [state.cart, locale]); // eslint-disable-line react-hooks/exhaustive-deps
  const user = state.currentUser;
  const permissions = user?.permissions as { showDiscountButton?: boolean } | null | undefined;
  const showDiscountButton = permissions?.showDiscountButton !== false;

  const onUpdateQuantity = useCallback(
    (skuId: string, delta: number) => {
      const line = state.cart.find((candidate) => candidate.skuId === skuId);
      if (line) updateCartItem(skuId, { quantity: Math.max(1, line.quantity + delta) });
    },
    [state.cart, updateCartItem],
  );
  const onSetQuantity = useCallback((skuId: string, quantity: number) => updateCartItem(skuId, { quantity: Math.max(1, quantity) }), [updateCartItem]);
  const onUpdateNote = useCallback((skuId: string, note: string) => updateCartItem(skuId, { note }), [updateCartItem]);
  const onApplyDiscount = useCallback(
    (skuId: string) => {
      const line: CartLine | undefined = state.cart.find((candidate) => candidate.skuId === skuId);
      if (line) shell.openItemDiscount(line);
    },
    [state.cart, shell],
  );

  const scanToCart = () =>
    shell.handleOpenScanner((code) => {
      const result = lookupBarcode(code, true);
      if (result === 'added') playScanBeep();
      else if (result === false) raiseToast(notFoundText(code, locale), 'error');
    }, true);

  const today = toDateKey(Date.now());
  const saleDay = state.transactionDate !== undefined ? toDateKey(state.transactionDate) : today;

  return (
    <div className="flex h-full flex-col bg-white" data-testid="cart-panel">
      <div className="flex items-center gap-2 p-3">
        {canBackdate(user) && (
          <input
            type="date"
            aria-label={t('saleDate')}
            value={saleDay}
            min={toDateKey(Date.now() - 7 * DAY_MS)}
            max={today}
            onChange={(event) => pos.setTransactionDate(event.target.value === '' || event.target.value === today ? undefined : event.target.value)}
            className="min-w-0 flex-1 rounded-lg border border-gray-200 px-2 py-1 text-xs"
          />
        )}
        <button type="button" title={t('scanToCart')} aria-label={t('scanToCart')} onClick={scanToCart} className="rounded-lg border border-gray-200 p-2 text-gray-600">
          <ScanLine size={16} aria-hidden="true" />
        </button>
        <button type="button" title={t('openBills')} aria-label={t('openBills')} onClick={() => setBillsOpen(true)} className="relative rounded-lg border border-gray-200 p-2 text-gray-600" data-testid="open-bills-button">
          <ClipboardList size={16} aria-hidden="true" />
          {state.drafts.length > 0 && (
            <span className="absolute -right-1 -top-1 min-w-[1rem] rounded-full bg-purple-600 px-1 text-center text-[10px] text-white">{state.drafts.length}</span>
          )}
        </button>
        <button
          type="button"
          title={t('clearCart')}
          aria-label={t('clearCart')}
          disabled={state.cart.length === 0}
          onClick={() => pos.clearCart()}
          className="ml-auto rounded-lg border border-gray-200 p-2 text-red-500 disabled:opacity-40"
        >
          <Trash2 size={16} aria-hidden="true" />
        </button>
      </div>

      <OrderRow shell={shell} onOpenTableBoard={() => setBoardOpen(true)} />

      <div className="min-h-0 flex-1 overflow-y-auto p-3">
        {lines.length === 0 ? (
          <p className="py-10 text-center text-sm text-gray-400">{t('selectProduct')}</p>
        ) : (
          <ul className="flex flex-col gap-2" data-testid="cart-lines">
            {lines.map((line) => (
              <CartItem
                key={line.skuId}
                item={line}
                onUpdateQuantity={onUpdateQuantity}
                onSetQuantity={onSetQuantity}
                onUpdateNote={onUpdateNote}
                onRemove={removeFromCart}
                onApplyDiscount={onApplyDiscount}
                showDiscountButton={showDiscountButton}
                locale={locale}
                formatCurrency={formatCurrency}
              />
            ))}
          </ul>
        )}
      </div>

      <CartFooter shell={shell} lines={lines} onPay={onPay ?? (() => pos.setShowPaymentModal(true))} />

      <OpenBillsModal isOpen={billsOpen} onClose={() => setBillsOpen(false)} />
      {boardOpen && <TableBoardDialog onClose={() => setBoardOpen(false)} onOpenBills={() => setBillsOpen(true)} />}
    </div>
  );
}

// The cart panel's footer: details with the manual discount and the summary, the total, the
// payment tiles and the action buttons.
import { Loader2 } from 'lucide-react';
import { useState } from 'react';
import type { AppShellActions } from '../../core/appShell/shellActions';
import { getDeliveryFee } from '../../base/deliveryFee';
import { renderPaymentMethodIcon } from '../../core/paymentMethods';
import { usePOS } from '../../core/provider/usePOS';
import { getEffectiveOrderType } from '../../core/sale/cart/orderType';
import { raiseToast } from '../../core/sale/saleContext';
import { maxRedeemablePoints } from '../../core/sale/totals';
import { AdjustmentDialog } from './AdjustmentDialog';
import { type PanelLine, paymentTiles } from './cartPanelModel';
import { cartText } from './cartTexts';
import { OrderReviewDialog } from './OrderReviewDialog';

const TILE_COLUMNS = ['grid-cols-1', 'grid-cols-1', 'grid-cols-2', 'grid-cols-3', 'grid-cols-4'];

export interface CartFooterProps {
  shell: AppShellActions;
  lines: readonly PanelLine[];
  /** The hand-off to the payment dialogs. */
  onPay: () => void;
}

/** The pay button's check: a local delivery needs an address. */
export function payRefusal(state: ReturnType<typeof usePOS>['state'], locale: string): string | null {
  if (state.cartSource === 'local' && getEffectiveOrderType(state) === 'delivery' && (state.onlineOrderContext?.customerAddress ?? '').trim() === '') {
    return cartText('deliveryAddressRequired', locale);
  }
  return null;
}

export function CartFooter({ shell, lines, onPay }: CartFooterProps) {
  const pos = usePOS();
  const { state, locale, formatCurrency } = pos;
  const settings = state.shopSettings;
  const t = (key: Parameters<typeof cartText>[0]) => cartText(key, locale);
  const [detailsOpen, setDetailsOpen] = useState(false);
  const [adjustmentOpen, setAdjustmentOpen] = useState(false);
  const [reviewOpen, setReviewOpen] = useState(false);

  const empty = state.cart.length === 0;
  const loyaltyOn = settings.loyaltyEnabled === true;
  const customer = state.selectedCustomer;
  const member = customer?.isMember === true;
  const deliveryFee = getDeliveryFee({ onlineOrderContext: state.onlineOrderContext });
  const adjustmentCount = lines.filter((line) => line.adjustment).length;
  const tiles = paymentTiles(settings);
  const moreSelected = tiles.more.some((tile) => tile.id === state.paymentMethod);
  const tileCount = tiles.primary.length + (tiles.more.length > 0 ? 1 : 0);
  const currencyMark = settings.currencySymbol || settings.currency || 'Rp';
  const row = (label: string, value: string, testId?: string) => (
    <p className="flex justify-between text-sm" data-testid={testId}>
      <span className="text-gray-500">{label}</span>
      <span>{value}</span>
    </p>
  );

  const usePoints = () => {
    if (state.pointsToRedeem > 0) {
      pos.setPointsToRedeem(0);
      return;
    }
    const points = maxRedeemablePoints(pos.subtotal, settings.loyaltySettings?.redeemValue, Number(customer?.points) || 0);
    if (points > 0) pos.setPointsToRedeem(points);
    else raiseToast(t('notEnoughPoints'), 'warning');
  };

  const pay = () => {
    const refusal = payRefusal(state, locale);
    if (refusal) {
      raiseToast(refusal, 'warning');
      return;
    }
    onPay();
  };

  return (
    <div className="flex flex-col gap-2 border-t border-gray-100 p-3">
      <button type="button" onClick={() => setDetailsOpen((was) => !was)} aria-expanded={detailsOpen} className="self-start text-xs font-semibold text-purple-600">
        {t('details')}
      </button>
      {detailsOpen && !empty && (
        <div className="flex items-center gap-2 text-sm" data-testid="manual-discount">
          <span className="text-gray-500">{t('manualDiscount')}</span>
          <input
            type="number"
            min={0}
            aria-label={t('manualDiscount')}
            value={state.manualDiscount > 0 ? state.manualDiscount : ''}
            onChange={(event) => pos.setManualDiscount(event.target.value === '' ? 0 : Number(event.target.value) || 0, state.manualDiscountType)}
            className="w-24 rounded-lg border border-gray-200 px-2 py-1"
          />
          <button
            type="button"
            aria-pressed={state.manualDiscountType === 'nominal'}
            onClick={() => pos.setManualDiscount(state.manualDiscount, 'nominal')}
            className={`rounded px-2 py-1 ${state.manualDiscountType === 'nominal' ? 'bg-purple-600 text-white' : 'bg-gray-100'}`}
          >
            {currencyMark}
          </button>
          <button
            type="button"
            aria-pressed={state.manualDiscountType === 'percentage'}
            onClick={() => pos.setManualDiscount(state.manualDiscount, 'percentage')}
            className={`rounded px-2 py-1 ${state.manualDiscountType === 'percentage' ? 'bg-purple-600 text-white' : 'bg-gray-100'}`}
          >
            %
          </button>
          {state.manualDiscount > 0 && (
            <button type="button" onClick={() => pos.setManualDiscount(0, 'nominal')} className="text-xs text-red-600">
              {t('remove')}
            </button>
          )}
          {pos.manualDiscountValue > 0 && <span className="ml-auto text-red-600">-{formatCurrency(pos.manualDiscountValue)}</span>}
        </div>
      )}
      {detailsOpen && (
        <div className="flex flex-col gap-0.5" data-testid="cart-summary">
          {row(t('subtotal'), formatCurrency(pos.subtotal))}
          {row(`${t('tax')} (${settings.taxRate ?? 0}%)`, formatCurrency(pos.tax))}
          {pos.serviceCharge > 0 &&
            row(
              `${t('serviceCharge')} (${settings.serviceChargeType === 'percentage' ? `${settings.serviceChargeRate ?? 0}%` : formatCurrency(Number(settings.serviceChargeRate) || 0)})`,
              formatCurrency(pos.serviceCharge),
            )}
          {pos.memberDiscount > 0 && row(t('memberDiscount'), `-${formatCurrency(pos.memberDiscount)}`)}
          {pos.manualDiscountValue > 0 && row(t('manualDiscount'), `-${formatCurrency(pos.manualDiscountValue)}`)}
          {loyaltyOn && pos.pointsDiscount > 0 && row(t('pointRedeemed'), `-${formatCurrency(pos.pointsDiscount)}`)}
          {pos.adjustmentTotal !== 0 && row(t('adjustment'), `${pos.adjustmentTotal >= 0 ? '+' : '-'}${formatCurrency(Math.abs(pos.adjustmentTotal))}`)}
          {loyaltyOn && pos.pointsEarned > 0 && member && row(t('earnPoints'), `+${pos.pointsEarned} ${t('pointsEarned')}`)}
          {deliveryFee > 0 && row(t('deliveryFee'), formatCurrency(deliveryFee))}
        </div>
      )}
      <p className="flex items-baseline justify-between">
        <span className="text-sm font-semibold">{t('total')}</span>
        <span className="text-xl font-bold text-purple-700" data-testid="cart-total">
          {formatCurrency(pos.total)}
        </span>
      </p>

      <div className={`grid gap-2 ${TILE_COLUMNS[Math.min(4, tileCount)]}`}>
        {tiles.primary.map((tile) => (
          <button
            key={tile.id}
            type="button"
            aria-pressed={state.paymentMethod === tile.id}
            onClick={() => pos.setPaymentMethod(tile.id)}
            className={`flex flex-col items-center gap-1 rounded-xl border px-1 py-2 text-xs ${state.paymentMethod === tile.id ? 'border-purple-500 bg-purple-50 text-purple-700' : 'border-gray-200'}`}
          >
            {renderPaymentMethodIcon(tile.icon)}
            <span className="w-full truncate text-center">{tile.name}</span>
          </button>
        ))}
        {tiles.more.length > 0 && (
          <button
            type="button"
            aria-pressed={moreSelected}
            onClick={() => shell.openMorePayments()}
            className={`flex flex-col items-center gap-1 rounded-xl border px-1 py-2 text-xs ${moreSelected ? 'border-purple-500 bg-purple-50 text-purple-700' : 'border-gray-200'}`}
          >
            <span aria-hidden="true">⋯</span>
            <span>{t('more')}</span>
          </button>
        )}
      </div>

      <div className="flex flex-wrap gap-2">
        {loyaltyOn && member && !empty && (
          <button type="button" onClick={usePoints} className="rounded-xl border border-purple-200 px-3 py-2 text-xs font-semibold text-purple-700">
            {state.pointsToRedeem > 0 ? `${t('using')} ${state.pointsToRedeem} PTS` : t('usePoints')}
          </button>
        )}
        <button
          type="button"
          disabled={empty}
          title={adjustmentCount > 0 ? `${t('adjustment')} (${adjustmentCount})` : t('addAdjustment')}
          onClick={() => setAdjustmentOpen(true)}
          className="relative rounded-xl border border-gray-200 px-3 py-2 text-xs disabled:opacity-40"
        >
          {t('addAdjustment')}
          {adjustmentCount > 0 && <span className="absolute -right-1 -top-1 rounded-full bg-purple-600 px-1.5 text-[10px] text-white">{adjustmentCount}</span>}
        </button>
        {!settings.diningEnabled && (
          <button
            type="button"
            disabled={empty}
            title={t('saveDraft')}
            onClick={() => void pos.saveToDraft().catch((error: unknown) => console.warn('[Drafts] Save failed:', error))}
            className="rounded-xl border border-gray-200 px-3 py-2 text-xs disabled:opacity-40"
          >
            {t('saveDraft')}
          </button>
        )}
        <button type="button" disabled={empty} onClick={() => setReviewOpen(true)} className="rounded-xl border border-gray-200 px-3 py-2 text-xs disabled:opacity-40">
          {t('review')}
        </button>
      </div>
      <button
        type="button"
        disabled={empty || state.isProcessing}
        onClick={pay}
        data-testid="pay-button"
        className="flex items-center justify-center gap-2 rounded-xl bg-purple-600 px-4 py-3 font-semibold text-white disabled:opacity-40"
      >
        {state.isProcessing && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
        {t('payNow')}
      </button>

      <AdjustmentDialog isOpen={adjustmentOpen} onClose={() => setAdjustmentOpen(false)} onSubmit={(label, amount) => pos.addAdjustment(label, amount, 'manual_adjustment')} locale={locale} />
      <OrderReviewDialog
        isOpen={reviewOpen}
        onClose={() => setReviewOpen(false)}
        lines={lines}
        subtotal={pos.subtotal}
        adjustmentTotal={pos.adjustmentTotal}
        total={pos.total}
        locale={locale}
        formatCurrency={formatCurrency}
      />
    </div>
  );
}

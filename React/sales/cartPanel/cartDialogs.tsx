// The cart panel's dialogs as App's global dialogs (item discount, more payments).
import type { DialogSlotProps } from '../../core/appShell/dialogTypes';
import { usePOS } from '../../core/provider/usePOS';
import type { CartLine } from '../../storage/types';
import { paymentTiles } from './cartPanelModel';
import { ItemDiscountModal } from './ItemDiscountModal';
import { MorePaymentsSheet } from './MorePaymentsSheet';

export function ItemDiscountDialog({ payload, onClose }: DialogSlotProps<{ line: CartLine }>) {
  return <ItemDiscountModal isOpen onClose={onClose} item={payload.line} />;
}

export function MorePaymentsDialog({ onClose }: DialogSlotProps<null>) {
  const { state, locale, setPaymentMethod } = usePOS();
  return <MorePaymentsSheet methods={paymentTiles(state.shopSettings).more} activeId={state.paymentMethod} onChoose={setPaymentMethod} onClose={onClose} locale={locale} />;
}

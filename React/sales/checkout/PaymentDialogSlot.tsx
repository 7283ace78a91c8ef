// The payment flow as App's global "payment" dialog. It closes itself through the state
// (payment and success flags), so the slot's own close is not needed.
import type { DialogSlotProps } from '../../core/appShell/dialogTypes';
import { PaymentModal } from './PaymentModal';

export function PaymentDialogSlot(_props: DialogSlotProps<null>) {
  return <PaymentModal />;
}

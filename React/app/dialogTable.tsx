// The dialogs that exist in this build, by name. A subsystem's dialog is wired here with one
// line when it lands; until then an opened one shows the "not available yet" notice, which
// closes like the dialog would.
import { OpenBillsModal } from '../sales/openBills/OpenBillsModal';
import { VariantPickerDialog } from '../sales/browser/VariantPickerDialog';
import { ItemDiscountDialog, MorePaymentsDialog } from '../sales/cartPanel/cartDialogs';
import { PaymentDialogSlot } from '../sales/checkout/PaymentDialogSlot';
import { ScannerDialogSlot } from '../sales/scanner/ScannerDialogSlot';
import type { DialogComponents } from '../core/appShell/dialogTypes';

/** The dialogs that exist in this build. */
export const DIALOG_COMPONENTS: DialogComponents = {
  payment: PaymentDialogSlot,
  drafts: ({ onClose }) => <OpenBillsModal isOpen onClose={onClose} />,
  variantPicker: VariantPickerDialog,
  scanner: ScannerDialogSlot,
  itemDiscount: ItemDiscountDialog,
  morePayments: MorePaymentsDialog,
};

// The dialogs that exist in this build, by name. A subsystem's dialog is wired here with one
// line when it lands; until then an opened one shows the "not available yet" notice, which
// closes like the dialog would.
import { BackupRestoreChooser } from '../cloud/account/BackupRestoreChooser';
import { WizardDialogSlot } from '../cloud/wizard/WizardDialogSlot';
import { QuickCustomerDialog, SaleCustomerFormDialog } from '../catalogue/customers/saleCustomerDialogs';
import { ProductEditorDialog } from '../catalogue/products/ProductEditorDialog';
import type { DialogComponents } from '../core/appShell/dialogTypes';
import { ExpenseEntryModal } from '../operations/expenses/ExpenseEntryModal';
import { VariantPickerDialog } from '../sales/browser/VariantPickerDialog';
import { ItemDiscountDialog, MorePaymentsDialog } from '../sales/cartPanel/cartDialogs';
import { PaymentDialogSlot } from '../sales/checkout/PaymentDialogSlot';
import { OpenBillsModal } from '../sales/openBills/OpenBillsModal';
import { ScannerDialogSlot } from '../sales/scanner/ScannerDialogSlot';

/** The dialogs that exist in this build. */
export const DIALOG_COMPONENTS: DialogComponents = {
  payment: PaymentDialogSlot,
  drafts: ({ onClose }) => <OpenBillsModal isOpen onClose={onClose} />,
  expense: ({ onClose }) => <ExpenseEntryModal isOpen onClose={onClose} />,
  variantPicker: VariantPickerDialog,
  productEditor: ProductEditorDialog,
  customerForm: SaleCustomerFormDialog,
  quickCustomer: QuickCustomerDialog,
  scanner: ScannerDialogSlot,
  itemDiscount: ItemDiscountDialog,
  morePayments: MorePaymentsDialog,
  cloneChooser: BackupRestoreChooser,
  wizard: WizardDialogSlot,
};

// The dialogs that exist in this build, by name. A subsystem's dialog is wired here with one
// line when it lands; until then an opened one shows the "not available yet" notice, which
// closes like the dialog would. The sales screen's dialogs are in the first load; the others
// load when first opened.
import { QuickCustomerDialog, SaleCustomerFormDialog } from '../catalogue/customers/saleCustomerDialogs';
import type { DialogComponents } from '../core/appShell/dialogTypes';
import { VariantPickerDialog } from '../sales/browser/VariantPickerDialog';
import { ItemDiscountDialog, MorePaymentsDialog } from '../sales/cartPanel/cartDialogs';
import { PaymentDialogSlot } from '../sales/checkout/PaymentDialogSlot';
import { OpenBillsModal } from '../sales/openBills/OpenBillsModal';
import { ScannerDialogSlot } from '../sales/scanner/ScannerDialogSlot';
import { lazyScreen } from './lazyScreen';

const ExpenseEntryModal = lazyScreen(() => import('../operations/expenses/ExpenseEntryModal'), 'ExpenseEntryModal', null);

/** The dialogs that exist in this build. */
export const DIALOG_COMPONENTS: DialogComponents = {
  payment: PaymentDialogSlot,
  drafts: ({ onClose }) => <OpenBillsModal isOpen onClose={onClose} />,
  expense: ({ onClose }) => <ExpenseEntryModal isOpen onClose={onClose} />,
  variantPicker: VariantPickerDialog,
  productEditor: lazyScreen(() => import('../catalogue/products/ProductEditorDialog'), 'ProductEditorDialog', null),
  customerForm: SaleCustomerFormDialog,
  quickCustomer: QuickCustomerDialog,
  scanner: ScannerDialogSlot,
  itemDiscount: ItemDiscountDialog,
  morePayments: MorePaymentsDialog,
  cloneChooser: lazyScreen(() => import('../cloud/account/BackupRestoreChooser'), 'BackupRestoreChooser', null),
  wizard: lazyScreen(() => import('../cloud/wizard/WizardDialogSlot'), 'WizardDialogSlot', null),
};

// App's own dialog and drawer flags, and the dialogs that live in the state (payment, open
// bills, quick expense) joined into one view of what is open.
import { useCallback, useMemo, useState } from 'react';
import type { POSContextValue } from '../core/provider/posContextValue';
import type { BackTarget } from '../core/appShell/backStep';
import type { DialogName, DialogPayloads } from '../core/appShell/dialogTypes';
import type { OpenDialogs } from './GlobalDialogs';

type OwnDialog = Exclude<DialogName, 'payment' | 'drafts' | 'expense'>;

export interface AppDialogs {
  open: OpenDialogs;
  openDialog<K extends OwnDialog>(name: K, payload: DialogPayloads[K]): void;
  close(name: DialogName): void;
  accessDeniedLabel: string | null;
  setAccessDeniedLabel(label: string | null): void;
  helpOpen: boolean;
  setHelpOpen(open: boolean | ((was: boolean) => boolean)): void;
  mobileSidebar: boolean;
  setMobileSidebar(open: boolean): void;
  mobileCart: boolean;
  setMobileCart(open: boolean): void;
  /** What the back step may close, in its terms. */
  backFlags: Record<BackTarget, boolean>;
  /** Any dialog counted by the shortcuts is open. */
  anyDialogOpen: boolean;
  closeBackTarget(target: BackTarget): void;
}

type StateDialogs = Pick<POSContextValue, 'state' | 'setShowPaymentModal' | 'setShowSuccess' | 'setShowDraftModal' | 'setShowExpenseModal'>;

export function useAppDialogs(pos: StateDialogs): AppDialogs {
  const [own, setOwn] = useState<Partial<Pick<DialogPayloads, OwnDialog>>>({});
  const [accessDeniedLabel, setAccessDeniedLabel] = useState<string | null>(null);
  const [helpOpen, setHelpOpen] = useState(false);
  const [mobileSidebar, setMobileSidebar] = useState(false);
  const [mobileCart, setMobileCart] = useState(false);
  const { showPaymentModal, showSuccess, showDraftModal, showExpenseModal } = pos.state;
  const { setShowPaymentModal, setShowSuccess, setShowDraftModal, setShowExpenseModal } = pos;

  const open = useMemo<OpenDialogs>(() => {
    const joined: OpenDialogs = { ...own };
    // The success dialog after a sale belongs to the payment flow.
    if (showPaymentModal || showSuccess) joined.payment = null;
    if (showDraftModal) joined.drafts = null;
    if (showExpenseModal) joined.expense = null;
    return joined;
  }, [own, showPaymentModal, showSuccess, showDraftModal, showExpenseModal]);

  const openDialog = useCallback(<K extends OwnDialog>(name: K, payload: DialogPayloads[K]) => {
    setOwn((was) => ({ ...was, [name]: payload }));
  }, []);

  const close = useCallback(
    (name: DialogName) => {
      if (name === 'payment') {
        setShowPaymentModal(false);
        setShowSuccess(false);
      }
      else if (name === 'drafts') setShowDraftModal(false);
      else if (name === 'expense') setShowExpenseModal(false);
      else
        setOwn((was) => {
          if (!(name in was)) return was;
          const next = { ...was };
          delete next[name];
          return next;
        });
    },
    [setShowPaymentModal, setShowSuccess, setShowDraftModal, setShowExpenseModal],
  );

  const backFlags: Record<BackTarget, boolean> = {
    payment: 'payment' in open,
    expense: 'expense' in open,
    drafts: 'drafts' in open,
    productEditor: 'productEditor' in open,
    variantPicker: 'variantPicker' in open,
    scanner: 'scanner' in open,
    accessDenied: accessDeniedLabel !== null,
    quickCustomer: 'quickCustomer' in open,
    mobileSidebar,
    mobileCart,
  };

  const anyDialogOpen =
    helpOpen ||
    accessDeniedLabel !== null ||
    (['wizard', 'payment', 'expense', 'drafts', 'productEditor', 'variantPicker', 'scanner', 'quickCustomer', 'cloneChooser', 'itemDiscount'] as const).some(
      (name) => name in open,
    );

  const closeBackTarget = useCallback(
    (target: BackTarget) => {
      if (target === 'accessDenied') setAccessDeniedLabel(null);
      else if (target === 'mobileSidebar') setMobileSidebar(false);
      else if (target === 'mobileCart') setMobileCart(false);
      else close(target === 'expense' ? 'expense' : target);
    },
    [close],
  );

  return {
    open,
    openDialog,
    close,
    accessDeniedLabel,
    setAccessDeniedLabel,
    helpOpen,
    setHelpOpen,
    mobileSidebar,
    setMobileSidebar,
    mobileCart,
    setMobileCart,
    backFlags,
    anyDialogOpen,
    closeBackTarget,
  };
}

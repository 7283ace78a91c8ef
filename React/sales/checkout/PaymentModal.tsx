// The payment flow: the dialog of the chosen method while paying, then the success dialog with
// its printing and sharing.
import { useCallback, useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { useToast } from '../../core/toast/useToast';
import { BankTransferModal } from './BankTransferModal';
import { CashPaymentModal } from './CashPaymentModal';
import { choosePaymentDialog } from './dialogChoice';
import { PaymentSuccessModal } from './PaymentSuccessModal';
import { QrPaymentModal } from './QrPaymentModal';
import { ShareReceiptModal, type ShareTarget } from './ShareReceiptModal';
import { SplitPaymentModal } from './SplitPaymentModal';
import { loadPrintService, useSalePrinting, type LoadPrintService } from './useSalePrinting';

const DIALOGS = { split: SplitPaymentModal, cash: CashPaymentModal, qr: QrPaymentModal, bank: BankTransferModal } as const;

export interface PaymentModalProps {
  /** The print layer; tests give a fake one. */
  loadService?: LoadPrintService;
}

export function PaymentModal({ loadService = loadPrintService }: PaymentModalProps = {}) {
  const { state, locale, setShowPaymentModal, setShowSuccess } = usePOS();
  const { showToast } = useToast();
  const { showPaymentModal, showSuccess, shopSettings, lastTransaction, paymentMethod } = state;
  const [shareTarget, setShareTarget] = useState<ShareTarget | null>(null);

  const closeDialogs = useCallback(() => {
    setShowPaymentModal(false);
    setShowSuccess(false);
  }, [setShowPaymentModal, setShowSuccess]);

  const printing = useSalePrinting({
    isOpen: showSuccess,
    sale: lastTransaction,
    settings: shopSettings,
    locale,
    notify: showToast,
    closeDialogs,
    loadService,
  });

  const closeAll = () => {
    setShareTarget(null);
    closeDialogs();
  };

  if (showSuccess) {
    const { receiptAuto, kitchenEnabled } = printing.switches;
    const manual = (options: Parameters<typeof printing.printSale>[0]) => () => {
      printing.printSale(options).catch((error: unknown) => console.error('Print after payment failed', error));
    };
    return (
      <>
        <PaymentSuccessModal
          isOpen
          isPrinting={printing.isPrinting}
          isKitchenPrinting={printing.isKitchenPrinting}
          onClose={closeAll}
          onPrint={!receiptAuto || printing.autoPrintFailed ? manual({ printReceipt: true }) : undefined}
          onPrintKitchen={kitchenEnabled && shopSettings.diningEnabled === true ? manual({ printReceipt: false, printKitchen: true }) : undefined}
          onShareWhatsApp={() => setShareTarget('whatsapp')}
          onShareEmail={() => setShareTarget('email')}
        />
        <ShareReceiptModal
          isOpen={shareTarget !== null}
          onClose={() => setShareTarget(null)}
          target={shareTarget}
          transaction={lastTransaction}
          shopSettings={shopSettings}
          locale={locale}
        />
      </>
    );
  }

  if (!showPaymentModal) return null;
  const Dialog = DIALOGS[choosePaymentDialog(paymentMethod, shopSettings)];
  return <Dialog isOpen onClose={closeAll} />;
}

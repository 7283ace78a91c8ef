// Dialogs another area provides to the invoices: the receipt share dialog and the courier
// chooser. The composition root hands them in; without them their buttons do not show.
import { createContext, useContext, type ComponentType } from 'react';
import type { ShopSettings, Transaction } from '../../storage/types';

export type ShareTarget = 'whatsapp' | 'email';

export interface ShareDialogProps {
  isOpen: boolean;
  onClose: () => void;
  target: ShareTarget | null;
  transaction: Transaction | null;
  shopSettings: ShopSettings;
  locale: string;
}

/** The courier button and dialog beside a delivery sale; it writes its dispatch onto the sale itself. */
export interface CourierChooserProps {
  tx: Transaction;
  locale: string;
  className?: string;
  compact?: boolean;
}

export interface InvoiceHosts {
  ShareDialog?: ComponentType<ShareDialogProps>;
  CourierChooser?: ComponentType<CourierChooserProps>;
}

export const InvoiceHostsContext = createContext<InvoiceHosts>({});

export const useInvoiceHosts = (): InvoiceHosts => useContext(InvoiceHostsContext);

// The dialog another area provides to the invoices: the receipt share dialog. The composition
// root hands it in; without it the share buttons do not show.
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

export interface InvoiceHosts {
  ShareDialog?: ComponentType<ShareDialogProps>;
}

export const InvoiceHostsContext = createContext<InvoiceHosts>({});

export const useInvoiceHosts = (): InvoiceHosts => useContext(InvoiceHostsContext);

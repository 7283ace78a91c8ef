// The invoice and reports screens with the dialogs other areas provide: the receipt share
// dialog of the checkout.
import type { ReactNode } from 'react';
import { InvoiceHostsContext, type InvoiceHosts } from '../reports/invoice/invoiceHosts';
import { InvoiceView } from '../reports/invoice/InvoiceView';
import { ReportsView } from '../reports/ReportsView';
import { ShareReceiptModal } from '../sales/checkout/ShareReceiptModal';

const INVOICE_HOSTS: InvoiceHosts = { ShareDialog: ShareReceiptModal };

function WithInvoiceHosts({ children }: { children: ReactNode }) {
  return <InvoiceHostsContext.Provider value={INVOICE_HOSTS}>{children}</InvoiceHostsContext.Provider>;
}

export function InvoiceScreen() {
  return (
    <WithInvoiceHosts>
      <InvoiceView />
    </WithInvoiceHosts>
  );
}

export function ReportsScreen() {
  return (
    <WithInvoiceHosts>
      <ReportsView />
    </WithInvoiceHosts>
  );
}

// The dialogs App hosts for every screen: their names, what each is opened on, the props a
// dialog receives, their mounting order and their fallback labels.
import type { ComponentType } from 'react';
import type { BaseProduct, CartLine, Customer, ProductSku } from '../../storage/types';
import type { CloneBackupEntry } from './cloneCheck';
import type { AppShellActions, ScanCallback } from './shellActions';

export interface DialogPayloads {
  payment: null;
  drafts: null;
  expense: null;
  wizard: null;
  variantPicker: { product: BaseProduct; skus: ProductSku[] };
  productEditor: { product: BaseProduct | null };
  customerForm: { customer: Customer | null };
  /** The code of each read goes to `onScan`: the caller's callback, else App's lookup handling. */
  /** `closeOnCode` false: the code's handler closes the scanner, or leaves it open for another try. */
  scanner: { onScan: ScanCallback; keepOpen: boolean; closeOnCode?: boolean };
  quickCustomer: null;
  cloneChooser: { backups: CloneBackupEntry[] };
  itemDiscount: { line: CartLine };
  morePayments: null;
}

export type DialogName = keyof DialogPayloads;

export interface DialogSlotProps<P> {
  payload: P;
  onClose: () => void;
  shell: AppShellActions;
}

export type DialogComponents = { [K in DialogName]?: ComponentType<DialogSlotProps<DialogPayloads[K]>> };

/** The mounting order of the global dialogs (access denied and the shortcut help are App's own). */
export const DIALOG_ORDER: readonly DialogName[] = [
  'payment',
  'drafts',
  'expense',
  'wizard',
  'variantPicker',
  'productEditor',
  'customerForm',
  'scanner',
  'quickCustomer',
  'cloneChooser',
  'itemDiscount',
  'morePayments',
];

export const DIALOG_LABELS: Record<DialogName, { id: string; en: string }> = {
  payment: { id: 'Pembayaran', en: 'Payment' },
  drafts: { id: 'Draft Tersimpan', en: 'Saved Drafts' },
  expense: { id: 'Catat Pengeluaran', en: 'New Expense' },
  wizard: { id: 'Pengaturan Awal', en: 'First-run Setup' },
  variantPicker: { id: 'Pilih Varian', en: 'Choose Variant' },
  productEditor: { id: 'Produk', en: 'Product' },
  customerForm: { id: 'Pelanggan', en: 'Customer' },
  scanner: { id: 'Scan Barcode', en: 'Scan Barcode' },
  quickCustomer: { id: 'Tambah Kustomer', en: 'Add Customer' },
  cloneChooser: { id: 'Backup Tersedia', en: 'Backup Available' },
  itemDiscount: { id: 'Diskon Item', en: 'Item Discount' },
  morePayments: { id: 'Metode Pembayaran', en: 'Payment Methods' },
};

// What App offers the screens and dialogs it hosts.
import type { BaseProduct, CartLine, Customer, ProductSku } from '../../storage/types';
import type { ViewName } from '../state/stateTypes';

export type ScanCallback = (code: string) => void;

export interface AppShellActions {
  navigateTo(view: ViewName): void;
  /** Opens the camera scanner; with a callback the code goes to it only. */
  handleOpenScanner(onScan?: ScanCallback, keepOpen?: boolean): void;
  /** The product editor: a product of the sales screen, or a new product without one. */
  openProductEditor(product?: BaseProduct): void;
  openVariantPicker(product: BaseProduct, skus: ProductSku[]): void;
  openCustomerForm(customer?: Customer): void;
  openItemDiscount(line: CartLine): void;
  openMorePayments(): void;
  openMobileCart(): void;
  /** The mobile sidebar drawer, for a screen that draws its own header (the sales screen). */
  openMobileSidebar(): void;
  isMobile: boolean;
}

// The page's keyboard shortcuts, one key press at a time. App supplies what the keys act on.
import type { ViewName } from '../state/stateTypes';
import { isEditableTarget } from './editableTarget';
import { DIGIT_VIEWS } from './shortcutTable';

export interface ShortcutKey {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  target: EventTarget | null;
  preventDefault(): void;
  stopPropagation(): void;
}

export interface ShortcutTargets {
  activeView: ViewName;
  /** Any dialog of the page is open (the help included). */
  dialogOpen: boolean;
  helpOpen: boolean;
  cartCount: number;
  isProcessing: boolean;
  toggleHelp(): void;
  closeHelp(): void;
  /** window.__onAppBack: true when it handled a back step. */
  back(): boolean;
  navigateTo(view: ViewName): void;
  focusSearch(): void;
  openScanner(): void;
  openPayment(): void;
  openNewProduct(): void;
  openQuickCustomer(): void;
  saveToDraft(): void;
  openDrafts(): void;
  openExpense(): void;
  clearCart(): void;
}

const stop = (event: ShortcutKey) => {
  event.preventDefault();
  event.stopPropagation();
};

export function handleShortcut(event: ShortcutKey, t: ShortcutTargets): void {
  const ctrl = event.ctrlKey || event.metaKey;
  const key = event.key;

  if (key === 'Escape') {
    let handled = false;
    if (t.helpOpen) {
      t.closeHelp();
      handled = true;
    } else {
      handled = t.back();
    }
    if (handled) stop(event);
    return;
  }
  if (key === 'F1') {
    t.toggleHelp();
    stop(event);
    return;
  }
  if (t.dialogOpen) return;

  const lower = key.length === 1 ? key.toLowerCase() : key;
  if (ctrl && lower === 'f') {
    t.focusSearch();
    stop(event);
    return;
  }
  if (ctrl && lower === 'b') {
    if (t.activeView !== 'sales') t.navigateTo('sales');
    t.openScanner();
    stop(event);
    return;
  }
  const canPay = t.activeView === 'sales' && t.cartCount > 0 && !t.isProcessing;
  if (ctrl && key === 'Enter') {
    if (canPay) {
      t.openPayment();
      stop(event);
    }
    return;
  }

  if (isEditableTarget(event.target)) return;

  if (ctrl && Object.prototype.hasOwnProperty.call(DIGIT_VIEWS, key)) {
    event.preventDefault();
    t.navigateTo(DIGIT_VIEWS[key as keyof typeof DIGIT_VIEWS]);
    return;
  }
  if (!ctrl && key === '/') {
    event.preventDefault();
    t.focusSearch();
    return;
  }
  if (key === 'F2') {
    if (t.activeView === 'inventory') {
      event.preventDefault();
      t.openNewProduct();
    }
    return;
  }
  if (key === 'F4') {
    if (t.activeView === 'sales') {
      event.preventDefault();
      t.openQuickCustomer();
    }
    return;
  }
  if (key === 'F8') {
    if (canPay) {
      event.preventDefault();
      t.openPayment();
    }
    return;
  }
  if (!ctrl) return;
  switch (lower) {
    case 'n':
      event.preventDefault();
      if (t.activeView === 'inventory') t.openNewProduct();
      return;
    case 's':
      event.preventDefault();
      if (t.activeView === 'sales' && t.cartCount > 0) t.saveToDraft();
      return;
    case 'd':
      event.preventDefault();
      if (t.activeView === 'sales') t.openDrafts();
      return;
    case 'e':
      event.preventDefault();
      t.openExpense();
      return;
    case ',':
      event.preventDefault();
      t.navigateTo('settings');
      return;
    case 'Backspace':
    case 'Delete':
      event.preventDefault();
      if (t.activeView === 'sales' && t.cartCount > 0) t.clearCart();
      return;
    default:
  }
}

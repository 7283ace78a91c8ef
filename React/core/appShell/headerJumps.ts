// The two header buttons that lead into another screen and then point at something in it,
// shared by the frame header and the sales screen's phone top bar.
import type { ViewName } from '../state/stateTypes';
import { VIEW_LOW_STOCK_EVENT } from './windowHooks';

type NavigateTo = (view: ViewName) => void;

/** The inventory, then (once it has mounted) its low-stock sorting. */
export function openLowStock(navigateTo: NavigateTo): void {
  navigateTo('inventory');
  setTimeout(() => window.dispatchEvent(new CustomEvent(VIEW_LOW_STOCK_EVENT)), 50);
}

/** The settings screen, then its users tab. */
export function openUsersTab(navigateTo: NavigateTo): void {
  navigateTo('settings');
  setTimeout(() => document.querySelector<HTMLElement>('[data-settings-tab="user"]')?.click(), 100);
}

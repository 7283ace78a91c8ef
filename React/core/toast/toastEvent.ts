// The window event through which any code raises a toast without the provider at hand.
import type { ToastType } from './toastList';

export const TOAST_EVENT = 'morvel-toast';

export interface ToastEventDetail {
  message: string;
  type?: ToastType;
}

/** Raises a toast through the window event (the provider shows it with the default duration). */
export function raiseToast(message: string, type: ToastType = 'info'): void {
  window.dispatchEvent(new CustomEvent<ToastEventDetail>(TOAST_EVENT, { detail: { message, type } }));
}

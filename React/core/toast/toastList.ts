// The toast list as pure functions: the provider holds the list and the timers.

export type ToastType = 'info' | 'success' | 'warning' | 'error';

export interface Toast {
  /** "toast-" and the epoch ms of its creation; a suffix keeps two toasts of one millisecond apart. */
  id: string;
  message: string;
  type: ToastType;
  duration: number;
  /** How many times the same notice was raised while shown. */
  count: number;
}

export const MAX_TOASTS = 3;
export const ERROR_TOAST_MS = 3_200;
export const INFO_TOAST_MS = 1_800;

const TOAST_TYPES: readonly string[] = ['info', 'success', 'warning', 'error'];

export function isToastType(value: unknown): value is ToastType {
  return typeof value === 'string' && TOAST_TYPES.includes(value);
}

/** The given duration, else 3.2 s for errors and warnings and 1.8 s for the others. */
export function toastDuration(type: ToastType, duration?: number): number {
  if (typeof duration === 'number' && Number.isFinite(duration)) return duration;
  return type === 'error' || type === 'warning' ? ERROR_TOAST_MS : INFO_TOAST_MS;
}

/**
 * A new id for a toast created at `now`. Ids of one millisecond would collide, and closing one
 * toast would then close the other too, so a taken id gets a counter suffix.
 */
export function nextToastId(list: readonly Toast[], now: number): string {
  const base = `toast-${now}`;
  const taken = new Set(list.map((toast) => toast.id));
  if (!taken.has(base)) return base;
  let n = 2;
  while (taken.has(`${base}-${n}`)) n += 1;
  return `${base}-${n}`;
}

export interface ToastAdded {
  list: Toast[];
  /** The id of the toast shown (the existing one when the notice was merged). */
  id: string;
  duration: number;
}

/** The list after raising a notice: a repeat is merged in place, otherwise at most 3 stay. */
export function addToast(list: readonly Toast[], message: string, type: ToastType, duration: number, now: number): ToastAdded {
  const same = list.find((toast) => toast.message === message && toast.type === type);
  if (same) {
    return {
      id: same.id,
      duration,
      list: list.map((toast) => (toast === same ? { ...toast, count: toast.count + 1, duration } : toast)),
    };
  }
  const id = nextToastId(list, now);
  return { id, duration, list: [...list.slice(-(MAX_TOASTS - 1)), { id, message, type, duration, count: 1 }] };
}

export function removeToast(list: readonly Toast[], id: string): Toast[] {
  return list.filter((toast) => toast.id !== id);
}

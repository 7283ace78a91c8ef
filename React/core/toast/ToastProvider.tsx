// Holds the toasts, shows them and listens to the `morvel-toast` window event.
import { type ReactNode, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { TOAST_EVENT } from './toastEvent';
import { addToast, isToastType, removeToast, type Toast, type ToastType, toastDuration } from './toastList';
import { ToastViewport } from './ToastViewport';
import { ToastContext, type ToastContextValue } from './useToast';

export function ToastProvider({ children }: { children?: ReactNode }) {
  const [toasts, setToasts] = useState<Toast[]>([]);
  // The list as last set, so a burst of calls in one tick merges against the newest list.
  const listRef = useRef<Toast[]>([]);
  const timers = useRef(new Set<ReturnType<typeof setTimeout>>());

  const replace = useCallback((next: Toast[]) => {
    listRef.current = next;
    setToasts(next);
  }, []);

  const hideToast = useCallback((id: string) => replace(removeToast(listRef.current, id)), [replace]);

  const showToast = useCallback(
    (message: string, type: ToastType = 'info', duration?: number) => {
      const kind = isToastType(type) ? type : 'info';
      const added = addToast(listRef.current, String(message), kind, toastDuration(kind, duration), Date.now());
      replace(added.list);
      if (added.duration > 0) {
        // Every raise sets its own timer; the first one still ends the toast, so a repeat never
        // lengthens its life.
        const timer = setTimeout(() => {
          timers.current.delete(timer);
          hideToast(added.id);
        }, added.duration);
        timers.current.add(timer);
      }
    },
    [replace, hideToast],
  );

  useEffect(() => {
    const pending = timers.current;
    return () => {
      pending.forEach((timer) => clearTimeout(timer));
      pending.clear();
    };
  }, []);

  useEffect(() => {
    const onToast = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      if (!detail || typeof detail !== 'object') return;
      const { message, type } = detail as { message?: unknown; type?: unknown };
      if (typeof message !== 'string' || message === '') return;
      // Any other field (a duration among them) is ignored: event toasts use the default.
      showToast(message, isToastType(type) ? type : 'info');
    };
    window.addEventListener(TOAST_EVENT, onToast);
    return () => window.removeEventListener(TOAST_EVENT, onToast);
  }, [showToast]);

  const value = useMemo<ToastContextValue>(() => ({ toasts, showToast, hideToast }), [toasts, showToast, hideToast]);

  return (
    <ToastContext.Provider value={value}>
      {children}
      <ToastViewport toasts={toasts} onClose={hideToast} />
    </ToastContext.Provider>
  );
}

// The toast stack at the bottom right, above every other layer and above the mobile cart bar.
// Only a toast's own controls take the pointer: the stack sits over the cart's pay key, and a
// cashier who pays right after a scan must reach the key through the toast.
import { AlertTriangle, CheckCircle2, Info, X, XCircle } from 'lucide-react';
import type { Toast, ToastType } from './toastList';

const LOOK: Record<ToastType, { box: string; icon: typeof Info }> = {
  success: { box: 'border-green-200 bg-green-50 text-green-800', icon: CheckCircle2 },
  error: { box: 'border-red-200 bg-red-50 text-red-800', icon: XCircle },
  warning: { box: 'border-yellow-200 bg-yellow-50 text-yellow-800', icon: AlertTriangle },
  info: { box: 'border-blue-200 bg-blue-50 text-blue-800', icon: Info },
};

export function ToastViewport({ toasts, onClose }: { toasts: Toast[]; onClose: (id: string) => void }) {
  return (
    <div
      className="pointer-events-none fixed right-6 z-[9999] flex w-[calc(100%-3rem)] flex-col items-end gap-2 sm:max-w-sm"
      style={{ bottom: 'calc(1.25rem + env(safe-area-inset-bottom) + var(--bottom-ui-offset, 0px))' }}
      aria-live="polite"
    >
      {toasts.map((toast) => {
        const { box, icon: Icon } = LOOK[toast.type];
        return (
          <div
            key={toast.id}
            role={toast.type === 'error' ? 'alert' : 'status'}
            data-toast-type={toast.type}
            className={`pointer-events-none flex w-full items-center gap-2 rounded-xl border px-3 py-2.5 text-sm font-medium shadow-lg animate-in fade-in slide-in-from-bottom-2 ${box}`}
          >
            <Icon size={18} className="shrink-0" aria-hidden="true" />
            <span className="min-w-0 flex-1 truncate">{toast.message}</span>
            {toast.count > 1 && <span className="shrink-0 text-xs font-bold">x{toast.count}</span>}
            <button
              type="button"
              aria-label="Close"
              className="pointer-events-auto shrink-0 rounded p-0.5 opacity-70 hover:opacity-100"
              onClick={() => onClose(toast.id)}
            >
              <X size={16} aria-hidden="true" />
            </button>
          </div>
        );
      })}
    </div>
  );
}

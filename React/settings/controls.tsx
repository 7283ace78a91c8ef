// Small controls shared by the settings tabs.
import type { ReactNode } from 'react';

export function SettingsCard({ title, hint, actions, children, testId }: { title?: ReactNode; hint?: ReactNode; actions?: ReactNode; children: ReactNode; testId?: string }) {
  return (
    <section className="rounded-2xl border border-gray-200 bg-white p-4 dark:border-gray-700 dark:bg-gray-900" data-testid={testId}>
      {(title || actions) && (
        <div className="mb-3 flex items-start justify-between gap-3">
          <div>
            {title && <h2 className="font-semibold text-gray-900 dark:text-gray-100">{title}</h2>}
            {hint && <p className="text-xs text-gray-500 dark:text-gray-400">{hint}</p>}
          </div>
          {actions}
        </div>
      )}
      {children}
    </section>
  );
}

export function Switch({ label, checked, onToggle, disabled }: { label: string; checked: boolean; onToggle: () => void; disabled?: boolean }) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      disabled={disabled}
      onClick={onToggle}
      className={`relative h-6 w-11 shrink-0 rounded-full transition-colors disabled:opacity-50 ${checked ? 'bg-purple-600' : 'bg-gray-300 dark:bg-gray-600'}`}
    >
      <span className={`absolute left-0 top-0.5 h-5 w-5 rounded-full bg-white transition-transform ${checked ? 'translate-x-5' : 'translate-x-0.5'}`} />
    </button>
  );
}

export function SwitchRow({ label, description, checked, onToggle, disabled }: { label: string; description?: string; checked: boolean; onToggle: () => void; disabled?: boolean }) {
  return (
    <div className="flex items-center justify-between gap-4 py-2">
      <div>
        <div className="text-sm font-medium text-gray-900 dark:text-gray-100">{label}</div>
        {description && <div className="text-xs text-gray-500 dark:text-gray-400">{description}</div>}
      </div>
      <Switch label={label} checked={checked} onToggle={onToggle} disabled={disabled} />
    </div>
  );
}

export const INPUT_CLASS =
  'w-full rounded-xl border border-gray-200 bg-white px-3 py-2 text-sm text-gray-900 outline-none focus:border-purple-400 dark:border-gray-600 dark:bg-gray-800 dark:text-gray-100';

/** A labelled field; the label names the control inside it, the suffix stands beside it. */
export function Field({ label, suffix, children }: { label: string; suffix?: ReactNode; children: ReactNode }) {
  return (
    <div className="flex items-end gap-2">
      <label className="flex flex-1 flex-col gap-1 text-xs font-medium text-gray-600 dark:text-gray-300">
        {label}
        {children}
      </label>
      {suffix !== undefined && <span className="shrink-0 pb-2 text-sm text-gray-500">{suffix}</span>}
    </div>
  );
}

/** Brings a focused field to the middle of the screen once the on-screen keyboard has opened. */
export function scrollIntoMiddle(element: HTMLElement): void {
  window.setTimeout(() => element.scrollIntoView?.({ block: 'center', behavior: 'smooth' }), 300);
}

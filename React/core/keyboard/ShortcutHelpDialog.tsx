// The shortcut help: every shortcut of the page, in four groups.
import { X } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_TITLE_CLASS, MUTED_TEXT_CLASS } from '../chrome/classLists';
import { SHORTCUT_GROUPS, SHORTCUT_HELP_TEXT } from './shortcutTable';

export function ShortcutHelpDialog({ locale, onClose }: { locale: string; onClose: () => void }) {
  const lang = locale === 'en' ? 'en' : 'id';
  return (
    <div className="fixed inset-0 z-[300] flex items-center justify-center bg-black/60 p-4 backdrop-blur-sm" onClick={onClose} data-testid="shortcut-help-backdrop">
      <div
        role="dialog"
        aria-modal="true"
        aria-label={SHORTCUT_HELP_TEXT.title[lang]}
        className={`${MODAL_CARD_CLASS} max-h-[90vh] max-w-2xl overflow-y-auto p-6`}
        onClick={(event) => event.stopPropagation()}
      >
        <div className="mb-4 flex items-start justify-between gap-4">
          <div>
            <h2 className={MODAL_TITLE_CLASS}>{SHORTCUT_HELP_TEXT.title[lang]}</h2>
            <p className={MUTED_TEXT_CLASS}>{SHORTCUT_HELP_TEXT.hint[lang]}</p>
          </div>
          <button type="button" aria-label="Close" className="rounded-lg p-1 text-gray-500 hover:bg-gray-100" onClick={onClose}>
            <X size={20} aria-hidden="true" />
          </button>
        </div>
        <div className="grid gap-5 sm:grid-cols-2">
          {SHORTCUT_GROUPS.map((group) => (
            <section key={group.id}>
              <h3 className="mb-2 text-xs font-semibold uppercase tracking-wide text-gray-400">{group[lang]}</h3>
              <ul className="space-y-1.5">
                {group.rows.map((shortcut) => (
                  <li key={shortcut.keys} className="flex items-center justify-between gap-3 text-sm text-gray-700">
                    <span>{shortcut[lang]}</span>
                    <span className="flex gap-1">
                      {shortcut.keys.split(' ').map((cap, i) => (
                        <kbd key={i} className="min-w-[1.75rem] rounded-md border border-gray-200 bg-gray-50 px-1.5 py-0.5 text-center font-mono text-xs text-gray-700">
                          {cap}
                        </kbd>
                      ))}
                    </span>
                  </li>
                ))}
              </ul>
            </section>
          ))}
        </div>
        <p className={`${MUTED_TEXT_CLASS} mt-5 text-center`}>{SHORTCUT_HELP_TEXT.footer[lang]}</p>
      </div>
    </div>
  );
}

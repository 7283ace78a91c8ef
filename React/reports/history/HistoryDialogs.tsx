// The void and internal-note dialogs of the history; each closes only after its action finished.
import { AlertTriangle, StickyNote } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { MODAL_CARD_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS, PRIMARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import type { Transaction } from '../../storage/types';

interface DialogProps {
  sale: Transaction;
  locale: string;
  onClose: () => void;
}

const t = (section: string, key: string, locale: string) => translate(section, key, locale);

function Backdrop({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="fixed inset-0 z-[150] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={label} className={`${MODAL_CARD_CLASS} max-w-md p-5`}>
        {children}
      </div>
    </div>
  );
}

/** The dialog's icon, title and the sale it is about. */
function SaleHeading({ icon, tone, title, sale }: { icon: ReactNode; tone: string; title: string; sale: Transaction }) {
  return (
    <div className="mb-4 flex items-center gap-3">
      <div className={`flex h-10 w-10 items-center justify-center rounded-xl ${tone}`}>{icon}</div>
      <div>
        <h2 className={MODAL_TITLE_CLASS}>{title}</h2>
        <p className="text-xs text-gray-500">{sale.orderNumber || sale.id}</p>
      </div>
    </div>
  );
}

export function VoidDialog({ sale, locale, onClose, money, onVoid }: DialogProps & { money: (n: number) => string; onVoid: (reason: string) => Promise<void> }) {
  const [reason, setReason] = useState('');
  const [busy, setBusy] = useState(false);
  const title = t('history', 'voidTransaction', locale);
  const label = t('history', 'voidNote', locale);
  const submit = async () => {
    if (reason.trim() === '' || busy) return;
    setBusy(true);
    try {
      await onVoid(reason);
    } finally {
      setBusy(false);
      onClose();
    }
  };
  return (
    <Backdrop label={title}>
      <SaleHeading icon={<AlertTriangle size={20} aria-hidden="true" />} tone="bg-red-50 text-red-600" title={title} sale={sale} />
      <div className="mb-4 rounded-xl bg-amber-50 p-3 text-sm text-amber-800">
        <p className="font-semibold">{t('common', 'warning', locale)}</p>
        <p>{t('history', 'voidWarning', locale)}</p>
        <p>{`Total: ${money(sale.total)}`}</p>
      </div>
      <label className="mb-1 block text-xs font-semibold text-gray-600" htmlFor="void-reason">
        {label}
      </label>
      <input
        id="void-reason"
        autoFocus
        className="mb-4 w-full rounded-xl border border-gray-200 px-3 py-2 text-sm"
        placeholder={label}
        value={reason}
        onChange={(event) => setReason(event.target.value)}
      />
      <div className="flex justify-end gap-2">
        <button type="button" className={MODAL_SECONDARY_BUTTON_CLASS} onClick={onClose}>
          {t('common', 'cancel', locale)}
        </button>
        <button type="button" className={`${PRIMARY_BUTTON_CLASS} bg-red-600`} disabled={reason.trim() === '' || busy} onClick={() => void submit()}>
          {t('history', 'void', locale)}
        </button>
      </div>
    </Backdrop>
  );
}

export function NoteDialog({ sale, locale, onClose, onSave }: DialogProps & { onSave: (note: string) => Promise<void> }) {
  const [note, setNote] = useState(sale.note ?? '');
  const [busy, setBusy] = useState(false);
  const title = t('history', 'transactionNote', locale);
  const save = async () => {
    if (busy) return;
    setBusy(true);
    try {
      await onSave(note);
    } finally {
      setBusy(false);
      onClose();
    }
  };
  return (
    <Backdrop label={title}>
      <SaleHeading icon={<StickyNote size={20} aria-hidden="true" />} tone="bg-purple-50 text-purple-600" title={title} sale={sale} />
      <textarea
        autoFocus
        rows={3}
        aria-label={title}
        className="mb-4 w-full rounded-xl border border-gray-200 px-3 py-2 text-sm"
        placeholder={t('history', 'notePlaceholder', locale)}
        value={note}
        onChange={(event) => setNote(event.target.value)}
      />
      <div className="flex justify-end gap-2">
        <button type="button" className={MODAL_SECONDARY_BUTTON_CLASS} onClick={onClose}>
          {t('common', 'cancel', locale)}
        </button>
        <button type="button" className={PRIMARY_BUTTON_CLASS} disabled={busy} onClick={() => void save()}>
          {t('history', 'saveNote', locale)}
        </button>
      </div>
    </Backdrop>
  );
}

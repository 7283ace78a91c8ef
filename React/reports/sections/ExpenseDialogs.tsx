// The expense dialogs of the reports screen: edit (amount, note, category) and delete. The edit
// dialog refuses an amount that is not above 0 or a blank note by staying open, silently.
import { useState } from 'react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import type { Expense } from '../../storage/types';

/** Shown as these words in both languages. */
export const REPORT_EXPENSE_CATEGORIES = ['Operasional', 'Gaji', 'Utilitas', 'Pembelian', 'Lainnya'] as const;

const FIELD = 'w-full rounded-xl border border-gray-200 px-3 py-2.5 text-sm outline-none focus:border-purple-400';

/** The edited amount, or null when it is not a finite number above 0. */
export function parseExpenseAmount(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const value = Number(trimmed);
  return Number.isFinite(value) && value > 0 ? value : null;
}

export interface ExpenseEditDialogProps {
  expense: Expense;
  locale: string;
  onSave: (expense: Expense) => Promise<void>;
  onClose: () => void;
}

export function ExpenseEditDialog({ expense, locale, onSave, onClose }: ExpenseEditDialogProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  const [amount, setAmount] = useState(expense.amount ? String(expense.amount) : '');
  const [note, setNote] = useState(expense.note ?? '');
  const [category, setCategory] = useState(expense.category || 'Operasional');
  const [saving, setSaving] = useState(false);
  const title = locale === 'en' ? 'Edit Expense' : 'Edit Pengeluaran';

  const save = async () => {
    const value = parseExpenseAmount(amount);
    if (value === null || note.trim() === '' || saving) return;
    setSaving(true);
    try {
      await onSave({ ...expense, amount: value, note: note.trim(), category });
      onClose();
    } catch {
      // The expense actions report their own failures; the dialog stays for another try.
      setSaving(false);
    }
  };

  return (
    <div className="fixed inset-0 z-[220] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} max-w-sm space-y-4 p-6`}>
        <h2 className={MODAL_TITLE_CLASS}>{title}</h2>
        <label className="block space-y-1 text-xs font-medium text-gray-600">
          <span>{t('expense', 'amount')}</span>
          <input type="number" inputMode="decimal" placeholder="0" value={amount} onChange={(e) => setAmount(e.target.value)} className={FIELD} />
        </label>
        <label className="block space-y-1 text-xs font-medium text-gray-600">
          <span>{t('expense', 'note')}</span>
          <textarea rows={3} placeholder={t('expense', 'expenseNote')} value={note} onChange={(e) => setNote(e.target.value)} className={FIELD} />
        </label>
        <label className="block space-y-1 text-xs font-medium text-gray-600">
          <span>{t('expense', 'category')}</span>
          <select value={category} onChange={(e) => setCategory(e.target.value)} className={FIELD}>
            {!REPORT_EXPENSE_CATEGORIES.includes(category as never) && <option value={category}>{category}</option>}
            {REPORT_EXPENSE_CATEGORIES.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
        </label>
        <div className="flex gap-3">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onClose}>
            {t('common', 'cancel')}
          </button>
          <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`} onClick={() => void save()}>
            {t('common', 'save')}
          </button>
        </div>
      </div>
    </div>
  );
}

export interface ExpenseDeleteDialogProps {
  expense: Expense;
  locale: string;
  money: (amount: number) => string;
  onDelete: (id: string) => Promise<void>;
  onClose: () => void;
}

export function ExpenseDeleteDialog({ expense, locale, money, onDelete, onClose }: ExpenseDeleteDialogProps) {
  const t = (section: string, key: string) => translate(section, key, locale);
  const title = locale === 'en' ? 'Delete Expense?' : 'Hapus Pengeluaran?';
  const [busy, setBusy] = useState(false);
  const remove = async () => {
    if (busy) return;
    setBusy(true);
    try {
      await onDelete(expense.id);
    } finally {
      onClose();
    }
  };
  return (
    <div className="fixed inset-0 z-[230] flex items-center justify-center bg-black/50 p-4">
      <div role="alertdialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} max-w-sm p-6 text-center`}>
        <h2 className={`${MODAL_TITLE_CLASS} mb-2`}>{title}</h2>
        <p className="text-sm text-gray-700">{expense.note || '-'}</p>
        <p className="mb-6 text-sm font-semibold text-red-600">{`-${money(expense.amount)}`}</p>
        <div className="flex gap-3">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onClose}>
            {t('common', 'cancel')}
          </button>
          <button type="button" disabled={busy} className="flex-1 rounded-xl bg-red-600 px-4 py-2.5 text-sm font-semibold text-white disabled:opacity-50" onClick={() => void remove()}>
            {t('common', 'delete')}
          </button>
        </div>
      </div>
    </div>
  );
}

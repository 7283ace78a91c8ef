// The shop's bank accounts: add, edit, and delete at once (without a dialog).
import { Pencil, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import { INPUT_CLASS, scrollIntoMiddle, SettingsCard } from '../controls';

export const BANK_COLORS = ['bg-indigo-600', 'bg-green-600', 'bg-yellow-500', 'bg-red-600', 'bg-blue-600'] as const;

const randomColor = (): string => BANK_COLORS[Math.floor(Math.random() * BANK_COLORS.length)];

export function BankAccountsSection() {
  const { state, locale, addBankAccount, updateBankAccount, deleteBankAccount } = usePOS();
  const t = (key: string) => translate('bank', key, locale);
  const [form, setForm] = useState<{ name: string; acc: string } | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);

  const close = () => {
    setForm(null);
    setEditingId(null);
  };

  const submit = async () => {
    if (!form || form.name === '' || form.acc === '') return;
    if (editingId) {
      await updateBankAccount(editingId, { name: form.name, acc: form.acc });
      raiseToast(t('bankUpdated'), 'success');
    } else {
      await addBankAccount({ name: form.name, acc: form.acc, color: randomColor() });
      raiseToast(t('bankAdded'), 'success');
    }
    close();
  };

  return (
    <SettingsCard
      title={t('bankAccounts')}
      testId="bank-accounts"
      actions={
        <button
          type="button"
          aria-label={t('addBank')}
          className="rounded-xl bg-purple-600 p-2 text-white"
          onClick={() => {
            setEditingId(null);
            setForm({ name: '', acc: '' });
          }}
        >
          <Plus size={16} aria-hidden="true" />
        </button>
      }
    >
      {form && (
        <div className="mb-4 grid gap-2 rounded-xl border border-purple-200 bg-purple-50/40 p-3" data-testid="bank-form">
          <h3 className="text-sm font-semibold">{editingId ? t('editBank') : t('addBank')}</h3>
          <input className={INPUT_CLASS} placeholder={t('bankName')} aria-label={t('bankName')} value={form.name} onFocus={(e) => scrollIntoMiddle(e.currentTarget)} onChange={(event) => setForm({ ...form, name: event.target.value })} />
          <input className={INPUT_CLASS} placeholder={t('accountNumber')} aria-label={t('accountNumber')} value={form.acc} onFocus={(e) => scrollIntoMiddle(e.currentTarget)} onChange={(event) => setForm({ ...form, acc: event.target.value })} />
          <button type="button" className="rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white" onClick={() => void submit()}>
            {editingId ? translate('common', 'saveChanges', locale) : t('saveAccount')}
          </button>
        </div>
      )}
      {state.bankAccounts.length === 0 && <p className="text-sm text-gray-500">{t('noAccounts')}</p>}
      <ul className="flex flex-col gap-2">
        {state.bankAccounts.map((account) => (
          <li key={account.id} className="flex items-center gap-3 rounded-xl border border-gray-100 p-2" data-testid="bank-row">
            <span className={`flex h-10 w-10 items-center justify-center rounded-xl font-bold text-white ${account.color}`}>{account.name.charAt(0)}</span>
            <div className="min-w-0 flex-1">
              <div className="text-sm font-medium">{account.name}</div>
              <div className="text-xs text-gray-500">{account.acc}</div>
            </div>
            <button
              type="button"
              aria-label={`${t('editBank')} ${account.name}`}
              className="p-1"
              onClick={() => {
                setEditingId(account.id);
                setForm({ name: account.name, acc: account.acc });
              }}
            >
              <Pencil size={16} aria-hidden="true" />
            </button>
            <button
              type="button"
              aria-label={`${translate('common', 'remove', locale)} ${account.name}`}
              className="p-1 text-red-600"
              onClick={() => void deleteBankAccount(account.id).then(() => raiseToast(t('bankDeleted').replace('{name}', account.name), 'info'))}
            >
              <Trash2 size={16} aria-hidden="true" />
            </button>
          </li>
        ))}
      </ul>
    </SettingsCard>
  );
}

// The category dialog: one name, stored as typed; Save does nothing while the name is empty.
import { useState } from 'react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import type { Category } from '../../storage/types';

export interface CategoryModalProps {
  editing: Category | null;
  onClose: () => void;
  onSave: (name: string) => void | Promise<void>;
  locale: string;
}

export function CategoryModal({ editing, onClose, onSave, locale }: CategoryModalProps) {
  const [name, setName] = useState(editing?.name ?? '');
  const t = (section: string, key: string) => translate(section, key, locale);
  const title = t('category', editing ? 'editCategory' : 'addCategory');
  return (
    <div className="fixed inset-0 z-[160] flex items-center justify-center bg-black/50 p-4">
      <form
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className={`${MODAL_CARD_CLASS} max-w-sm space-y-4 p-6`}
        onSubmit={(event) => {
          event.preventDefault();
          if (name === '') return;
          void onSave(name);
        }}
      >
        <h2 className={MODAL_TITLE_CLASS}>{title}</h2>
        <input
          autoFocus
          className="w-full rounded-xl border border-gray-200 px-3 py-2 text-sm outline-none focus:border-purple-400"
          placeholder={t('category', 'categoryName')}
          aria-label={t('category', 'categoryName')}
          value={name}
          onChange={(event) => setName(event.target.value)}
        />
        <div className="flex gap-3">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onClose}>
            {t('common', 'cancel')}
          </button>
          <button type="submit" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`}>
            {t('common', 'save')}
          </button>
        </div>
      </form>
    </div>
  );
}

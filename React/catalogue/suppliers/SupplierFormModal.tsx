// The supplier dialog: a new supplier or an edited one; the values go to `onSave` as typed.
import { type FormEvent, useEffect, useState } from 'react';
import { X } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import type { Supplier } from '../../storage/types';

export interface SupplierFormValues {
  name: string;
  phone: string;
  address: string;
  notes: string;
}

export interface SupplierFormModalProps {
  config: { show: boolean; editing: Supplier | null };
  onClose: () => void;
  onSave: (values: SupplierFormValues) => void | Promise<void>;
  locale: string;
}

const valuesOf = (supplier: Supplier | null): SupplierFormValues => ({
  name: supplier?.name ?? '',
  phone: supplier?.phone ?? '',
  address: supplier?.address ?? '',
  notes: supplier?.notes ?? '',
});

const INPUT_CLASS = 'w-full rounded-xl border border-gray-200 px-3 py-2.5 text-sm outline-none focus:border-purple-400';

export function SupplierFormModal({ config, onClose, onSave, locale }: SupplierFormModalProps) {
  const { show, editing } = config;
  const [values, setValues] = useState<SupplierFormValues>(() => valuesOf(editing));
  useEffect(() => {
    if (show) setValues(valuesOf(editing));
  }, [show, editing]);

  if (!show) return null;
  const t = (section: string, key: string) => translate(section, key, locale);
  const set = (patch: Partial<SupplierFormValues>) => setValues((was) => ({ ...was, ...patch }));
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (values.name.trim() === '') return;
    void onSave(values);
  };
  const title = editing ? t('supplier', 'editSupplier') : t('supplier', 'addSupplier');

  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} relative max-w-md p-6`}>
        <button type="button" aria-label={t('common', 'close')} onClick={onClose} className="absolute right-4 top-4 rounded-lg p-1 text-gray-500 hover:bg-gray-100">
          <X size={18} aria-hidden="true" />
        </button>
        <h2 className={MODAL_TITLE_CLASS}>{title}</h2>
        <p className="mb-4 text-xs text-gray-500">{`${t('supplier', 'supplier')} Information`}</p>
        <form onSubmit={submit} noValidate className="flex flex-col gap-3">
          <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
            {`${t('supplier', 'supplierName')} *`}
            <input autoFocus value={values.name} placeholder="e.g. PT Maju Bersama" onChange={(event) => set({ name: event.target.value })} className={INPUT_CLASS} />
          </label>
          <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
            {t('supplier', 'phone')}
            <input type="tel" value={values.phone} placeholder="0812..." onChange={(event) => set({ phone: event.target.value })} className={INPUT_CLASS} />
          </label>
          <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
            {t('supplier', 'address')}
            <textarea rows={2} value={values.address} placeholder="Full Address..." onChange={(event) => set({ address: event.target.value })} className={INPUT_CLASS} />
          </label>
          <label className="flex flex-col gap-1 text-xs font-medium text-gray-600">
            {t('supplier', 'notes')}
            <textarea rows={2} value={values.notes} placeholder="Additional notes..." onChange={(event) => set({ notes: event.target.value })} className={INPUT_CLASS} />
          </label>
          <div className="mt-2 flex gap-2">
            <button type="button" onClick={onClose} className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`}>
              {t('common', 'cancel')}
            </button>
            <button type="submit" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`}>
              {t('common', 'save')}
            </button>
          </div>
        </form>
      </div>
    </div>
  );
}

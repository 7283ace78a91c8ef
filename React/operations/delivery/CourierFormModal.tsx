// Adding or editing one of the shop's own couriers.
import { useEffect, useState } from 'react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import type { DeliveryDriver } from '../../storage/types';
import { deliveryText, type DeliveryTextKey } from './deliveryTexts';

export interface CourierFormValues {
  name: string;
  whatsapp: string;
  notes: string;
  isActive: boolean;
}

export interface CourierFormModalProps {
  open: boolean;
  courier: DeliveryDriver | null;
  locale: string;
  onClose: () => void;
  onSave: (values: CourierFormValues) => void;
}

const INPUT_CLASS = 'w-full rounded-xl border border-gray-200 px-3 py-2.5 text-sm outline-none focus:border-purple-400';

/** The values to save, or null while the name is blank or the number has fewer than 8 digits. */
export function courierFormValues(name: string, whatsapp: string, notes: string, isActive: boolean): CourierFormValues | null {
  const digits = whatsapp.replace(/\D/g, '');
  if (!name.trim() || digits.length < 8) return null;
  return { name: name.trim(), whatsapp: digits, notes: notes.trim(), isActive };
}

export function CourierFormModal({ open, courier, locale, onClose, onSave }: CourierFormModalProps) {
  const [name, setName] = useState('');
  const [whatsapp, setWhatsapp] = useState('');
  const [notes, setNotes] = useState('');
  const [isActive, setIsActive] = useState(true);
  const t = (key: DeliveryTextKey) => deliveryText(key, locale);

  useEffect(() => {
    if (!open) return;
    setName(courier?.name ?? '');
    setWhatsapp(courier?.whatsapp ?? '');
    setNotes(courier?.notes ?? '');
    setIsActive(courier ? courier.isActive !== false : true);
  }, [open, courier]);

  if (!open) return null;
  const save = () => {
    const values = courierFormValues(name, whatsapp, notes, isActive);
    if (values) onSave(values);
  };
  return (
    <div className="fixed inset-0 z-[150] flex items-center justify-center bg-black/50 p-4">
      <form
        role="dialog"
        aria-modal="true"
        aria-label={courier ? t('editCourier') : t('addCourier')}
        className={`${MODAL_CARD_CLASS} max-w-md space-y-4 p-6`}
        onSubmit={(event) => {
          event.preventDefault();
          save();
        }}
      >
        <div>
          <h2 className={MODAL_TITLE_CLASS}>{courier ? t('editCourier') : t('addCourier')}</h2>
          <p className="text-xs text-gray-500">{t('formSubtitle')}</p>
        </div>
        <label className="block text-sm">
          <span className="mb-1 block font-medium">{t('name')} *</span>
          <input className={INPUT_CLASS} required autoFocus value={name} placeholder={t('namePlaceholder')} onChange={(event) => setName(event.target.value)} />
        </label>
        <label className="block text-sm">
          <span className="mb-1 block font-medium">WhatsApp *</span>
          <input className={INPUT_CLASS} required inputMode="tel" value={whatsapp} onChange={(event) => setWhatsapp(event.target.value)} />
          <span className="mt-1 block text-xs text-gray-500">{t('whatsappHint')}</span>
        </label>
        <label className="block text-sm">
          <span className="mb-1 block font-medium">{t('notes')}</span>
          <input className={INPUT_CLASS} value={notes} placeholder={t('notesPlaceholder')} onChange={(event) => setNotes(event.target.value)} />
        </label>
        <label className="flex items-center justify-between rounded-xl border border-gray-100 p-3 text-sm">
          <span>
            <span className="block font-medium">{t('status')}</span>
            <span className="text-xs text-gray-500">{isActive ? t('available') : t('unavailable')}</span>
          </span>
          <input type="checkbox" checked={isActive} onChange={(event) => setIsActive(event.target.checked)} />
        </label>
        <div className="flex gap-3">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onClose}>
            {t('cancel')}
          </button>
          <button type="submit" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`}>
            {courier ? t('saveChanges') : t('saveCourier')}
          </button>
        </div>
      </form>
    </div>
  );
}

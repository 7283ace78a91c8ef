// The customer dialog: one form for a new customer or an edited one, used by the customers
// screen, the sale's customer form and the quick add-customer.
import { type FormEvent, useEffect, useState } from 'react';
import { X } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { translate } from '../../i18n/translate';
import type { Customer } from '../../storage/types';
import { customerText } from './customerTexts';
import { cleanPhone } from './customerRules';

/** What the dialog submits; e-mail and address are absent when left empty. */
export interface CustomerFormValues {
  name: string;
  phone: string;
  email?: string;
  address?: string;
  latitude?: number | null;
  longitude?: number | null;
  isMember: boolean;
}

export interface CustomerFormConfig {
  show: boolean;
  /** The customer whose values the form opens with; null for a new customer. */
  editing: Customer | null;
}

export interface CustomerFormModalProps {
  config: CustomerFormConfig;
  onClose: () => void;
  onSave: (values: CustomerFormValues) => void | Promise<void>;
  locale: string;
}

interface Fields {
  name: string;
  phone: string;
  email: string;
  address: string;
  isMember: boolean;
}

const fieldsOf = (customer: Customer | null): Fields => ({
  name: customer?.name ?? '',
  phone: cleanPhone(customer?.phone ?? ''),
  email: (customer?.email ?? '').toLowerCase(),
  address: customer?.address ?? '',
  isMember: customer?.isMember === true,
});

const INPUT_CLASS = 'w-full rounded-xl border border-gray-200 px-3 py-2.5 text-sm outline-none focus:border-purple-400';

export function CustomerFormModal({ config, onClose, onSave, locale }: CustomerFormModalProps) {
  const { show, editing } = config;
  const [fields, setFields] = useState<Fields>(() => fieldsOf(editing));
  // Each opening loads the edited customer's values, or empty ones.
  useEffect(() => {
    if (show) setFields(fieldsOf(editing));
  }, [show, editing]);

  if (!show) return null;
  const t = (section: string, key: string) => translate(section, key, locale);
  const set = (patch: Partial<Fields>) => setFields((was) => ({ ...was, ...patch }));
  const hasCoordinates = typeof editing?.latitude === 'number' || typeof editing?.longitude === 'number';
  const coordinate = (value: number | null | undefined) => (typeof value === 'number' ? String(value) : '-');

  const submit = (event: FormEvent) => {
    event.preventDefault();
    const values: CustomerFormValues = {
      name: fields.name,
      phone: fields.phone,
      latitude: editing?.latitude,
      longitude: editing?.longitude,
      isMember: fields.isMember,
    };
    if (fields.email !== '') values.email = fields.email;
    if (fields.address !== '') values.address = fields.address;
    void onSave(values);
  };

  const title = editing && editing.id !== 'temp-order-customer' ? t('customer', 'editCustomer') : t('customer', 'addCustomer');
  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={title} className={`${MODAL_CARD_CLASS} relative max-w-md p-6`}>
        <button type="button" aria-label={t('common', 'close')} onClick={onClose} className="absolute right-4 top-4 rounded-lg p-1 text-gray-500 hover:bg-gray-100">
          <X size={18} aria-hidden="true" />
        </button>
        <h2 className={MODAL_TITLE_CLASS}>{title}</h2>
        <p className="mb-4 text-xs text-gray-500">{customerText('formLine', locale)}</p>
        <form onSubmit={submit} className="flex flex-col gap-3">
          <input
            required
            aria-label={t('customer', 'customerName')}
            placeholder={t('customer', 'customerName')}
            value={fields.name}
            onChange={(event) => set({ name: event.target.value })}
            className={INPUT_CLASS}
          />
          <div>
            <input
              required
              type="tel"
              aria-label={t('customer', 'phone')}
              placeholder={t('customer', 'phone')}
              value={fields.phone}
              onChange={(event) => set({ phone: cleanPhone(event.target.value) })}
              className={INPUT_CLASS}
            />
            <p className="mt-1 text-[11px] text-gray-500">{t('customer', 'phoneFormatHint')}</p>
          </div>
          <input
            type="email"
            aria-label={t('customer', 'email')}
            placeholder={t('customer', 'email') + customerText('optional', locale)}
            value={fields.email}
            onChange={(event) => set({ email: event.target.value.toLowerCase() })}
            className={INPUT_CLASS}
          />
          <textarea
            rows={3}
            aria-label={t('customer', 'address')}
            placeholder={t('customer', 'address') + customerText('optional', locale)}
            value={fields.address}
            onChange={(event) => set({ address: event.target.value })}
            className={INPUT_CLASS}
          />
          {hasCoordinates && (
            <p className="text-xs text-gray-500" data-testid="customer-coordinates">
              {customerText('coordinates', locale)}
              {coordinate(editing?.latitude)}, {coordinate(editing?.longitude)}
            </p>
          )}
          <label className="flex items-center gap-2 text-sm font-medium text-gray-700">
            <input type="checkbox" checked={fields.isMember} onChange={(event) => set({ isMember: event.target.checked })} />
            {t('member', 'members')}
          </label>
          <div className="mt-2 flex gap-3">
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

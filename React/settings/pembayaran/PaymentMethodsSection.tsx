// Payment methods: the list with its chips and controls, the add/edit form and the delete dialog.
import { ChevronDown, ChevronUp, Pencil, Plus, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { renderPaymentMethodIcon } from '../../core/paymentMethods';
import { raiseToast } from '../../core/toast/toastEvent';
import type { PaymentMethod, ShopSettings } from '../../storage/types';
import { INPUT_CLASS, SettingsCard, Switch } from '../controls';
import { pick } from '../texts';
import { DeletePaymentMethodModal } from './DeletePaymentMethodModal';
import { deleteMethod, EMPTY_METHOD_FORM, MAX_ICON_LENGTH, moveMethod, saveMethodForm, toggleMethod, workingMethods, type MethodForm } from './paymentMethodList';

interface Props {
  settings: ShopSettings;
  current: () => ShopSettings;
  locale: string;
  save: (patch: Partial<ShopSettings>) => Promise<void>;
}

function Chip({ children }: { children: string }) {
  return <span className="rounded-md bg-gray-100 px-1.5 py-0.5 text-[10px] font-medium text-gray-600">{children}</span>;
}

export function PaymentMethodsSection({ settings, current, locale, save }: Props) {
  const [form, setForm] = useState<MethodForm | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);
  const [deleting, setDeleting] = useState<PaymentMethod | null>(null);
  const methods = workingMethods(settings.paymentMethods);
  const latest = () => workingMethods(current().paymentMethods);
  const saveList = (list: PaymentMethod[]) => save({ paymentMethods: list });
  const L = (id: string, en: string) => pick(locale, id, en);

  const toggleForm = () => {
    setEditingId(null);
    setForm(form && editingId === null ? null : { ...EMPTY_METHOD_FORM });
  };

  const submit = async () => {
    if (!form) return;
    const result = saveMethodForm(latest(), form, editingId);
    if (!result.ok) {
      const message =
        result.reason === 'required'
          ? L('Nama dan Ikon harus diisi', 'Name and Icon are required')
          : result.reason === 'exists'
            ? L('Nama metode sudah ada', 'Method name already exists')
            : L('Nama metode harus memuat huruf atau angka', 'Method name must contain letters or digits');
      raiseToast(message, 'error');
      return;
    }
    await saveList(result.list);
    raiseToast(result.added ? L('Metode pembayaran ditambahkan', 'Payment method added') : L('Metode pembayaran diperbarui', 'Payment method updated'), 'success');
    setForm(null);
    setEditingId(null);
  };

  const cash = form?.type === 'cash';
  const check = (label: string, checked: boolean, onChange: (on: boolean) => void, disabled = false, title?: string) => (
    <label className="flex items-center gap-2 text-sm" title={title}>
      <input type="checkbox" checked={checked && !disabled} disabled={disabled} onChange={(event) => onChange(event.target.checked)} />
      {label}
    </label>
  );

  return (
    <SettingsCard
      title={L('Metode Pembayaran', 'Payment Methods')}
      testId="payment-methods"
      actions={
        <button type="button" aria-label={L('Tambah Metode', 'Add Method')} className="rounded-xl bg-purple-600 p-2 text-white" onClick={toggleForm}>
          <Plus size={16} aria-hidden="true" />
        </button>
      }
    >
      {form && (
        <div className="mb-4 grid gap-2 rounded-xl border border-purple-200 bg-purple-50/40 p-3" data-testid="payment-method-form">
          <h3 className="text-sm font-semibold">{editingId ? L('Edit Metode', 'Edit Method') : L('Tambah Metode', 'Add Method')}</h3>
          <input className={INPUT_CLASS} placeholder={L('Nama (misal: GoPay)', 'Name (e.g. GoPay)')} value={form.name} onChange={(event) => setForm({ ...form, name: event.target.value })} />
          <div className="flex items-center gap-2">
            <input
              className={INPUT_CLASS}
              maxLength={MAX_ICON_LENGTH}
              placeholder={L('Ikon Emoji (misal: 📱)', 'Emoji Icon (e.g. 📱)')}
              value={form.icon}
              onChange={(event) => setForm({ ...form, icon: event.target.value })}
            />
            <span className="flex h-10 w-10 items-center justify-center rounded-xl bg-white" data-testid="method-icon-preview">
              {form.icon ? renderPaymentMethodIcon(form.icon, 20) : '💳'}
            </span>
          </div>
          <div className="grid grid-cols-2 gap-2">
            {check(L('Tunai?', 'Cash?'), cash, (on) => setForm({ ...form, type: on ? 'cash' : 'non_cash' }))}
            {check(L('Bisa Kembalian?', 'Allow Change?'), form.allowChange, (on) => setForm({ ...form, allowChange: on }))}
            {check(L('Tampilkan QR?', 'Show QR?'), form.showQrCode, (on) => setForm({ ...form, showQrCode: on }), cash, L('Hanya untuk Non Tunai', 'Only for Non Cash'))}
            {check(L('Butuh Referensi?', 'Need Reference?'), form.requiresReference, (on) => setForm({ ...form, requiresReference: on }), cash, L('Minta kode approval/referensi', 'Prompt for approval code'))}
          </div>
          <button type="button" className="rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white" onClick={() => void submit()}>
            {L('Simpan Metode', 'Save Method')}
          </button>
        </div>
      )}
      <ul className="flex flex-col gap-2">
        {methods.map((method, index) => (
          <li key={method.id} className="flex items-center gap-3 rounded-xl border border-gray-100 p-2" data-testid="payment-method-row" data-method-id={method.id}>
            <span className="flex h-10 w-10 items-center justify-center rounded-xl bg-gray-50">{renderPaymentMethodIcon(method.icon, 20)}</span>
            <div className="min-w-0 flex-1">
              <div className="truncate text-sm font-medium">{method.name}</div>
              <div className="flex flex-wrap gap-1">
                <Chip>{method.type === 'cash' ? L('Tunai', 'Cash') : L('Non Tunai', 'Non Cash')}</Chip>
                {method.allowChange && <Chip>{L('+Kembalian', '+Change')}</Chip>}
                {method.showQrCode && <Chip>QR Code</Chip>}
                {method.requiresReference && <Chip>{L('Butuh Ref', 'Need Ref')}</Chip>}
                {method.isDefault && <Chip>Default</Chip>}
              </div>
            </div>
            <Switch label={method.name} checked={method.isActive} onToggle={() => void saveList(toggleMethod(latest(), method.id))} />
            <button type="button" aria-label={`Up ${method.name}`} disabled={index === 0} className="p-1 disabled:opacity-30" onClick={() => void saveList(moveMethod(latest(), index, -1))}>
              <ChevronUp size={16} aria-hidden="true" />
            </button>
            <button type="button" aria-label={`Down ${method.name}`} disabled={index === methods.length - 1} className="p-1 disabled:opacity-30" onClick={() => void saveList(moveMethod(latest(), index, 1))}>
              <ChevronDown size={16} aria-hidden="true" />
            </button>
            <button
              type="button"
              aria-label={`Edit ${method.name}`}
              className="p-1"
              onClick={() => {
                setEditingId(method.id);
                setForm({ ...method });
              }}
            >
              <Pencil size={16} aria-hidden="true" />
            </button>
            {!method.isDefault && (
              <button type="button" aria-label={`Delete ${method.name}`} className="p-1 text-red-600" onClick={() => setDeleting(method)}>
                <Trash2 size={16} aria-hidden="true" />
              </button>
            )}
          </li>
        ))}
      </ul>
      <DeletePaymentMethodModal
        method={deleting}
        locale={locale}
        onCancel={() => setDeleting(null)}
        onConfirm={async (method) => {
          await saveList(deleteMethod(latest(), method.id));
          setDeleting(null);
          raiseToast(L('Metode pembayaran dihapus', 'Payment method deleted'), 'success');
        }}
      />
    </SettingsCard>
  );
}

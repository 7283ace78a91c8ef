// The "sumber" tab: the order sources offered on the cart, their order and whether each is active.
import { ChevronDown, ChevronUp, Pencil, Plus } from 'lucide-react';
import { useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { resolveOrderSourceIcon, DEFAULT_SOURCE_ICON } from '../../core/orderSourceIcon';
import { raiseToast } from '../../core/toast/toastEvent';
import type { OrderSource } from '../../storage/types';
import { INPUT_CLASS, SettingsCard, Switch } from '../controls';
import { pick } from '../texts';
import { useSettingsWriter } from '../useSettingsWriter';
import { DEFAULT_SOURCE_COLOR, moveSource, saveSourceForm, toggleSource, workingSources, type SourceForm } from './orderSourceList';

const EMPTY_FORM: SourceForm = { name: '', icon: DEFAULT_SOURCE_ICON, color: DEFAULT_SOURCE_COLOR };

export function OrderSourcesTab() {
  const { locale } = usePOS();
  const { settings, current, save } = useSettingsWriter();
  const [form, setForm] = useState<SourceForm | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);
  const sources = workingSources(settings.orderSources, locale);
  const latest = () => workingSources(current().orderSources, locale);
  const saveList = (list: OrderSource[]) => save({ orderSources: list });

  const openForm = (source: OrderSource | null) => {
    if (!source && form && editingId === null) {
      setForm(null);
      return;
    }
    setEditingId(source?.id ?? null);
    setForm(source ? { name: source.name, icon: source.icon, color: source.color } : { ...EMPTY_FORM });
  };

  const submit = async () => {
    if (!form) return;
    const list = saveSourceForm(latest(), form, editingId);
    if (!list) {
      raiseToast(pick(locale, 'Nama sumber harus diisi', 'Source name is required'), 'error');
      return;
    }
    await saveList(list);
    setForm(null);
    setEditingId(null);
    raiseToast(editingId ? pick(locale, 'Sumber pesanan diperbarui', 'Order source updated') : pick(locale, 'Sumber pesanan ditambahkan', 'Order source added'), 'success');
  };

  return (
    <SettingsCard
      title={pick(locale, 'Sumber Pesanan', 'Order Sources')}
      hint={pick(locale, 'Kelola asal pesanan seperti Walk-in, WhatsApp, GoFood, atau marketplace.', 'Manage where orders come from such as walk-in, WhatsApp, delivery platforms, or marketplaces.')}
      testId="order-sources-tab"
      actions={
        <button type="button" aria-label={pick(locale, 'Tambah Sumber', 'Add Source')} className="rounded-xl bg-purple-600 p-2 text-white" onClick={() => openForm(null)}>
          <Plus size={16} aria-hidden="true" />
        </button>
      }
    >
      {form && (
        <div className="mb-4 grid gap-2 rounded-xl border border-purple-200 bg-purple-50/40 p-3" data-testid="order-source-form">
          <h3 className="text-sm font-semibold">{editingId ? pick(locale, 'Edit Sumber', 'Edit Source') : pick(locale, 'Tambah Sumber', 'Add Source')}</h3>
          <input className={INPUT_CLASS} placeholder={pick(locale, 'Nama sumber', 'Source name')} value={form.name} onChange={(event) => setForm({ ...form, name: event.target.value })} />
          <div className="flex gap-2">
            <input className={INPUT_CLASS} aria-label="Icon" placeholder={DEFAULT_SOURCE_ICON} value={form.icon} onChange={(event) => setForm({ ...form, icon: event.target.value })} />
            <input type="color" aria-label="Color" className="h-10 w-14 rounded-lg border border-gray-200" value={form.color} onChange={(event) => setForm({ ...form, color: event.target.value })} />
          </div>
          <button type="button" className="rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white" onClick={() => void submit()}>
            {pick(locale, 'Simpan Sumber', 'Save Source')}
          </button>
        </div>
      )}
      <ul className="flex flex-col gap-2">
        {sources.map((source, index) => (
          <li key={source.id} className="flex items-center gap-3 rounded-xl border border-gray-100 p-2" data-testid="order-source-row" data-source-id={source.id}>
            <span className="flex h-10 w-10 items-center justify-center rounded-xl" style={{ backgroundColor: `${source.color}18`, color: source.color }}>
              {resolveOrderSourceIcon(source.icon, 20)}
            </span>
            <div className="min-w-0 flex-1">
              <div className="truncate text-sm font-medium">{source.name}</div>
              <div className="text-xs text-gray-500">
                {source.id}
                {index === 0 && <span className="ml-2 rounded bg-gray-100 px-1">Default</span>}
              </div>
            </div>
            <button type="button" aria-label={`Up ${source.name}`} disabled={index === 0} className="p-1 disabled:opacity-30" onClick={() => void saveList(moveSource(latest(), index, -1))}>
              <ChevronUp size={16} aria-hidden="true" />
            </button>
            <button type="button" aria-label={`Down ${source.name}`} disabled={index === sources.length - 1} className="p-1 disabled:opacity-30" onClick={() => void saveList(moveSource(latest(), index, 1))}>
              <ChevronDown size={16} aria-hidden="true" />
            </button>
            <button type="button" aria-label={`Edit ${source.name}`} className="p-1" onClick={() => openForm(source)}>
              <Pencil size={16} aria-hidden="true" />
            </button>
            <Switch label={source.name} checked={source.isActive !== false} onToggle={() => void saveList(toggleSource(latest(), source.id))} />
          </li>
        ))}
      </ul>
    </SettingsCard>
  );
}

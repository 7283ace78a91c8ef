// The delivery screen: the shop's own couriers (search, add, edit, switch, delete) and, for
// Indonesian shops, the courier-service switch.
import { Pencil, Plus, Search, Trash2, Truck } from 'lucide-react';
import { useEffect, useMemo, useState } from 'react';
import { whatsAppWebLink } from '../../core/couriers/externalLink';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, PAGE_CONTAINER_CLASS, PRIMARY_BUTTON_CLASS, SEARCH_INPUT_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { PageHeader } from '../../core/chrome/PageHeader';
import { usePOS } from '../../core/provider/usePOS';
import { createCourierActions, type CourierStore } from '../../core/records/courierActions';
import { storage } from '../../storage/storage';
import type { DeliveryDriver } from '../../storage/types';
import { CourierFormModal, type CourierFormValues } from './CourierFormModal';
import { deliveryText, type DeliveryTextKey } from './deliveryTexts';

export const SAVED_NOTICE_MS = 2_000;

/** The screen over the application's store. */
export function DeliveryView() {
  return <DeliveryPanel store={storage} />;
}

export function DeliveryPanel({ store }: { store: CourierStore }) {
  const { state, dispatch, locale, logActivity, updateSettings } = usePOS();
  const actions = useMemo(() => createCourierActions({ store, dispatch }, logActivity), [store, dispatch, logActivity]);
  const t = (key: DeliveryTextKey) => deliveryText(key, locale);
  const couriers = state.deliveryDrivers;
  const serviceOn = !!state.shopSettings.morvelDeliveryEnabled;
  const indonesian = locale !== 'en';
  const [query, setQuery] = useState('');
  const [formOpen, setFormOpen] = useState(false);
  const [editing, setEditing] = useState<DeliveryDriver | null>(null);
  const [deleting, setDeleting] = useState<DeliveryDriver | null>(null);
  const [notice, setNotice] = useState(false);
  const [saved, setSaved] = useState(false);

  useEffect(() => {
    if (!saved) return undefined;
    const timer = setTimeout(() => setSaved(false), SAVED_NOTICE_MS);
    return () => clearTimeout(timer);
  }, [saved]);

  const shown = useMemo(() => {
    const text = query.trim();
    if (!text) return couriers;
    return couriers.filter((courier) => courier.name.toLowerCase().includes(text.toLowerCase()) || String(courier.whatsapp).includes(text));
  }, [couriers, query]);

  const openForm = (courier: DeliveryDriver | null) => {
    setEditing(courier);
    setFormOpen(true);
  };
  const save = async (values: CourierFormValues) => {
    if (editing) await actions.updateDeliveryDriver({ ...editing, ...values, updatedAt: Date.now() });
    else await actions.addDeliveryDriver(values);
    setFormOpen(false);
    setEditing(null);
    setSaved(true);
  };

  const subtitle = `${couriers.length} ${t('registered')}${indonesian ? ` • ${serviceOn ? t('serviceOn') : t('serviceOff')}` : ''}`;
  return (
    <div className={PAGE_CONTAINER_CLASS}>
      <PageHeader
        icon={<Truck size={20} aria-hidden="true" />}
        title={t('title')}
        subtitle={subtitle}
        actions={
          <>
            {indonesian && (
              <label className="inline-flex items-center gap-2 text-sm font-medium">
                Morvel Delivery
                <input
                  type="checkbox"
                  role="switch"
                  aria-label="Morvel Delivery"
                  checked={serviceOn}
                  onChange={(event) => {
                    const on = event.target.checked;
                    void updateSettings({ morvelDeliveryEnabled: on });
                    if (on) setNotice(true);
                  }}
                />
              </label>
            )}
            <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={() => openForm(null)}>
              <Plus size={16} aria-hidden="true" />
              {t('addCourier')}
            </button>
          </>
        }
      />
      {couriers.length > 0 && (
        <div className="relative mt-4">
          <Search size={16} aria-hidden="true" className="absolute left-3 top-1/2 -translate-y-1/2 text-gray-400" />
          <input className={SEARCH_INPUT_CLASS} value={query} placeholder={t('search')} onChange={(event) => setQuery(event.target.value)} />
        </div>
      )}
      <div className="mt-4">
        {couriers.length === 0 ? (
          <div className="rounded-2xl border border-dashed border-gray-200 p-10 text-center">
            <p className="font-semibold">{t('emptyTitle')}</p>
            <p className="mt-1 text-sm text-gray-500">{t('emptyText')}</p>
            <button type="button" className={`${PRIMARY_BUTTON_CLASS} mt-4`} onClick={() => openForm(null)}>
              {t('registerFirst')}
            </button>
          </div>
        ) : shown.length === 0 ? (
          <div className="rounded-2xl border border-dashed border-gray-200 p-10 text-center">
            <p className="font-semibold">{t('noResults')}</p>
            <p className="mt-1 text-sm text-gray-500">{t('tryAnother')}</p>
            <button type="button" className={`${SECONDARY_BUTTON_CLASS} mt-4`} onClick={() => setQuery('')}>
              {t('resetSearch')}
            </button>
          </div>
        ) : (
          <ul className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3">
            {shown.map((courier) => (
              <li key={courier.id} data-testid="courier-card" className="rounded-2xl border border-gray-100 bg-white p-4">
                <div className="flex items-start justify-between">
                  <span className="flex h-10 w-10 items-center justify-center rounded-xl bg-purple-50 font-bold text-purple-600">
                    {courier.name.charAt(0).toUpperCase()}
                  </span>
                  <span className="flex gap-1">
                    <button type="button" aria-label={t('editCourier')} className="rounded-lg p-1.5 hover:bg-gray-100" onClick={() => openForm(courier)}>
                      <Pencil size={16} aria-hidden="true" />
                    </button>
                    <button type="button" aria-label={t('delete')} className="rounded-lg p-1.5 text-red-500 hover:bg-red-50" onClick={() => setDeleting(courier)}>
                      <Trash2 size={16} aria-hidden="true" />
                    </button>
                  </span>
                </div>
                <p className="mt-3 font-semibold">{courier.name}</p>
                <button type="button" className="text-sm text-green-700 hover:underline" onClick={() => void window.open(whatsAppWebLink(courier.whatsapp), '_blank', 'noopener,noreferrer')}>
                  {courier.whatsapp}
                </button>
                {courier.notes && <p className="text-xs text-gray-500">{courier.notes}</p>}
                <label className="mt-3 flex items-center justify-between text-sm">
                  <span>{courier.isActive !== false ? t('active') : t('inactive')}</span>
                  <input
                    type="checkbox"
                    role="switch"
                    aria-label={`${courier.name} ${t('active')}`}
                    checked={courier.isActive !== false}
                    onChange={() => void actions.updateDeliveryDriver({ ...courier, isActive: courier.isActive === false })}
                  />
                </label>
              </li>
            ))}
          </ul>
        )}
      </div>
      <CourierFormModal
        open={formOpen}
        courier={editing}
        locale={locale}
        onClose={() => {
          setFormOpen(false);
          setEditing(null);
        }}
        onSave={(values) => void save(values)}
      />
      <ConfirmDialog
        show={!!deleting}
        title={t('deleteTitle')}
        message={t('deleteText')}
        confirmText={t('delete')}
        cancelText={t('cancel')}
        onConfirm={() => {
          const id = deleting?.id;
          setDeleting(null);
          if (id) void actions.deleteDeliveryDriver(id);
        }}
        onCancel={() => setDeleting(null)}
      />
      {(notice || saved) && (
        <div className="fixed inset-0 z-[170] flex items-center justify-center bg-black/50 p-4" onClick={() => setSaved(false)}>
          <div role="dialog" aria-modal="true" className={`${MODAL_CARD_CLASS} max-w-sm p-6 text-center`}>
            <h2 className="mb-2 text-lg font-semibold">{notice ? 'Morvel Delivery' : t('success')}</h2>
            <p className="mb-4 text-sm text-gray-600">{notice ? t('serviceNotice') : t('saved')}</p>
            {notice && (
              <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} w-full`} onClick={() => setNotice(false)}>
                {t('understand')}
              </button>
            )}
          </div>
        </div>
      )}
    </div>
  );
}

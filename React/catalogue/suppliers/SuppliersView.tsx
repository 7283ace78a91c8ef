// The suppliers screen: every supplier but the built-in one, searched by name or phone, with
// the supplier dialog, deletion (refused while SKUs name the supplier) and the CSV export.
import { useCallback, useMemo, useState } from 'react';
import { Download, Pencil, Plus, Search, Trash2, Truck } from 'lucide-react';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { PAGE_CONTAINER_CLASS, PRIMARY_BUTTON_CLASS, SEARCH_INPUT_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { PageHeader } from '../../core/chrome/PageHeader';
import { saveCsv } from '../../core/files/csv';
import { usePOS } from '../../core/provider/usePOS';
import { useMaySee } from '../../core/session/userRights';
import { translate } from '../../i18n/translate';
import type { Supplier } from '../../storage/types';
import { SavedNotice } from '../customers/SavedNotice';
import { SupplierFormModal, type SupplierFormValues } from './SupplierFormModal';
import { listedSuppliers, SUPPLIER_CSV_NAME, suppliersCsv } from './supplierCsv';

export function SuppliersView() {
  const { suppliers, locale, addSupplier, updateSupplier, deleteSupplier } = usePOS();
  const t = (section: string, key: string) => translate(section, key, locale);
  const mayExport = useMaySee('export');
  const [search, setSearch] = useState('');
  const [form, setForm] = useState<{ show: boolean; editing: Supplier | null }>({ show: false, editing: null });
  const [saved, setSaved] = useState(false);
  const [deleting, setDeleting] = useState<Supplier | null>(null);
  const listed = useMemo(() => listedSuppliers(suppliers, search), [suppliers, search]);
  const closeSaved = useCallback(() => setSaved(false), []);

  const save = async (values: SupplierFormValues) => {
    try {
      if (form.editing) await updateSupplier({ ...form.editing, ...values });
      else await addSupplier(values);
      setForm({ show: false, editing: null });
      setSaved(true);
    } catch (error) {
      console.error('[Supplier] Save failed:', error);
    }
  };

  return (
    <div className={PAGE_CONTAINER_CLASS} data-testid="suppliers-view">
      <PageHeader
        icon={<Truck size={20} aria-hidden="true" />}
        title={t('supplier', 'suppliers')}
        subtitle={<span data-testid="suppliers-subtitle">{`${suppliers.length} ${t('supplier', 'suppliers')}`}</span>}
        actions={
          <>
            {mayExport && (
              <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={() => saveCsv({ filename: SUPPLIER_CSV_NAME, csv: suppliersCsv(listed) })}>
                <Download size={16} aria-hidden="true" />
                {t('common', 'export')}
              </button>
            )}
            <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={() => setForm({ show: true, editing: null })}>
              <Plus size={16} aria-hidden="true" />
              {t('supplier', 'addSupplier')}
            </button>
          </>
        }
      />
      <div className="relative mt-4">
        <Search size={16} className="absolute left-3 top-1/2 -translate-y-1/2 text-gray-400" aria-hidden="true" />
        <input
          type="search"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          placeholder={t('common', 'search')}
          aria-label={t('common', 'search')}
          className={SEARCH_INPUT_CLASS}
        />
      </div>
      {listed.length === 0 ? (
        <p className="mt-4 rounded-2xl border border-dashed border-gray-200 p-10 text-center text-sm text-gray-500">{t('common', 'empty')}</p>
      ) : (
        <ul className="mt-4 grid gap-3 md:grid-cols-2 xl:grid-cols-3">
          {listed.map((supplier) => (
            <li key={supplier.id} data-testid="supplier-row" className="flex gap-3 rounded-2xl border border-gray-100 bg-white p-4">
              <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-full bg-purple-100 text-sm font-bold text-purple-700">
                {(supplier.name ?? '').charAt(0).toUpperCase()}
              </span>
              <div className="min-w-0 flex-1 text-xs text-gray-600">
                <p className="truncate text-sm font-semibold text-gray-900">{supplier.name}</p>
                <p>{supplier.phone || '-'}</p>
                <p className="truncate">{supplier.address || '-'}</p>
                {supplier.notes && <p className="mt-1 italic text-gray-500">{supplier.notes}</p>}
              </div>
              <div className="flex items-start gap-1">
                <button type="button" aria-label={t('common', 'edit')} onClick={() => setForm({ show: true, editing: supplier })} className="rounded-lg p-2 text-gray-500 hover:bg-gray-100">
                  <Pencil size={14} aria-hidden="true" />
                </button>
                <button type="button" aria-label={t('common', 'delete')} onClick={() => setDeleting(supplier)} className="rounded-lg p-2 text-red-500 hover:bg-red-50">
                  <Trash2 size={14} aria-hidden="true" />
                </button>
              </div>
            </li>
          ))}
        </ul>
      )}
      <SupplierFormModal config={form} onClose={() => setForm({ show: false, editing: null })} onSave={save} locale={locale} />
      {saved && <SavedNotice what={t('supplier', 'supplier')} locale={locale} onClose={closeSaved} />}
      <ConfirmDialog
        show={deleting !== null}
        title={`${t('common', 'delete')}?`}
        message={t('supplier', 'deleteConfirm')}
        confirmText={t('common', 'delete')}
        cancelText={t('common', 'cancel')}
        onCancel={() => setDeleting(null)}
        onConfirm={() => {
          const gone = deleting;
          setDeleting(null);
          if (gone) void deleteSupplier(gone.id).catch((error: unknown) => console.error('[Supplier] Delete failed:', error));
        }}
      />
    </div>
  );
}

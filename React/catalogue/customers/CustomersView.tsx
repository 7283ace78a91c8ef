// The customers screen: search, the member filter, pages of 20, the customer dialog with its
// duplicate check, selection for the sale in progress and the CSV export.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { Download, Mail, Pencil, Phone, Search, Trash2, UserPlus, Users } from 'lucide-react';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { PAGE_CONTAINER_CLASS, PRIMARY_BUTTON_CLASS, SEARCH_INPUT_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { PageHeader } from '../../core/chrome/PageHeader';
import { saveCsv } from '../../core/files/csv';
import { getInitials, numberLocale } from '../../core/format';
import { usePOS } from '../../core/provider/usePOS';
import { useMaySee } from '../../core/session/userRights';
import { useToast } from '../../core/toast/useToast';
import { translate } from '../../i18n/translate';
import type { Customer } from '../../storage/types';
import { customersCsv, customersCsvName } from './customerCsv';
import { CustomerDuplicateNotice } from './CustomerDuplicateNotice';
import { CustomerFormModal, type CustomerFormValues } from './CustomerFormModal';
import { CUSTOMER_FILTERS, type CustomerFilter, filterCounts, filterCustomers, totalPoints } from './customerRules';
import { errorMessage, planCustomerSave } from './customerSave';
import { customerText } from './customerTexts';
import { ListPager } from './ListPager';
import { pageCount, pageSlice } from './pageButtons';
import { SavedNotice } from './SavedNotice';

export const CUSTOMERS_PER_PAGE = 20;

const FILTER_LABEL = { all: 'filterAll', customer: 'filterCustomer', member: 'filterMember' } as const;

export function CustomersView() {
  const { customers, state, locale, addCustomer, updateCustomer, deleteCustomer, setSelectedCustomer, setView } = usePOS();
  const { showToast } = useToast();
  const t = (section: string, key: string) => translate(section, key, locale);
  const loyaltyOn = state.shopSettings.loyaltyEnabled === true;
  const mayExport = useMaySee('export');

  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<CustomerFilter>('all');
  const [page, setPage] = useState(1);
  const [form, setForm] = useState<{ show: boolean; editing: Customer | null }>({ show: false, editing: null });
  const [duplicate, setDuplicate] = useState<Customer | null>(null);
  const [saved, setSaved] = useState(false);
  const [deleting, setDeleting] = useState<Customer | null>(null);

  const counts = useMemo(() => filterCounts(customers), [customers]);
  const filtered = useMemo(() => filterCustomers(customers, search, filter), [customers, search, filter]);
  const pages = pageCount(filtered.length, CUSTOMERS_PER_PAGE);
  useEffect(() => setPage(1), [search, filter]);
  // A shrinking list lowers the page to its last one.
  useEffect(() => {
    if (page > pages) setPage(pages);
  }, [page, pages]);
  const shown = pageSlice(filtered, Math.min(page, pages), CUSTOMERS_PER_PAGE);
  const anyEmail = shown.some((customer) => Boolean(customer.email));

  const closeSaved = useCallback(() => setSaved(false), []);

  const save = async (values: CustomerFormValues) => {
    const plan = planCustomerSave(customers, values, form.editing);
    if (plan.kind === 'duplicate') {
      setDuplicate(plan.customer);
      return;
    }
    try {
      if (plan.kind === 'update') await updateCustomer(plan.customer);
      else await addCustomer(plan.data);
      setForm({ show: false, editing: null });
      setSaved(true);
    } catch (error) {
      console.error('[Customer] Save failed:', error);
      showToast(customerText('saveFailed', locale) + errorMessage(error), 'error');
    }
  };

  const exportCsv = () => saveCsv({ filename: customersCsvName(filter), csv: customersCsv(filtered) });

  const select = (customer: Customer) => {
    setSelectedCustomer(customer);
    setView('sales');
  };

  const subtitle =
    `${counts.all} ${t('customer', 'customers')} • ${counts.member} Member` +
    (loyaltyOn ? ` • ${totalPoints(customers).toLocaleString(numberLocale(locale))} PTS` : '');

  const pager = <ListPager page={Math.min(page, pages)} pages={pages} rows={filtered.length} perPage={CUSTOMERS_PER_PAGE} onPage={setPage} locale={locale} />;

  return (
    <div className={PAGE_CONTAINER_CLASS} data-testid="customers-view">
      <PageHeader
        icon={<Users size={20} aria-hidden="true" />}
        title={t('member', 'members')}
        subtitle={<span data-testid="customers-subtitle">{subtitle}</span>}
        actions={
          <>
            {mayExport && (
              <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={exportCsv}>
                <Download size={16} aria-hidden="true" />
                {t('common', 'export')}
              </button>
            )}
            <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={() => setForm({ show: true, editing: null })}>
              <UserPlus size={16} aria-hidden="true" />
              {t('customer', 'addCustomer')}
            </button>
          </>
        }
      />

      <div className="mt-4 flex flex-col gap-3 sm:flex-row sm:items-center">
        <div className="relative flex-1">
          <Search size={16} className="absolute left-3 top-1/2 -translate-y-1/2 text-gray-400" aria-hidden="true" />
          <input
            type="search"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            placeholder={customerText('search', locale)}
            aria-label={customerText('search', locale)}
            className={SEARCH_INPUT_CLASS}
          />
        </div>
        <div className="flex gap-2" role="group">
          {CUSTOMER_FILTERS.map((name) => (
            <button
              type="button"
              key={name}
              aria-pressed={filter === name}
              onClick={() => setFilter(name)}
              className={`rounded-full border px-3 py-1.5 text-xs font-medium ${filter === name ? 'border-purple-600 bg-purple-600 text-white' : 'border-gray-200 bg-white text-gray-600'}`}
            >
              {customerText(FILTER_LABEL[name], locale)} ({counts[name]})
            </button>
          ))}
        </div>
      </div>

      <div className="mt-4 flex flex-col gap-3">
        {pager}
        {shown.length === 0 ? (
          <p className="rounded-2xl border border-dashed border-gray-200 p-10 text-center text-sm text-gray-500">
            {search !== '' ? t('customer', 'noMatchingCustomer') : t('customer', 'noDataYet')}
          </p>
        ) : (
          <ul className="flex flex-col divide-y divide-gray-100 rounded-2xl border border-gray-100 bg-white">
            {shown.map((customer) => (
              <li key={customer.id} className="flex flex-col gap-2 p-3 md:flex-row md:items-center" data-testid="customer-row">
                <div className="flex min-w-0 flex-1 items-center gap-3">
                  <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-full bg-purple-100 text-sm font-bold text-purple-700">
                    {getInitials(customer.name)}
                  </span>
                  <div className="min-w-0">
                    <p className="flex items-center gap-2 truncate text-sm font-semibold text-gray-900">
                      {customer.name}
                      {customer.isMember && <span className="rounded bg-purple-600 px-1.5 text-[10px] font-bold text-white">{customerText('memberBadge', locale)}</span>}
                      {customer.isMember && loyaltyOn && <span className="text-xs font-medium text-purple-700">{customer.points || 0} PTS</span>}
                    </p>
                    <p className="truncate text-xs text-gray-500">{customer.address || t('member', 'addressNotSet')}</p>
                  </div>
                </div>
                <div className="flex min-w-0 flex-wrap items-center gap-3 text-xs text-gray-600 md:w-80">
                  {customer.phone && (
                    <a href={`tel:${customer.phone}`} className="flex items-center gap-1 hover:text-purple-700">
                      <Phone size={12} aria-hidden="true" />
                      {customer.phone}
                    </a>
                  )}
                  {customer.email ? (
                    <a href={`mailto:${customer.email}`} className="flex min-w-0 items-center gap-1 truncate hover:text-purple-700">
                      <Mail size={12} aria-hidden="true" />
                      {customer.email}
                    </a>
                  ) : (
                    anyEmail && <span className="hidden md:inline">-</span>
                  )}
                </div>
                <div className="flex items-center gap-1">
                  <button
                    type="button"
                    aria-label={t('member', 'selectForOrder')}
                    title={t('member', 'selectForOrder')}
                    onClick={() => select(customer)}
                    className="rounded-lg bg-purple-50 px-3 py-1.5 text-xs font-semibold text-purple-700 hover:bg-purple-100"
                  >
                    <span className="md:hidden">{customerText('select', locale)}</span>
                    <span className="hidden md:inline">{t('member', 'selectForOrder')}</span>
                  </button>
                  <button type="button" aria-label={t('common', 'edit')} onClick={() => setForm({ show: true, editing: customer })} className="rounded-lg p-2 text-gray-500 hover:bg-gray-100">
                    <Pencil size={14} aria-hidden="true" />
                  </button>
                  <button type="button" aria-label={t('common', 'delete')} onClick={() => setDeleting(customer)} className="rounded-lg p-2 text-red-500 hover:bg-red-50">
                    <Trash2 size={14} aria-hidden="true" />
                  </button>
                </div>
              </li>
            ))}
          </ul>
        )}
        {pager}
      </div>

      <CustomerFormModal config={form} onClose={() => setForm({ show: false, editing: null })} onSave={save} locale={locale} />
      {duplicate && (
        <CustomerDuplicateNotice
          customer={duplicate}
          locale={locale}
          secondary={{ label: t('common', 'cancel'), onClick: () => setDuplicate(null) }}
          onEdit={() => {
            setForm({ show: true, editing: duplicate });
            setDuplicate(null);
          }}
          onClose={() => setDuplicate(null)}
        />
      )}
      {saved && <SavedNotice what={t('member', 'members')} locale={locale} onClose={closeSaved} />}
      <ConfirmDialog
        show={deleting !== null}
        title={`${t('common', 'delete')}?`}
        message={t('customer', 'deleteConfirm')}
        confirmText={t('common', 'delete')}
        cancelText={t('common', 'cancel')}
        onCancel={() => setDeleting(null)}
        onConfirm={() => {
          const gone = deleting;
          setDeleting(null);
          if (gone) void deleteCustomer(gone.id).catch((error: unknown) => console.error('[Customer] Delete failed:', error));
        }}
      />
    </div>
  );
}

// The open-bills dialog: the bill being edited and every parked bill, grouped, filtered,
// renamed, deleted and opened into the cart.
import { Check, Pencil, Trash2, X } from 'lucide-react';
import { type FormEvent, useMemo, useState } from 'react';
import { MODAL_CARD_CLASS, MODAL_TITLE_CLASS, MUTED_TEXT_CLASS } from '../../core/chrome/classLists';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import type { Draft } from '../../storage/types';
import { saleText } from '../../core/sale/saleTexts';
import { LIVE_BILL_ID } from '../../core/sale/openBills/openBillName';
import {
  filterEntries,
  filterLabel,
  groupEntries,
  OPEN_BILL_FILTERS,
  type OpenBillEntry,
  type OpenBillFilter,
  openBillEntries,
  orderTypeLabel,
  tableTitle,
} from '../../core/sale/openBills/openBillList';

export interface OpenBillsModalProps {
  isOpen: boolean;
  onClose: () => void;
}

const CHIP_CLASS = 'rounded-full bg-gray-100 px-2 py-0.5 text-[11px] font-medium text-gray-600';

const dateTime = (timestamp: number, locale: string): string =>
  new Intl.DateTimeFormat(locale === 'en' ? 'en-US' : 'id-ID', { dateStyle: 'long', timeStyle: 'short' }).format(new Date(timestamp));

const lineCount = (count: number, locale: string): string => `${count} ${locale === 'en' && count !== 1 ? 'items' : 'item'}`;

interface EntryProps {
  entry: OpenBillEntry;
  locale: string;
  onRename: (bill: Draft, name: string) => Promise<void>;
  onDelete: (id: string) => Promise<void>;
  onOpen: (entry: OpenBillEntry) => Promise<void>;
}

function OpenBillRow({ entry, locale, onRename, onDelete, onOpen }: EntryProps) {
  const { bill, live } = entry;
  const [editing, setEditing] = useState(false);
  const [name, setName] = useState(bill.name);
  const title = bill.tableNumber ? tableTitle(bill.tableNumber, locale) : bill.name;
  const typeLabel = orderTypeLabel(bill.orderType);
  const stored = bill.id !== LIVE_BILL_ID;

  const confirm = async (event: FormEvent) => {
    event.preventDefault();
    const trimmed = name.trim();
    setEditing(false);
    if (trimmed === '') {
      setName(bill.name);
      return;
    }
    await onRename(bill, trimmed);
  };

  return (
    <li className="flex items-start gap-3 rounded-2xl border border-gray-100 p-3" data-bill-id={bill.id}>
      <div className="min-w-0 flex-1">
        {editing ? (
          <form onSubmit={confirm} className="flex items-center gap-2">
            <input
              aria-label={saleText('billName', locale)}
              autoFocus
              value={name}
              onChange={(event) => setName(event.target.value)}
              className="min-w-0 flex-1 rounded-lg border border-gray-200 px-2 py-1 text-sm"
            />
            <button type="submit" aria-label={saleText('rename', locale)} className="rounded-lg p-1 text-purple-600 hover:bg-purple-50">
              <Check size={16} aria-hidden="true" />
            </button>
          </form>
        ) : (
          <p className="truncate text-sm font-semibold text-gray-900">{title}</p>
        )}
        {!editing && bill.tableNumber && bill.name !== title && <p className="truncate text-xs text-gray-500">{bill.name}</p>}
        <p className={MUTED_TEXT_CLASS}>
          {dateTime(bill.timestamp, locale)} • {lineCount(bill.items.length, locale)}
        </p>
        <div className="mt-1 flex flex-wrap gap-1">
          {typeLabel && <span className={CHIP_CLASS}>{typeLabel}</span>}
          {bill.tableNumber && <span className={CHIP_CLASS}>{tableTitle(bill.tableNumber, locale)}</span>}
          {typeof bill.queueNumber === 'number' && <span className={CHIP_CLASS}>#{String(bill.queueNumber).padStart(3, '0')}</span>}
          {live && (
            <span className="rounded-full bg-purple-100 px-2 py-0.5 text-[11px] font-semibold text-purple-700">
              {saleText('activeBadge', locale)}
            </span>
          )}
        </div>
      </div>
      <div className="flex shrink-0 items-center gap-1">
        {stored && !editing && (
          <button type="button" aria-label={saleText('rename', locale)} onClick={() => setEditing(true)} className="rounded-lg p-1.5 text-gray-500 hover:bg-gray-100">
            <Pencil size={16} aria-hidden="true" />
          </button>
        )}
        {stored && (
          <button type="button" aria-label={saleText('delete', locale)} onClick={() => void onDelete(bill.id)} className="rounded-lg p-1.5 text-red-500 hover:bg-red-50">
            <Trash2 size={16} aria-hidden="true" />
          </button>
        )}
        <button
          type="button"
          onClick={() => void onOpen(entry)}
          className={
            live
              ? 'rounded-xl bg-purple-100 px-3 py-1.5 text-xs font-semibold text-purple-700'
              : 'rounded-xl bg-purple-600 px-3 py-1.5 text-xs font-semibold text-white hover:bg-purple-700'
          }
        >
          {saleText(live ? 'currentlyActive' : 'openBill', locale)}
        </button>
      </div>
    </li>
  );
}

export function OpenBillsModal({ isOpen, onClose }: OpenBillsModalProps) {
  const { state, locale, restoreDraft, deleteDraft, updateDraft } = usePOS();
  const [filter, setFilter] = useState<OpenBillFilter>('all');
  const entries = useMemo(() => (isOpen ? openBillEntries(state) : []), [isOpen, state]);
  const groups = useMemo(() => groupEntries(filterEntries(entries, filter), locale), [entries, filter, locale]);
  if (!isOpen) return null;

  const rename = async (bill: Draft, name: string) => {
    const stored = state.drafts.find((draft) => draft.id === bill.id) ?? bill;
    await updateDraft({ ...stored, name, timestamp: Date.now() });
  };
  const open = async (entry: OpenBillEntry) => {
    if (!entry.live) await restoreDraft(entry.bill);
    onClose();
  };

  return (
    <div className="fixed inset-0 z-[200] flex items-center justify-center bg-black/50 p-4" onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label="Open Bills"
        className={`${MODAL_CARD_CLASS} flex max-h-[85vh] max-w-lg flex-col`}
        onClick={(event) => event.stopPropagation()}
      >
        <div className="flex items-center justify-between border-b border-gray-100 px-5 py-4">
          <h2 className={MODAL_TITLE_CLASS}>Open Bills</h2>
          <button type="button" aria-label={saleText('close', locale)} onClick={onClose} className="rounded-lg p-1 text-gray-500 hover:bg-gray-100">
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        {entries.length > 0 && (
          <div className="flex flex-wrap gap-2 px-5 pt-3" role="group">
            {OPEN_BILL_FILTERS.map((chip) => (
              <button
                key={chip}
                type="button"
                aria-pressed={filter === chip}
                onClick={() => setFilter(chip)}
                className={
                  filter === chip
                    ? 'rounded-full bg-purple-600 px-3 py-1 text-xs font-semibold text-white'
                    : 'rounded-full bg-gray-100 px-3 py-1 text-xs font-medium text-gray-600'
                }
              >
                {filterLabel(chip, locale)}
              </button>
            ))}
          </div>
        )}
        <div className="custom-scrollbar flex-1 overflow-y-auto px-5 py-4">
          {entries.length === 0 ? (
            <p className="py-10 text-center text-sm text-gray-500">{translate('draft', 'empty', locale)}</p>
          ) : (
            groups.map((group) => (
              <section key={group.title} className="mb-4" aria-label={group.title}>
                <h3 className="mb-2 text-xs font-semibold uppercase tracking-wide text-gray-500">{group.title}</h3>
                <ul className="space-y-2">
                  {group.entries.map((entry) => (
                    <OpenBillRow key={entry.bill.id} entry={entry} locale={locale} onRename={rename} onDelete={deleteDraft} onOpen={open} />
                  ))}
                </ul>
              </section>
            ))
          )}
        </div>
      </div>
    </div>
  );
}

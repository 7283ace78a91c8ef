// Ticket mode's list: the account card, open and closed tabs, and the new-ticket dialog.
import { Plus } from 'lucide-react';
import { useState } from 'react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS, PRIMARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { createSupportTicket, type SupportTicket } from '../../core/remote/supportClient';
import { formatRelativeTime } from './relativeTime';
import { FIELD_CLASS, Spinner, StatusChip, st } from './supportUi';

export interface SupportTicketListProps {
  locale: string;
  subscriberId: string;
  accountEmail: string;
  deviceName: string;
  tickets: SupportTicket[];
  loading: boolean;
  error: string | null;
  account: { email?: string | null; subscriberId?: string | null };
  onReload: () => void;
  onOpen: (ticket: SupportTicket) => void;
}

export function SupportTicketList(props: SupportTicketListProps) {
  const { locale, subscriberId, accountEmail, deviceName, tickets, loading, error, onReload, onOpen } = props;
  const t = (key: string) => st(key, locale);
  const [tab, setTab] = useState<'open' | 'closed'>('open');
  const [creating, setCreating] = useState(false);
  const [subject, setSubject] = useState('');
  const [message, setMessage] = useState('');
  const [sending, setSending] = useState(false);
  const [sendError, setSendError] = useState<string | null>(null);
  const openCount = tickets.filter((ticket) => ticket.status !== 'closed').length;
  const shown = tickets.filter((ticket) => (tab === 'closed' ? ticket.status === 'closed' : ticket.status !== 'closed'));

  const closeDialog = () => {
    setSubject('');
    setMessage('');
    setSendError(null);
    setCreating(false);
  };
  const send = async () => {
    setSending(true);
    setSendError(null);
    const result = await createSupportTicket({ subscriberId, subject, message }, { account: props.account });
    setSending(false);
    if (result.success) {
      closeDialog();
      onReload();
    } else setSendError(result.message || t('errorCreating'));
  };

  return (
    <div className="space-y-4">
      <div className="flex items-center justify-between">
        <h2 className="text-lg font-semibold">{t('support')}</h2>
        <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={() => setCreating(true)}>
          <Plus size={16} aria-hidden="true" />
          {t('newTicket')}
        </button>
      </div>
      <div className="rounded-2xl border border-gray-100 bg-white p-4 text-sm">
        <p className="font-semibold">#{subscriberId}</p>
        <p className="text-gray-500">{`${t('email')}: ${accountEmail || '-'}`}</p>
        <p className="text-gray-500">{`${t('supportDevice')}: ${deviceName}`}</p>
      </div>
      <div role="tablist" className="flex gap-2">
        {(['open', 'closed'] as const).map((id) => (
          <button
            key={id}
            type="button"
            role="tab"
            aria-selected={tab === id}
            className={`rounded-full px-3 py-1.5 text-sm ${tab === id ? 'bg-purple-600 text-white' : 'bg-gray-100 text-gray-700'}`}
            onClick={() => setTab(id)}
          >
            {id === 'open' ? `${t('openTickets')}${openCount > 0 ? ` (${openCount})` : ''}` : t('closedTickets')}
          </button>
        ))}
      </div>
      <p className="text-xs text-gray-500">{t('autoCloseInfo')}</p>
      {loading ? (
        <Spinner label={t('loadingTickets')} />
      ) : error && tickets.length === 0 ? (
        <div className="rounded-2xl border border-red-100 bg-red-50 p-6 text-center text-sm">
          <p className="font-semibold text-red-700">{t('errorLoading')}</p>
          <p className="text-red-600">{error || t('errorNetwork')}</p>
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} mt-3`} onClick={onReload}>
            {t('retry')}
          </button>
        </div>
      ) : shown.length === 0 ? (
        <div className="rounded-2xl border border-dashed border-gray-200 p-8 text-center text-sm">
          <p className="font-semibold">{tab === 'open' ? t('noOpenTickets') : t('noClosedTickets')}</p>
          {tab === 'open' && (
            <>
              <p className="text-gray-500">{t('createFirstTicket')}</p>
              <button type="button" className={`${PRIMARY_BUTTON_CLASS} mt-3`} onClick={() => setCreating(true)}>
                {t('newTicket')}
              </button>
            </>
          )}
        </div>
      ) : (
        <ul className="space-y-2">
          {shown.map((ticket) => (
            <li key={String(ticket.id)}>
              <button
                type="button"
                data-testid="support-ticket-row"
                className="flex w-full items-start justify-between gap-3 rounded-xl border border-gray-100 bg-white p-3 text-left text-sm hover:bg-gray-50"
                onClick={() => onOpen(ticket)}
              >
                <span className="min-w-0">
                  <span className="block truncate font-semibold">{ticket.subject || t('ticketDetail')}</span>
                  <span className="block truncate text-gray-500">{ticket.lastMessage ?? ''}</span>
                </span>
                <span className="flex shrink-0 flex-col items-end gap-1">
                  <StatusChip status={ticket.status} locale={locale} />
                  <span className="text-xs text-gray-400">{formatRelativeTime(ticket.created_at ?? ticket.updated_at, locale)}</span>
                  {Number(ticket.unreadCount) > 0 && <span className="rounded-full bg-red-500 px-1.5 text-xs font-bold text-white">{ticket.unreadCount}</span>}
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
      {creating && (
        <div className="fixed inset-0 z-[150] flex items-center justify-center bg-black/50 p-4">
          <div role="dialog" aria-modal="true" aria-label={t('createTicket')} className={`${MODAL_CARD_CLASS} max-w-md space-y-3 p-6`}>
            <h2 className={MODAL_TITLE_CLASS}>{t('createTicket')}</h2>
            <label className="block text-sm">
              <span className="mb-1 block font-medium">{t('subjectOptional')}</span>
              <input className={FIELD_CLASS} value={subject} onChange={(event) => setSubject(event.target.value)} />
            </label>
            <label className="block text-sm">
              <span className="mb-1 block font-medium">{t('message')} *</span>
              <textarea className={FIELD_CLASS} rows={5} value={message} placeholder={t('messagePlaceholder')} onChange={(event) => setMessage(event.target.value)} />
            </label>
            {sendError && <p className="text-sm text-red-600">{sendError}</p>}
            <div className="flex gap-3">
              <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={closeDialog}>
                {t('cancel')}
              </button>
              <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`} disabled={sending || !message.trim()} onClick={() => void send()}>
                {sending ? t('creatingTicket') : t('send')}
              </button>
            </div>
          </div>
        </div>
      )}
    </div>
  );
}

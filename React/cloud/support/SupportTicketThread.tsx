// Ticket mode's thread: the messages of one ticket and one addition of information while the
// ticket waits for its first answer.
import { ArrowLeft, Lock, RefreshCw } from 'lucide-react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { replySupportTicket, type SupportTicketDetail } from '../../core/remote/supportClient';
import { formatRelativeTime } from './relativeTime';
import { FIELD_CLASS, Spinner, StatusChip, st } from './supportUi';

export interface SupportTicketThreadProps {
  locale: string;
  subscriberId: string;
  account: { email?: string | null; subscriberId?: string | null };
  ticket: SupportTicketDetail | null;
  loading: boolean;
  error: string | null;
  onBack: () => void;
  onReload: () => void;
}

export function SupportTicketThread({ locale, subscriberId, account, ticket, loading, error, onBack, onReload }: SupportTicketThreadProps) {
  const t = (key: string) => st(key, locale);
  const [added, setAdded] = useState(false);
  const [adding, setAdding] = useState(false);
  const [info, setInfo] = useState('');
  const [sending, setSending] = useState(false);
  const [sendError, setSendError] = useState<string | null>(null);
  const end = useRef<HTMLDivElement>(null);
  const messages = useMemo(() => ticket?.messages ?? [], [ticket]);

  useEffect(() => {
    end.current?.scrollIntoView?.({ behavior: 'smooth' });
  }, [messages]);

  if (loading && !ticket) return <Spinner label={t('loadingDetail')} />;
  if (!ticket) {
    return (
      <div className="space-y-3 p-6 text-center text-sm">
        <p className="text-red-600">{error || t('errorLoading')}</p>
        <div className="flex justify-center gap-2">
          <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={onBack}>
            <ArrowLeft size={16} aria-hidden="true" />
          </button>
          <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={onReload}>
            {t('retry')}
          </button>
        </div>
      </div>
    );
  }

  const open = ticket.status !== 'closed';
  const answered = messages.some((message) => message.sender === 'support');
  const submit = async () => {
    setSending(true);
    setSendError(null);
    const result = await replySupportTicket({ subscriberId, ticketId: ticket.id, message: info }, { account });
    setSending(false);
    if (result.success) {
      setAdding(false);
      setInfo('');
      setAdded(true);
      onReload();
    } else setSendError(result.message || t('errorSending'));
  };

  return (
    <div className="space-y-4">
      <div className="flex items-center gap-3">
        <button type="button" aria-label="Back" data-testid="support-back" className="rounded-lg p-2 hover:bg-gray-100" onClick={onBack}>
          <ArrowLeft size={18} aria-hidden="true" />
        </button>
        <div className="min-w-0 flex-1">
          <h2 className="truncate text-lg font-semibold">{ticket.subject || t('ticketDetail')}</h2>
          <p className="flex items-center gap-2 text-xs text-gray-500">
            <StatusChip status={ticket.status} locale={locale} />
            {ticket.ticket_code || String(ticket.id)}
          </p>
        </div>
        <button type="button" aria-label={t('retry')} className="rounded-lg p-2 hover:bg-gray-100" onClick={onReload}>
          <RefreshCw size={16} aria-hidden="true" />
        </button>
      </div>
      <p className="text-xs text-gray-500">{`${t('createdLabel')} ${formatRelativeTime(ticket.created_at ?? messages[0]?.created_at, locale)}`}</p>
      {open && !answered && (
        <>
          <div className="rounded-xl bg-amber-50 p-3 text-sm">
            <p className="font-semibold text-amber-800">{t('waitingForResponse')}</p>
            <p className="text-amber-700">{t('ticketSentDescription')}</p>
          </div>
          {!added && (
            <div className="flex items-center justify-between rounded-xl border border-gray-100 p-3 text-sm">
              <span className="inline-flex items-center gap-2 text-gray-600">
                <Lock size={14} aria-hidden="true" />
                {t('lockedBadge')}
              </span>
              <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={() => setAdding(true)}>
                {t('addInfoTitle')}
              </button>
            </div>
          )}
        </>
      )}
      {!open && <p className="rounded-xl bg-gray-50 p-3 text-sm text-gray-600">{t('ticketResolved')}</p>}
      {added && <p className="rounded-xl bg-green-50 p-3 text-sm text-green-700">{t('infoAdded')}</p>}
      {messages.length === 0 ? (
        <div className="p-6 text-center text-sm">
          <p className="font-semibold">{t('noTickets')}</p>
          <p className="text-gray-500">{t('createTicketToStart')}</p>
        </div>
      ) : (
        <ul className="space-y-3" data-testid="support-thread">
          {messages.map((message) => (
            <li key={String(message.id)} className={`rounded-xl p-3 text-sm ${message.sender === 'user' ? 'ml-8 bg-purple-50' : 'mr-8 bg-gray-50'}`}>
              <p className="mb-1 flex justify-between text-xs text-gray-500">
                <span className="font-semibold">{message.sender === 'user' ? t('you') : message.sender === 'support' ? t('supportTeam') : 'System'}</span>
                <span>{formatRelativeTime(message.created_at, locale)}</span>
              </p>
              <p className="whitespace-pre-line">{message.message}</p>
            </li>
          ))}
        </ul>
      )}
      <div ref={end} />
      {adding && (
        <div className="fixed inset-0 z-[150] flex items-center justify-center bg-black/50 p-4">
          <div role="dialog" aria-modal="true" aria-label={t('addInfoTitle')} className={`${MODAL_CARD_CLASS} max-w-md space-y-3 p-6`}>
            <h2 className={MODAL_TITLE_CLASS}>{t('addInfoTitle')}</h2>
            <p className="text-sm text-gray-500">{t('lockedExplanation')}</p>
            <textarea className={FIELD_CLASS} rows={4} aria-label={t('addInfoTitle')} value={info} placeholder={t('additionalInfoPlaceholder')} onChange={(event) => setInfo(event.target.value)} />
            {sendError && <p className="text-sm text-red-600">{sendError}</p>}
            <div className="flex gap-3">
              <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={() => setAdding(false)}>
                {t('cancel')}
              </button>
              <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1`} disabled={sending || !info.trim()} onClick={() => void submit()}>
                {sending ? t('sendingMessage') : t('submitInfo')}
              </button>
            </div>
          </div>
        </div>
      )}
    </div>
  );
}

// The support service on the stand-in: tickets with their threads, kept per subscriber, and
// every message sent to it. Requests without the "Authorization" bearer value are refused.
import type { RecordedRequest, Standin, StandinReply, StandinService } from './server';

export const SUPPORT_PREFIX = '/support';

export interface StandinTicketMessage {
  id: string;
  sender: 'user' | 'support' | string;
  message: string;
  created_at: number;
}

export interface StandinTicket {
  id: string;
  ticket_code: string;
  subscriber_id: string;
  subject: string;
  status: 'open' | 'closed';
  created_at: number;
  updated_at: number;
  /** Messages of the support team the shop has not read. */
  unreadCount: number;
  messages: StandinTicketMessage[];
}

export interface SupportState {
  tickets: StandinTicket[];
  /** Every POST /send body as it arrived, with its authorization value. */
  sent: Array<{ body: unknown; authorization: string }>;
  /** Adds a support answer to a ticket (unread for the shop). */
  answer(ticketId: string, message: string): void;
}

const states = new WeakMap<Standin, SupportState>();

export function supportDesk(standin: Standin): SupportState {
  const state = states.get(standin);
  if (!state) throw new Error('stand-in: supportService is not registered');
  return state;
}

/** What the shop sends in "Authorization": "Bearer " + base64 of e-mail, "|" and subscriber id. */
export const supportAuthorizationOf = (email: string, subscriberId: string): string =>
  `Bearer ${Buffer.from(`${email}|${subscriberId}`, 'utf8').toString('base64')}`;

const summary = (ticket: StandinTicket) => ({
  id: ticket.id,
  ticket_code: ticket.ticket_code,
  subject: ticket.subject,
  lastMessage: ticket.messages[ticket.messages.length - 1]?.message ?? '',
  status: ticket.status,
  created_at: ticket.created_at,
  updated_at: ticket.updated_at,
  unreadCount: ticket.unreadCount,
});

export const supportService: StandinService = (standin) => {
  let nextId = 1;
  const state: SupportState = {
    tickets: [],
    sent: [],
    answer(ticketId, message) {
      const ticket = state.tickets.find((known) => known.id === ticketId);
      if (!ticket) throw new Error(`stand-in: no ticket ${ticketId}`);
      const now = Date.now();
      ticket.messages.push({ id: `M${nextId++}`, sender: 'support', message, created_at: now });
      ticket.updated_at = now;
      ticket.unreadCount += 1;
    },
  };
  states.set(standin, state);

  const refused = (request: RecordedRequest): StandinReply | null => {
    const authorization = request.headers.authorization ?? '';
    return /^Bearer .+/.test(authorization) ? null : { status: 401, body: { success: false, message: 'Unauthorized' } };
  };
  const ticketsOf = (subscriberId: string | undefined) => state.tickets.filter((ticket) => ticket.subscriber_id === subscriberId);

  standin.on('GET', `${SUPPORT_PREFIX}/unread`, (request) => {
    const refusal = refused(request);
    if (refusal) return refusal;
    return { body: { unreadCount: ticketsOf(request.query.subscriber_id).reduce((sum, ticket) => sum + ticket.unreadCount, 0) } };
  });

  standin.on('GET', `${SUPPORT_PREFIX}/list`, (request) => {
    const refusal = refused(request);
    if (refusal) return refusal;
    return { body: { tickets: ticketsOf(request.query.subscriber_id).map(summary) } };
  });

  standin.on('GET', `${SUPPORT_PREFIX}/detail`, (request) => {
    const refusal = refused(request);
    if (refusal) return refusal;
    const ticket = ticketsOf(request.query.subscriber_id).find((known) => known.id === request.query.ticket_id);
    if (!ticket) return { status: 404, body: { message: 'Ticket not found' } };
    ticket.unreadCount = 0; // reading the thread reads the answers
    return { body: { ticket: summary(ticket), messages: ticket.messages } };
  });

  standin.on('POST', `${SUPPORT_PREFIX}/send`, (request) => {
    const refusal = refused(request);
    if (refusal) return refusal;
    state.sent.push({ body: request.json, authorization: request.headers.authorization });
    const body = (request.json ?? {}) as { subscriber_id?: unknown; subject?: unknown; message?: unknown; ticket_id?: unknown };
    const message = typeof body.message === 'string' ? body.message.trim() : '';
    const subscriberId = body.subscriber_id === undefined || body.subscriber_id === null ? '' : String(body.subscriber_id);
    if (!message || !subscriberId) return { body: { success: false, message: 'Message is required' } };
    const now = Date.now();
    if (body.ticket_id !== undefined && body.ticket_id !== null) {
      const ticket = ticketsOf(subscriberId).find((known) => known.id === String(body.ticket_id));
      if (!ticket) return { body: { success: false, message: 'Ticket not found' } };
      ticket.messages.push({ id: `M${nextId++}`, sender: 'user', message, created_at: now });
      ticket.updated_at = now;
      return { body: { success: true } };
    }
    const id = String(nextId++);
    state.tickets.push({
      id,
      ticket_code: `TCK-${id.padStart(4, '0')}`,
      subscriber_id: subscriberId,
      subject: typeof body.subject === 'string' ? body.subject : '',
      status: 'open',
      created_at: now,
      updated_at: now,
      unreadCount: 0,
      messages: [{ id: `M${nextId++}`, sender: 'user', message, created_at: now }],
    });
    return { body: { success: true, ticketId: id } };
  });
};

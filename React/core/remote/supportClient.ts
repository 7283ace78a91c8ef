// The support service's client: tickets, their threads, new tickets and additions. It never
// throws to the screen: lists fall back to empty, details to null, sends to a refusal; a
// failure is logged without the token or the account's e-mail.
import { isRemoteRecord, remoteNumber, remoteRecords, remoteText, type RemoteRecord } from './remoteFields';
import { answerRecord, base64Text, isServiceError, serviceJson, type ServiceFetch } from './serviceRequest';

export interface SupportTicket {
  id: string | number;
  ticket_code?: string;
  subject?: string;
  lastMessage?: string;
  status?: 'open' | 'closed' | string;
  created_at?: string | number;
  updated_at?: string | number;
  unreadCount?: number;
}

export interface SupportMessage {
  id: string | number;
  sender: 'user' | 'support' | string;
  message: string;
  created_at?: string | number;
}

export type SupportTicketDetail = SupportTicket & { messages: SupportMessage[] };

export interface SupportAccount {
  email?: string | null;
  subscriberId?: string | null;
}

export interface SupportSendResult {
  success: boolean;
  ticketId?: string;
  message?: string;
}

interface CloudConfig {
  email?: unknown;
  subscriberId?: unknown;
}

export const CLOUD_CONFIG_KEY = 'mvpos_cloud_config';

function storedCloudConfig(): CloudConfig {
  try {
    const raw = window.localStorage.getItem(CLOUD_CONFIG_KEY);
    const parsed: unknown = raw ? JSON.parse(raw) : null;
    return parsed && typeof parsed === 'object' ? (parsed as CloudConfig) : {};
  } catch {
    return {};
  }
}

const text = (value: unknown): string => remoteText(value).trim();

/** A text field as sent, absent when it is not a text (or a number). */
const optionalText = (value: unknown): string | undefined => (typeof value === 'string' ? value : remoteText(value) || undefined);
/** A time as sent (text or number), absent otherwise. */
const optionalTime = (value: unknown): string | number | undefined =>
  typeof value === 'string' || (typeof value === 'number' && Number.isFinite(value)) ? value : undefined;
/** An id as sent (text or number); null when it is neither, and the entry is dropped. */
const entryId = (value: unknown): string | number | null =>
  (typeof value === 'number' && Number.isFinite(value)) || (typeof value === 'string' && value.trim() !== '') ? value : null;

/** A ticket of the service's answer with each field of its type; null without a usable id. */
function readTicket(record: RemoteRecord): SupportTicket | null {
  const id = entryId(record.id);
  if (id === null) return null;
  return {
    id,
    ticket_code: optionalText(record.ticket_code),
    subject: optionalText(record.subject),
    lastMessage: optionalText(record.lastMessage),
    status: optionalText(record.status),
    created_at: optionalTime(record.created_at),
    updated_at: optionalTime(record.updated_at),
    unreadCount: remoteNumber(record.unreadCount) ?? undefined,
  };
}

const readTickets = (value: unknown): SupportTicket[] =>
  remoteRecords(value)
    .map(readTicket)
    .filter((ticket): ticket is SupportTicket => ticket !== null);

/** A message of a thread; its text empty when not a text, its id its position when unusable. */
const readMessages = (value: unknown): SupportMessage[] =>
  remoteRecords(value).map((record, index) => ({
    id: entryId(record.id) ?? `message-${index}`,
    sender: remoteText(record.sender),
    message: remoteText(record.message),
    created_at: optionalTime(record.created_at),
  }));

/** "Bearer " + base64 of e-mail, "|" and subscriber id: the account given, else the stored cloud account. */
export function supportAuthorization(account?: SupportAccount): string {
  const email = text(account?.email);
  const subscriberId = text(account?.subscriberId);
  if (email && subscriberId) return `Bearer ${base64Text(`${email}|${subscriberId}`)}`;
  const config = storedCloudConfig();
  const storedEmail = text(config.email);
  if (storedEmail) return `Bearer ${base64Text(`${storedEmail}|${text(config.subscriberId) || '0'}`)}`;
  return 'Bearer ';
}

const subscriberOf = (subscriberId?: string | null): string => text(subscriberId) || text(storedCloudConfig().subscriberId);

export interface SupportOptions {
  account?: SupportAccount;
  fetch?: ServiceFetch;
}

async function ask(path: string, options: SupportOptions, init: { query?: Record<string, string>; json?: unknown }): Promise<Record<string, unknown>> {
  try {
    const answer = await serviceJson('support', path, {
      method: init.json === undefined ? 'GET' : 'POST',
      query: init.query,
      json: init.json,
      headers: { Authorization: supportAuthorization(options.account), 'Content-Type': 'application/json' },
      fetch: options.fetch,
    });
    return answerRecord(answer);
  } catch (error) {
    if (isServiceError(error) && error.kind === 'http') throw new Error(`Support API error (${error.status ?? 0})`, { cause: error });
    throw error;
  }
}

const describe = (error: unknown): string => (error instanceof Error ? error.message : String(error));

export async function getSupportUnreadCount(options: SupportOptions = {}): Promise<number> {
  const id = text(storedCloudConfig().subscriberId);
  if (!id) return 0;
  try {
    const count = remoteNumber((await ask('/unread', options, { query: { subscriber_id: id } })).unreadCount) ?? 0;
    return count > 0 ? count : 0;
  } catch (error) {
    console.warn('[Support] Failed to fetch unread count:', describe(error));
    return 0;
  }
}

export async function getSupportTickets(subscriberId?: string | null, options: SupportOptions = {}): Promise<SupportTicket[]> {
  const id = subscriberOf(subscriberId);
  if (!id) return [];
  try {
    return readTickets((await ask('/list', options, { query: { subscriber_id: id } })).tickets);
  } catch (error) {
    console.warn('[Support] Failed to fetch tickets:', describe(error));
    return [];
  }
}

/** Like getSupportTickets, but a failure rejects so the screen can show its error box. */
export async function loadSupportTickets(subscriberId?: string | null, options: SupportOptions = {}): Promise<SupportTicket[]> {
  const id = subscriberOf(subscriberId);
  if (!id) return [];
  return readTickets((await ask('/list', options, { query: { subscriber_id: id } })).tickets);
}

export async function getSupportTicketDetail(ticketId: string | number, subscriberId?: string | null, options: SupportOptions = {}): Promise<SupportTicketDetail | null> {
  const id = subscriberOf(subscriberId);
  if (!id) return null;
  try {
    const answer = await ask('/detail', options, { query: { ticket_id: String(ticketId), subscriber_id: id } });
    const ticket = isRemoteRecord(answer.ticket) ? readTicket(answer.ticket) : null;
    return ticket ? { ...ticket, messages: readMessages(answer.messages) } : null;
  } catch (error) {
    console.warn('[Support] Failed to fetch ticket detail:', describe(error));
    return null;
  }
}

async function send(body: Record<string, unknown>, fallback: string, options: SupportOptions): Promise<SupportSendResult> {
  try {
    const answer = await ask('/send', options, { json: body });
    const ticketId = remoteText(answer.ticketId);
    if (answer.success) return ticketId !== '' ? { success: true, ticketId } : { success: true };
    return { success: false, message: text(answer.message) || fallback };
  } catch (error) {
    return { success: false, message: (error instanceof Error && error.message) || 'Network error' };
  }
}

export async function createSupportTicket(
  { subscriberId, subject, message }: { subscriberId?: string | null; subject?: string; message: string },
  options: SupportOptions = {},
): Promise<SupportSendResult> {
  const id = subscriberOf(subscriberId);
  if (!id) return { success: false, message: 'Not authenticated' };
  const body: Record<string, unknown> = { subscriber_id: id, message };
  if (subject && subject.trim() !== '') body.subject = subject;
  const result = await send(body, 'Failed to create ticket', options);
  return result.success ? { success: true, ticketId: result.ticketId } : result;
}

export async function replySupportTicket(
  { subscriberId, ticketId, message }: { subscriberId?: string | null; ticketId: string | number; message: string },
  options: SupportOptions = {},
): Promise<SupportSendResult> {
  const id = subscriberOf(subscriberId);
  if (!id) return { success: false, message: 'Not authenticated' };
  const result = await send({ subscriber_id: id, ticket_id: ticketId, message }, 'Failed to send reply', options);
  return result.success ? { success: true } : result;
}

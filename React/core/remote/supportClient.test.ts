import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SUPPORT_BASE_URL } from '../../base/config';
import { createSupportTicket, getSupportTicketDetail, getSupportTickets, getSupportUnreadCount, replySupportTicket, supportAuthorization } from './supportClient';

const account = { email: 'owner@shop.id', subscriberId: '42' };
const answer = (body: unknown, status = 200) => vi.fn(async (_url: string, _init: RequestInit) => new Response(JSON.stringify(body), { status }));

beforeEach(() => {
  window.localStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => vi.restoreAllMocks());

describe('support client', () => {
  it('creates a ticket without a subject field when the subject is empty, with the bearer value', async () => {
    const fetch = answer({ success: true, ticketId: 9 });
    expect(await createSupportTicket({ subscriberId: '42', subject: '  ', message: 'Printer offline' }, { account, fetch })).toEqual({ success: true, ticketId: '9' });
    const [url, init] = fetch.mock.calls[0];
    expect(url).toBe(`${SUPPORT_BASE_URL}/send`);
    expect(JSON.parse(String(init.body))).toEqual({ subscriber_id: '42', message: 'Printer offline' });
    expect(init.headers).toMatchObject({ Authorization: `Bearer ${btoa('owner@shop.id|42')}`, 'Content-Type': 'application/json' });
  });

  it.each([
    ['a refusal with its message', answer({ success: false, message: 'Too many tickets' }), 'Too many tickets'],
    ['a refusal without one', answer({ success: false }), 'Failed to send reply'],
    ['an error status', answer({}, 503), 'Support API error (503)'],
  ])('answers a reply with %s', async (_case, fetch, message) => {
    expect(await replySupportTicket({ subscriberId: '42', ticketId: 3, message: 'more' }, { account, fetch })).toEqual({ success: false, message });
  });

  it('makes no request without a subscriber id', async () => {
    const fetch = answer({});
    expect(await createSupportTicket({ message: 'hi' }, { fetch })).toEqual({ success: false, message: 'Not authenticated' });
    expect(await getSupportTickets('', { fetch })).toEqual([]);
    expect(await getSupportUnreadCount({ fetch })).toBe(0);
    expect(fetch).not.toHaveBeenCalled();
  });

  it('falls back to empty lists, no detail and 0 unread on failures, logging no e-mail', async () => {
    window.localStorage.setItem('mvpos_cloud_config', JSON.stringify({ email: 'owner@shop.id', subscriberId: '42' }));
    const fetch = answer({}, 500);
    expect(await getSupportTickets(undefined, { fetch })).toEqual([]);
    expect(await getSupportTicketDetail(1, undefined, { fetch })).toBeNull();
    expect(await getSupportUnreadCount({ fetch })).toBe(0);
    expect(new URL(fetch.mock.calls[2][0]).searchParams.get('subscriber_id')).toBe('42');
    expect(JSON.stringify(vi.mocked(console.warn).mock.calls)).not.toContain('owner@shop.id');
  });

  it('adds the messages to the detail', async () => {
    const fetch = answer({ ticket: { id: 1, subject: 'S' } });
    expect(await getSupportTicketDetail(1, '42', { account, fetch })).toEqual({ id: 1, subject: 'S', messages: [] });
  });

  it('builds the token from the stored cloud account with "0" for a missing id, else sends an empty one', () => {
    expect(supportAuthorization()).toBe('Bearer ');
    window.localStorage.setItem('mvpos_cloud_config', JSON.stringify({ email: 'a@b.id' }));
    expect(supportAuthorization()).toBe(`Bearer ${btoa('a@b.id|0')}`);
  });

  it('reads tickets of the wrong shape with each field of its type, dropping entries without an id', async () => {
    const fetch = answer({
      tickets: [
        null,
        'x',
        { id: { n: 1 }, subject: 'no id' },
        { id: 7, subject: { text: 'S' }, lastMessage: ['m'], status: { s: 'open' }, created_at: { at: 1 }, unreadCount: '2' },
        { id: 'T-8', subject: 'Printer', status: 'closed', created_at: '2024-05-15 10:00:00', unreadCount: true },
      ],
    });
    expect(await getSupportTickets('42', { account, fetch })).toEqual([
      { id: 7, unreadCount: 2 },
      { id: 'T-8', subject: 'Printer', status: 'closed', created_at: '2024-05-15 10:00:00' },
    ]);
    expect(await getSupportTickets('42', { account, fetch: answer({ tickets: { 0: { id: 1 } } }) })).toEqual([]);
  });

  it.each([
    ['a ticket that is a list', { ticket: [{ id: 1 }], messages: [] }, null],
    ['a ticket without a usable id', { ticket: { id: null }, messages: [] }, null],
    [
      'messages of the wrong shape',
      { ticket: { id: 1 }, messages: [null, { id: 5, sender: { who: 'support' }, message: { text: 'hi' } }, { sender: 'support', message: 'Halo', created_at: 9 }] },
      { id: 1, messages: [{ id: 5, sender: '', message: '' }, { id: 'message-1', sender: 'support', message: 'Halo', created_at: 9 }] },
    ],
    ['messages that are an object', { ticket: { id: 1 }, messages: { 0: { message: 'x' } } }, { id: 1, messages: [] }],
  ])('reads a detail with %s', async (_case, body, expected) => {
    expect(await getSupportTicketDetail(1, '42', { account, fetch: answer(body) })).toEqual(expected);
  });

  it('counts no unread messages from a count that is not a number', async () => {
    window.localStorage.setItem('mvpos_cloud_config', JSON.stringify({ email: 'owner@shop.id', subscriberId: '42' }));
    expect(await getSupportUnreadCount({ fetch: answer({ unreadCount: true }) })).toBe(0);
    expect(await getSupportUnreadCount({ fetch: answer({ unreadCount: '3' }) })).toBe(3);
  });
});

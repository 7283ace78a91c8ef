import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { onlineOrder, transaction } from '../../test/stateFixtures';
import { CartFeedbackPill } from './CartFeedbackPill';
import type { BarcodeLookupResult } from '../keyboard/wedgeToast';
import { handleCameraScan } from './cameraScan';
import { checkForClones, type CloneCheckDeps } from './cloneCheck';
import { countPendingOnlineOrders } from './onlineBadge';

describe('pending online-order count', () => {
  it.each([
    ['pending orders count', [onlineOrder('A', 1, { status: 'pending' }), onlineOrder('B', 2, { status: 'pending' })], [], 2],
    ['the local status wins', [onlineOrder('A', 1, { status: 'pending', localStatusOverride: 'opened' })], [], 0],
    ['a repeated reference counts once, first wins', [onlineOrder('A', 1, { status: 'pending' }), onlineOrder('A', 2, { status: 'processed' })], [], 1],
    ['first occurrence decides', [onlineOrder('A', 1, { status: 'processed' }), onlineOrder('A', 2, { status: 'pending' })], [], 0],
    ['an order already sold', [onlineOrder('A', 1, { status: 'pending' })], [transaction('t', { onlineOrderRef: 'A' })], 0],
    ['no reference', [onlineOrder('', 1, { status: 'pending' })], [], 0],
  ])('%s', (_name, orders, sales, expected) => {
    expect(countPendingOnlineOrders(orders, sales)).toBe(expected);
  });
});

describe('clone check', () => {
  const reply = (body: unknown, ok = true) => vi.fn(async () => ({ ok, status: ok ? 200 : 500, json: async () => body }) as Response);
  const deps = (fetchFn: ReturnType<typeof reply>) => {
    const offer = vi.fn<CloneCheckDeps['offer']>();
    const d: CloneCheckDeps = { session: window.sessionStorage, fetch: fetchFn as unknown as typeof fetch, offer };
    return { ...d, offer };
  };
  const entry = { device_id: 'WIN-2', device_name: 'Kasir 2', is_this_device: false, last_backup_at: '2026-12-01 10:00:00' };

  beforeEach(() => {
    sessionStorage.clear();
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });

  it('asks once per session and address and offers the list', async () => {
    const fetchFn = reply({ success: true, backups: [entry] });
    const d = deps(fetchFn);
    await checkForClones('owner@toko.id', 'SUB-1', 'WIN-1', d);
    await checkForClones('owner@toko.id', 'SUB-1', 'WIN-1', d);
    expect(fetchFn).toHaveBeenCalledTimes(1);
    const url = new URL(String((fetchFn.mock.calls[0] as unknown[])[0]));
    expect(url.pathname.endsWith('/merchant/cloning_list.php')).toBe(true);
    expect(Object.fromEntries(url.searchParams)).toEqual({ email: 'owner@toko.id', device_id: 'WIN-1' });
    expect(d.offer).toHaveBeenCalledWith([entry]);
    expect(sessionStorage.getItem('morvel_clones_checked_owner@toko.id')).toBe('true');
    expect(console.log).toHaveBeenCalledWith('[App] Clones already checked for this session/email');
  });

  it.each([
    ['an empty list', reply({ success: true, backups: [] })],
    ['success false', reply({ success: false, backups: [entry] })],
    ['a failed reply', reply({}, false)],
    ['a network failure', vi.fn(async () => Promise.reject(new TypeError('offline')))],
  ])('offers nothing for %s', async (_name, fetchFn) => {
    const d = deps(fetchFn as ReturnType<typeof reply>);
    await checkForClones('a@b.id', 'S', 'WIN-1', d);
    expect(d.offer).not.toHaveBeenCalled();
  });
});

describe('cart-feedback pill', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it('shows the message and quantity and hides 1.4 s after the last event', () => {
    render(<CartFeedbackPill />);
    const raise = (message: string, quantity: number) =>
      act(() => void window.dispatchEvent(new CustomEvent('morvel-cart-feedback', { detail: { message, quantity } })));
    raise('Kopi Susu', 1);
    expect(screen.getByTestId('cart-feedback')).toHaveTextContent('Kopi Susu1x');
    act(() => vi.advanceTimersByTime(1_000));
    raise('Kopi Susu', 2);
    act(() => vi.advanceTimersByTime(1_399));
    expect(screen.getByTestId('cart-feedback')).toHaveTextContent('Kopi Susu2x');
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByTestId('cart-feedback')).toBeNull();
  });
});

describe('camera scan without a callback', () => {
  const deps = (answer: BarcodeLookupResult | Error, locale = 'id') => ({
    lookupBarcode: vi.fn(async () => {
      if (answer instanceof Error) throw answer;
      return answer;
    }),
    locale,
    setSearchQuery: vi.fn(),
    closeScanner: vi.fn(),
    showToast: vi.fn(),
  });

  it.each([
    ['added', true, true, null],
    ['searched', false, true, null],
    [false, false, false, 'Barcode "123456" tidak ditemukan'],
    [new Error('db'), false, false, 'Barcode "123456" tidak ditemukan'],
  ] as const)('answer %s: clears search %s, closes %s, toast %s', async (answer, clears, closes, toast) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const d = deps(answer);
    await handleCameraScan('123456', d);
    expect(d.setSearchQuery.mock.calls.length > 0).toBe(clears);
    expect(d.closeScanner.mock.calls.length > 0).toBe(closes);
    if (toast) expect(d.showToast).toHaveBeenCalledWith(toast, 'error');
    else expect(d.showToast).not.toHaveBeenCalled();
  });

  it('names the code in English', async () => {
    const d = deps(false, 'en');
    await handleCameraScan('ABC', d);
    expect(d.showToast).toHaveBeenCalledWith('Barcode "ABC" not found', 'error');
  });
});

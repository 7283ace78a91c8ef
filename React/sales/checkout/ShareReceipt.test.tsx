// Sending a receipt: the prefilled contact, the WhatsApp links and their timing, the long mail.
import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CartLine, Customer, ShopSettings, Transaction } from '../../storage/types';
import { mountCheckout } from '../../test/checkoutHarness';
import { cartLine, transaction } from '../../test/stateFixtures';
import { openLink } from './openLink';
import { ShareReceiptModal, type ShareTarget } from './ShareReceiptModal';
import { TRUNCATION_NOTE } from './shareLinks';

vi.mock('./openLink', () => ({ openLink: vi.fn() }));

const opened = vi.mocked(openLink);
let visibility: DocumentVisibilityState = 'visible';

beforeEach(() => {
  vi.useFakeTimers();
  opened.mockClear();
  visibility = 'visible';
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibility });
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const SHOP = { name: 'Toko Sari', address: 'Jl. Mawar 1', currency: 'IDR', locale: 'id' } as ShopSettings;

function lines(count: number): CartLine[] {
  return Array.from({ length: count }, (_, i) =>
    cartLine(`S${i}`, { productName: `Kopi susu gula aren nomor ${i}`, price: 18000, activePrice: 18000, quantity: 1 }),
  );
}

/** A place inside the provider where the test puts the dialog once the provider has booted. */
let show: ((node: ReactNode) => void) | null = null;
function Slot() {
  const [node, setNode] = useState<ReactNode>(null);
  show = setNode;
  return <>{node}</>;
}

async function share(target: ShareTarget, sale: Transaction, customers: Customer[] = []) {
  const onClose = vi.fn();
  const mount = await mountCheckout(<Slot />, { cartUnits: 0 });
  act(() => mount.pos().dispatch({ type: 'SET_CUSTOMERS', payload: customers }));
  act(() => show?.(<ShareReceiptModal isOpen onClose={onClose} target={target} transaction={sale} shopSettings={SHOP} locale="id" />));
  await mount.settle();
  return { mount, onClose };
}

const field = () => screen.getByRole('textbox') as HTMLInputElement;
const sendButton = () => screen.getByRole('button', { name: 'Kirim' });

describe('WhatsApp', () => {
  it('prefills the sale phone as digits and opens the application link, then the web link 800 ms later', async () => {
    const sale = transaction('T1', { items: lines(2), total: 36000, customerPhone: '+62 812-3456-7890' });
    const { mount, onClose } = await share('whatsapp', sale);
    expect(screen.getByText('Kirim WhatsApp')).toBeTruthy();
    expect(screen.getByPlaceholderText('Contoh: 44712... (Tanpa +)')).toBeTruthy();
    expect(field().value).toBe('6281234567890');
    fireEvent.click(sendButton());
    await mount.settle();
    expect(opened).toHaveBeenCalledTimes(1);
    const app = new URL(opened.mock.calls[0][0]);
    expect(app.protocol).toBe('whatsapp:');
    expect(app.searchParams.get('phone')).toBe('6281234567890');
    const text = app.searchParams.get('text') ?? '';
    expect(text).toContain('Toko Sari');
    expect(text).toContain('Kopi susu gula aren nomor 1');
    expect(onClose).toHaveBeenCalled();
    await mount.settle(799);
    expect(opened).toHaveBeenCalledTimes(1);
    await mount.settle(1);
    expect(opened).toHaveBeenCalledTimes(2);
    const web = new URL(opened.mock.calls[1][0]);
    expect(web.href.startsWith('https://wa.me/6281234567890?')).toBe(true);
    expect(web.searchParams.get('text')).toBe(text);
  });

  it('no web link when the application took over the page', async () => {
    const { mount } = await share('whatsapp', transaction('T2', { customerPhone: '0812' }));
    fireEvent.click(sendButton());
    await mount.settle();
    visibility = 'hidden';
    await mount.settle(1000);
    expect(opened).toHaveBeenCalledTimes(1);
  });

  it('falls back to the stored customer, and Send stays off while the field is blank', async () => {
    const customers: Customer[] = [{ id: 'C7', name: 'Budi', phone: '(0812) 77-88', isMember: false, points: 0 }];
    await share('whatsapp', transaction('T3', { customerId: 'C7' }), customers);
    expect(field().value).toBe('08127788');
    fireEvent.change(field(), { target: { value: '  ' } });
    expect(sendButton()).toHaveProperty('disabled', true);
  });
});

describe('e-mail', () => {
  let clipboard: { writeText: ReturnType<typeof vi.fn> };
  beforeEach(() => {
    clipboard = { writeText: vi.fn(async () => undefined) };
    Object.defineProperty(navigator, 'clipboard', { configurable: true, value: clipboard });
  });

  it('a long receipt goes cut to 1,200 characters with the note, and whole to the clipboard', async () => {
    const sale = transaction('T4', { orderNumber: 'ORD-1700000000000', items: lines(40), total: 720000, customerEmail: ' sari@toko.id ' });
    const { mount } = await share('email', sale);
    expect(screen.getByText('Kirim Email')).toBeTruthy();
    expect(field().value).toBe('sari@toko.id');
    fireEvent.click(sendButton());
    await mount.settle();
    const full = clipboard.writeText.mock.calls[0][0] as string;
    expect(full.length).toBeGreaterThan(1200);
    const link = opened.mock.calls[0][0];
    expect(link.startsWith('mailto:sari@toko.id?')).toBe(true);
    const query = new URLSearchParams(link.slice(link.indexOf('?') + 1));
    expect(query.get('subject')).toBe('Toko Sari - Payment Receipt - ORD-1700000000000');
    expect(query.get('body')).toBe(`${full.slice(0, 1200)}\n\n${TRUNCATION_NOTE}`);
    expect(screen.getByText('Struk disalin. Buka Email dan paste isi struk.')).toBeTruthy();
  });

  it('a short receipt goes whole and touches no clipboard', async () => {
    const { mount } = await share('email', transaction('T5', { items: lines(1), customerEmail: 'a@b.co' }));
    fireEvent.click(sendButton());
    await mount.settle();
    expect(clipboard.writeText).not.toHaveBeenCalled();
    const link = opened.mock.calls[0][0];
    expect(new URLSearchParams(link.slice(link.indexOf('?') + 1)).get('body')).toContain('Kopi susu gula aren nomor 0');
  });

  it('a refused clipboard gives the copy-manually warning and still opens the mail', async () => {
    clipboard.writeText.mockRejectedValue(new Error('denied'));
    const { mount } = await share('email', transaction('T6', { items: lines(40), customerEmail: 'a@b.co' }));
    fireEvent.click(sendButton());
    await mount.settle();
    expect(screen.getByText('Gagal menyalin struk otomatis. Jika Email kosong, silakan copy manual.')).toBeTruthy();
    expect(opened).toHaveBeenCalledTimes(1);
  });

  it('reads lines and parts stored as JSON text', async () => {
    const stored = { ...transaction('T7', { customerEmail: 'a@b.co' }), items: JSON.stringify(lines(1)) } as unknown as Transaction;
    const { mount } = await share('email', stored);
    fireEvent.click(sendButton());
    await mount.settle();
    const link = opened.mock.calls[0][0];
    expect(new URLSearchParams(link.slice(link.indexOf('?') + 1)).get('body')).toContain('Kopi susu gula aren nomor 0');
  });
});

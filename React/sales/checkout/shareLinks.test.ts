import { describe, expect, it } from 'vitest';
import type { Customer } from '../../storage/types';
import {
  emailBody,
  emailSubject,
  mailtoUrl,
  shareEmailOf,
  sharePhoneOf,
  TRUNCATION_NOTE,
  whatsAppAppUrl,
  whatsAppWebUrl,
  type ShareableSale,
} from './shareLinks';

const STORED: Customer[] = [{ id: 'C1', name: 'Sari', phone: '+62 812-3456-7890', email: '  sari@toko.id ' } as Customer];

describe('prefilled contact', () => {
  const phones: [string, ShareableSale, string][] = [
    ['the sale phone, digits only', { customerPhone: '+44 7123-456 789' }, '447123456789'],
    ['a nested customer', { customer: { phone: '(021) 555 01' } }, '02155501'],
    ['the older key', { customer_phone: '0812 000' }, '0812000'],
    ['a bare phone', { phone: '62-811' }, '62811'],
    ['the stored customer', { customerId: 'C1' }, '6281234567890'],
    ['the sale before the stored customer', { customerId: 'C1', customerPhone: '0800' }, '0800'],
    ['nobody', { customerId: 'C9' }, ''],
  ];
  it.each(phones)('WhatsApp: %s', (_label, sale, expected) => {
    expect(sharePhoneOf(sale, STORED)).toBe(expected);
  });

  const emails: [string, ShareableSale, string][] = [
    ['the sale e-mail, trimmed', { customerEmail: ' a@b.co ' }, 'a@b.co'],
    ['a nested customer', { customer: { email: 'n@b.co' } }, 'n@b.co'],
    ['the older key', { customer_email: 'o@b.co' }, 'o@b.co'],
    ['the stored customer', { customerId: 'C1' }, 'sari@toko.id'],
    ['nobody', {}, ''],
  ];
  it.each(emails)('e-mail: %s', (_label, sale, expected) => {
    expect(shareEmailOf(sale, STORED)).toBe(expected);
  });
});

describe('links', () => {
  const text = 'TOKO SARI\nTotal: Rp 47.500 & 10% off #1';

  it('the WhatsApp application link carries phone and the encoded text', () => {
    const url = new URL(whatsAppAppUrl('+62 812-1', text));
    expect(url.protocol).toBe('whatsapp:');
    expect(url.searchParams.get('phone')).toBe('628121');
    expect(url.searchParams.get('text')).toBe(text);
    expect(whatsAppAppUrl('62812', 'a b')).toBe('whatsapp://send?phone=62812&text=a%20b');
  });

  it('the web link has the number in the path and the text in `text`', () => {
    const url = new URL(whatsAppWebUrl('62812', text));
    expect(url.origin + url.pathname).toBe('https://wa.me/62812');
    expect([...url.searchParams.keys()]).toEqual(['text']);
    expect(url.searchParams.get('text')).toBe(text);
  });

  it('the subject names the shop when there is one', () => {
    expect(emailSubject('Toko Sari', 'ORD-1')).toBe('Toko Sari - Payment Receipt - ORD-1');
    expect(emailSubject('  ', 'ORD-1')).toBe('Payment Receipt - ORD-1');
    expect(emailSubject(undefined, 'ORD-2')).toBe('Payment Receipt - ORD-2');
  });

  it('the mailto link encodes subject and body', () => {
    const url = mailtoUrl('sari@toko.id', 'A - B & C', 'line 1\nline 2');
    expect(url).toBe('mailto:sari@toko.id?subject=A%20-%20B%20%26%20C&body=line%201%0Aline%202');
  });

  it('text typed after the address cannot add recipients or headers', () => {
    const url = mailtoUrl('a@b.co?bcc=evil@x.io&subject=x', 'S', 'B');
    const query = url.slice(url.indexOf('?') + 1);
    expect(new URLSearchParams(query).getAll('bcc')).toEqual([]);
    expect(new URLSearchParams(query).getAll('subject')).toEqual(['S']);
    expect(url.startsWith('mailto:a@b.co%3Fbcc%3Devil@x.io%26subject%3Dx?')).toBe(true);
  });
});

describe('the e-mail body', () => {
  it('a 1,500-character receipt is cut to 1,200 with the note', () => {
    const receipt = 'x'.repeat(1199) + 'Y' + 'z'.repeat(300);
    const { body, truncated } = emailBody(receipt);
    expect(truncated).toBe(true);
    expect(body).toBe(`${'x'.repeat(1199)}Y\n\n${TRUNCATION_NOTE}`);
  });

  it('1,200 characters go whole', () => {
    const receipt = 'r'.repeat(1200);
    expect(emailBody(receipt)).toEqual({ body: receipt, truncated: false });
  });
});

import { describe, expect, it } from 'vitest';
import { SUPPORT_EMAIL } from '../../base/config';
import { supportBadgeText } from '../../core/appShell/supportUnread';
import { baseDeviceInfo, supportMailLink } from './supportDevice';

function decode(link: string) {
  const [address, query] = link.split('?');
  const params = new URLSearchParams(query);
  return { address, subject: params.get('subject'), body: params.get('body') };
}

describe('supportMailLink', () => {
  it('mails a blank subject as the help request, with the device text', () => {
    const device = { ...baseDeviceInfo('KASIR-1'), appVersion: '2.1.0', buildNumber: '45' };
    const mail = decode(supportMailLink({ name: ' Ani ', email: 'ani@toko.id', subject: '  ', message: ' Printer mati \n', shopName: 'Toko Ani', deviceId: 'WIN-1' }, device));
    expect(mail.address).toBe(`mailto:${SUPPORT_EMAIL}`);
    expect(mail.subject).toBe('[Free Support] Help Request');
    expect(mail.body).toBe(
      'Name: Ani\nEmail: ani@toko.id\n\nMessage:\nPrinter mati\n\n--- DEVICE INFO ---\n' +
        'STORE: Toko Ani\nPLATFORM: WINDOWS\nAPP VERSION: 2.1.0 (45)\nDEVICE: KASIR-1\nOS VERSION: -\nID: WIN-1',
    );
  });
});

describe('supportBadgeText', () => {
  it.each([
    [0, ''],
    [5, '5'],
    [99, '99'],
    [120, '99+'],
  ])('%i unread shows %j', (count, text) => {
    expect(supportBadgeText(count)).toBe(text);
  });
});

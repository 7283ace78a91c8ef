// Mail mode: a prepared message to the support address through the user's e-mail program,
// and the two WhatsApp contact links.
import { useState } from 'react';
import { SUPPORT_WHATSAPP_GLOBAL, SUPPORT_WHATSAPP_ID } from '../../base/config';
import { PRIMARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { openExternalUrl } from '../../printing/nativeBridge';
import { type SupportDeviceInfo, supportMailLink } from './supportDevice';
import { FIELD_CLASS, st } from './supportUi';

export interface SupportMailFormProps {
  locale: string;
  device: SupportDeviceInfo;
  initialName: string;
  initialEmail: string;
  shopName: string;
  deviceId: string;
}

const failedToOpen = (locale: string) => (locale === 'en' ? 'Failed to open email app.' : 'Gagal membuka aplikasi email.');

export function SupportMailForm({ locale, device, initialName, initialEmail, shopName, deviceId }: SupportMailFormProps) {
  const t = (key: string) => st(key, locale);
  const [name, setName] = useState(initialName);
  const [email, setEmail] = useState(initialEmail);
  const [subject, setSubject] = useState('');
  const [message, setMessage] = useState('');
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const send = () => {
    if (!name.trim()) return setError(t('supportNameRequired'));
    if (!email.trim()) return setError(t('supportEmailRequired'));
    if (!message.trim()) return undefined;
    setError(null);
    setSending(true);
    try {
      const link = supportMailLink({ name, email, subject, message, shopName, deviceId }, device);
      if (openExternalUrl(link)) {
        setSubject('');
        setMessage('');
      } else setError(failedToOpen(locale));
    } catch (caught) {
      console.error('Failed to prepare support email:', caught instanceof Error ? caught.message : String(caught));
      setError(t('errorSending'));
    } finally {
      setSending(false);
    }
    return undefined;
  };

  const model = device.model !== '-' ? device.model : device.deviceName;
  return (
    <div className="grid gap-4 lg:grid-cols-[1fr_18rem]">
      <div className="space-y-3">
        <h2 className="text-lg font-semibold">{t('freeSupport')}</h2>
        <p className="text-sm text-gray-500">{t('freeSupportIntro')}</p>
        {error && (
          <p role="alert" className="rounded-xl bg-red-50 p-3 text-sm text-red-700">
            {error}
          </p>
        )}
        <label className="block text-sm">
          <span className="mb-1 block font-medium">{t('name')}</span>
          <input className={FIELD_CLASS} value={name} placeholder={t('namePlaceholder')} onChange={(event) => setName(event.target.value)} />
        </label>
        <label className="block text-sm">
          <span className="mb-1 block font-medium">Email</span>
          <input className={FIELD_CLASS} type="email" value={email} placeholder={t('emailPlaceholder')} onChange={(event) => setEmail(event.target.value)} />
        </label>
        <label className="block text-sm">
          <span className="mb-1 block font-medium">{t('subjectOptional')}</span>
          <input className={FIELD_CLASS} value={subject} onChange={(event) => setSubject(event.target.value)} />
        </label>
        <label className="block text-sm">
          <span className="mb-1 block font-medium">{t('message')} *</span>
          <textarea className={FIELD_CLASS} rows={7} value={message} onChange={(event) => setMessage(event.target.value)} />
        </label>
        <p className="text-xs text-gray-500">{t('sendMessageHint')}</p>
        <button type="button" className={PRIMARY_BUTTON_CLASS} disabled={sending || !message.trim()} onClick={send}>
          {sending ? t('sendingMessage') : t('sendMessage')}
        </button>
      </div>
      <div className="space-y-3">
        <div className="rounded-2xl border border-gray-100 bg-white p-4 text-sm">
          <p className="mb-2 font-semibold">{t('supportContext')}</p>
          <p>{`${t('supportStoreName')}: ${shopName || '-'}`}</p>
          <p>{`${t('supportDevice')}: ${model || '-'} (${device.platform.toUpperCase()})`}</p>
          <p>{`${t('supportAppVersion')}: ${device.appVersion || '-'}${device.buildNumber ? ` (${device.buildNumber})` : ''}`}</p>
        </div>
        <div className="rounded-2xl border border-gray-100 bg-white p-4 text-sm">
          <p className="font-semibold">WhatsApp Support</p>
          <p className="mb-2 text-gray-500">{locale === 'en' ? 'Contact our support team via WhatsApp' : 'Hubungi tim support kami melalui WhatsApp'}</p>
          {[
            { flag: '🇮🇩', label: 'Indonesia', contact: SUPPORT_WHATSAPP_ID },
            { flag: '🇺🇸', label: 'Global', contact: SUPPORT_WHATSAPP_GLOBAL },
          ].map(({ flag, label, contact }) => (
            <a key={label} className="block py-1 text-green-700 hover:underline" href={`https://wa.me/${contact.number}`} target="_blank" rel="noopener noreferrer">
              {`${flag} ${label} · ${contact.display}`}
            </a>
          ))}
        </div>
      </div>
    </div>
  );
}

// Sending a receipt as text: WhatsApp (the application, then its web page) or e-mail.
import { useEffect, useState } from 'react';
import { Mail, MessageCircle } from 'lucide-react';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { usePOS } from '../../core/provider/usePOS';
import { useToast } from '../../core/toast/useToast';
import { translate } from '../../i18n/translate';
import { buildPlainTextReceipt, type ReceiptSale } from '../../printing/textReceipt';
import type { ShopSettings, Transaction } from '../../storage/types';
import { checkoutText } from './checkoutTexts';
import { openLink } from './openLink';
import {
  emailBody,
  emailSubject,
  mailtoUrl,
  shareEmailOf,
  sharePhoneOf,
  WEB_LINK_DELAY_MS,
  whatsAppAppUrl,
  whatsAppWebUrl,
  type ShareableSale,
} from './shareLinks';

export type ShareTarget = 'whatsapp' | 'email';

export interface ShareReceiptModalProps {
  isOpen: boolean;
  onClose: () => void;
  target: ShareTarget | null;
  transaction: Transaction | ShareableSale | null;
  shopSettings: ShopSettings;
  locale: string;
}

/** Stored sales may hold their lines and parts as JSON text. */
function parsedSale(sale: ShareableSale): ReceiptSale {
  const parse = (value: unknown): unknown => {
    if (typeof value !== 'string') return value;
    try {
      return JSON.parse(value);
    } catch {
      return [];
    }
  };
  return { ...sale, items: parse(sale.items) as ReceiptSale['items'], payments: parse(sale.payments) as ReceiptSale['payments'] };
}

export function receiptTextFor(sale: ShareableSale, settings: ShopSettings, locale: string): string {
  return buildPlainTextReceipt(parsedSale(sale), {
    name: settings.name,
    address: settings.address,
    locale: settings.locale || locale,
    currency: settings.currency,
    paymentMethods: settings.paymentMethods,
    printerConfig: settings.printerConfig,
    printLogo: false,
  });
}

export function ShareReceiptModal({ isOpen, onClose, target, transaction, shopSettings, locale }: ShareReceiptModalProps) {
  const { customers } = usePOS();
  const { showToast } = useToast();
  const [value, setValue] = useState('');
  const [sending, setSending] = useState(false);

  useEffect(() => {
    if (!isOpen || !transaction) return;
    setValue(target === 'email' ? shareEmailOf(transaction, customers) : sharePhoneOf(transaction, customers));
    setSending(false);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- prefilled once per opening; a later change to the customer list must not overwrite typing
  }, [isOpen, target, transaction]);

  if (!isOpen || !target || !transaction) return null;
  const t = (section: string, key: string) => translate(section, key, locale);
  const isWhatsApp = target === 'whatsapp';

  const send = async () => {
    if (value.trim() === '' || sending) return;
    setSending(true);
    try {
      const text = receiptTextFor(transaction, shopSettings, locale);
      if (isWhatsApp) {
        const phone = value.replace(/\D+/g, '');
        openLink(whatsAppAppUrl(phone, text));
        // The web page follows for a desktop without the application; when the application
        // took over, the page is hidden by then. It goes on after this dialog closes.
        setTimeout(() => {
          if (document.visibilityState === 'visible') openLink(whatsAppWebUrl(phone, text));
        }, WEB_LINK_DELAY_MS);
      } else {
        const { body, truncated } = emailBody(text);
        if (truncated) {
          try {
            await navigator.clipboard.writeText(text);
            showToast(checkoutText('receiptCopied', locale), 'success');
          } catch {
            showToast(checkoutText('copyFailed', locale), 'warning');
          }
        }
        openLink(mailtoUrl(value, emailSubject(shopSettings.name, transaction.orderNumber), body));
      }
    } finally {
      setSending(false);
      onClose();
    }
  };

  return (
    <div className="fixed inset-0 z-[210] flex items-center justify-center bg-black/50 p-4" onClick={onClose}>
      <div
        role="dialog"
        aria-modal="true"
        aria-label={isWhatsApp ? t('share', 'sendWhatsapp') : t('share', 'sendEmail')}
        className={`${MODAL_CARD_CLASS} max-w-sm p-6`}
        onClick={(event) => event.stopPropagation()}
      >
        <div className="mb-4 flex items-center gap-3">
          <div className={`rounded-xl p-2 ${isWhatsApp ? 'bg-green-50 text-green-600' : 'bg-blue-50 text-blue-600'}`}>
            {isWhatsApp ? <MessageCircle size={20} aria-hidden="true" /> : <Mail size={20} aria-hidden="true" />}
          </div>
          <div>
            <h2 className={MODAL_TITLE_CLASS}>{isWhatsApp ? t('share', 'sendWhatsapp') : t('share', 'sendEmail')}</h2>
            <p className="text-xs text-gray-500">{isWhatsApp ? t('share', 'whatsappDesc') : t('share', 'emailDesc')}</p>
          </div>
        </div>
        <input
          type={isWhatsApp ? 'tel' : 'email'}
          aria-label={isWhatsApp ? t('share', 'sendWhatsapp') : t('share', 'sendEmail')}
          className="w-full rounded-xl border border-gray-200 px-3 py-2.5 text-sm outline-none focus:border-purple-400"
          placeholder={isWhatsApp ? t('share', 'waPlaceholder') : t('share', 'emailPlaceholder')}
          value={value}
          onChange={(event) => setValue(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') void send();
          }}
        />
        <div className="mt-4 flex gap-3">
          <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} flex-1`} onClick={onClose}>
            {t('common', 'cancel')}
          </button>
          <button
            type="button"
            disabled={value.trim() === '' || sending}
            className={`${MODAL_PRIMARY_BUTTON_CLASS} flex-1 disabled:opacity-50`}
            onClick={() => void send()}
          >
            {sending ? t('share', 'sending') : t('share', 'send')}
          </button>
        </div>
      </div>
    </div>
  );
}

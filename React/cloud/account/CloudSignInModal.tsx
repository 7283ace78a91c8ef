// The e-mail sign-in dialog: the address, then a wait until the mailed link is opened.
import { Cloud, Loader2 } from 'lucide-react';
import { useEffect, useState } from 'react';
import { clearPendingSignIn, VERIFICATION_COMPLETE_EVENT } from '../../core/cloud/cloudConfig';
import { MODAL_CARD_CLASS, MODAL_PRIMARY_BUTTON_CLASS, MODAL_SECONDARY_BUTTON_CLASS, MODAL_TITLE_CLASS } from '../../core/chrome/classLists';
import { usePOS } from '../../core/provider/usePOS';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import { pick } from '../cloudTexts';
import { requestCloudLoginLink, type SignInState } from './signInRequest';

export interface CloudSignInModalProps {
  isOpen: boolean;
  initialEmail: string;
  onClose: () => void;
}

export function CloudSignInModal({ isOpen, initialEmail, onClose }: CloudSignInModalProps) {
  const { state, locale } = usePOS();
  const [email, setEmail] = useState(initialEmail);
  const [status, setStatus] = useState<SignInState>('idle');
  const [error, setError] = useState('');
  const [sentTo, setSentTo] = useState('');

  const reset = () => {
    setStatus('idle');
    setError('');
    setSentTo('');
  };
  const close = () => {
    reset();
    onClose();
  };

  useEffect(() => {
    if (!isOpen) return undefined;
    const onComplete = (event: Event) => {
      if ((event as CustomEvent<{ success?: boolean }>).detail?.success !== true) return;
      setStatus('idle');
      setError('');
      setSentTo('');
      onClose();
      raiseToast(pick(locale, 'Berhasil masuk ke cloud', 'Successfully signed in to cloud'), 'success');
    };
    window.addEventListener(VERIFICATION_COMPLETE_EVENT, onComplete);
    return () => window.removeEventListener(VERIFICATION_COMPLETE_EVENT, onComplete);
  }, [isOpen, onClose, locale]);

  if (!isOpen) return null;

  const submit = async () => {
    if (status === 'sending' || email === '') return;
    setStatus('checking');
    setError('');
    const outcome = await requestCloudLoginLink(email, state.shopSettings, locale, () => setStatus('sending'));
    if (outcome.state === 'waiting') {
      setSentTo(outcome.email);
      setStatus('waiting');
    } else {
      setError(outcome.error);
      setStatus('error');
    }
  };

  const waiting = status === 'waiting';
  const line = waiting
    ? pick(locale, `Link masuk dikirim ke ${sentTo}. Buka email Anda dan klik link tersebut.`, `A sign-in link was sent to ${sentTo}. Open your e-mail and click the link.`)
    : pick(locale, 'Masukkan email akun Morvel Anda. Kami akan mengirim link masuk.', 'Enter the e-mail of your Morvel account. We will send you a sign-in link.');

  return (
    <div className="fixed inset-0 z-[150] flex items-center justify-center bg-black/50 p-4">
      <div role="dialog" aria-modal="true" aria-label={pick(locale, 'Masuk ke Cloud', 'Sign in to Cloud')} className={`${MODAL_CARD_CLASS} max-w-md p-6`}>
        <div className="mb-4 flex items-center gap-3">
          <Cloud className="text-purple-600" aria-hidden="true" />
          <h2 className={MODAL_TITLE_CLASS}>{pick(locale, 'Masuk ke Cloud', 'Sign in to Cloud')}</h2>
        </div>
        <p className="mb-4 text-sm text-gray-600" data-testid="cloud-sign-in-line">{line}</p>
        {waiting ? (
          <div className="mb-4 flex flex-col items-center gap-3 rounded-xl bg-purple-50 p-4 text-center">
            <Loader2 className="animate-spin text-purple-600" aria-hidden="true" />
            <p className="text-xs text-gray-600">
              {pick(locale, 'Setelah link dibuka, kembali ke aplikasi. Popup ini akan tertutup otomatis.', 'After opening the link, return to the app. This popup will close automatically.')}
            </p>
            <button
              type="button"
              className={MODAL_SECONDARY_BUTTON_CLASS}
              onClick={() => {
                clearPendingSignIn();
                close();
              }}
            >
              {translate('common', 'cancel', locale)}
            </button>
          </div>
        ) : (
          <>
            <input
              type="email"
              aria-label="Email"
              placeholder="owner@example.com"
              className="mb-2 w-full rounded-xl border border-gray-200 px-3 py-2 text-sm"
              value={email}
              disabled={status === 'sending'}
              onChange={(event) => setEmail(event.target.value.trim())}
              onKeyDown={(event) => {
                if (event.key === 'Enter') void submit();
              }}
            />
            {error && (
              <p role="alert" className="mb-2 text-sm text-red-600">
                {error}
              </p>
            )}
            <button type="button" className={`${MODAL_PRIMARY_BUTTON_CLASS} mb-2 w-full`} disabled={status === 'sending' || email === ''} onClick={() => void submit()}>
              {status === 'sending' ? (
                <>
                  <Loader2 size={16} className="animate-spin" aria-hidden="true" />
                  {pick(locale, 'Mengirim...', 'Sending...')}
                </>
              ) : (
                pick(locale, 'Lanjutkan', 'Continue')
              )}
            </button>
          </>
        )}
        <button type="button" className={`${MODAL_SECONDARY_BUTTON_CLASS} w-full`} onClick={close}>
          {waiting || status === 'checking' ? pick(locale, 'Tutup', 'Close') : pick(locale, 'Batal', 'Cancel')}
        </button>
      </div>
    </div>
  );
}

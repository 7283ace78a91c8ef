// The sign-in dialog's submit: asks the merchant service to mail a sign-in link and remembers
// the outstanding sign-in in local storage, so a link opened later still completes it.
import { clearPendingSignIn, normaliseEmail, pageDeviceName, PENDING_EMAIL_KEY, PENDING_VERIFICATION_KEY } from '../../core/cloud/cloudConfig';
import { type AccountClientOptions, requestLoginLink } from '../../core/remote/accountClient';
import type { ShopSettings } from '../../storage/types';
import { pick } from '../cloudTexts';

export type SignInState = 'idle' | 'checking' | 'sending' | 'waiting' | 'error';

export type SignInOutcome = { state: 'waiting'; email: string } | { state: 'error'; error: string };

/** `onSending` is called once the request goes out (the dialog shows "Sending..."). */
export async function requestCloudLoginLink(
  typed: string,
  settings: ShopSettings,
  locale: string,
  onSending: () => void = () => undefined,
  client: AccountClientOptions = {},
): Promise<SignInOutcome> {
  if (!typed.includes('@')) return { state: 'error', error: pick(locale, 'Email tidak valid', 'Invalid email') };
  const email = normaliseEmail(typed);
  const deviceId = settings.deviceId;
  if (!deviceId) return { state: 'error', error: pick(locale, 'Device ID tidak ditemukan', 'Device ID not found') };
  clearPendingSignIn();
  onSending();
  try {
    const answer = await requestLoginLink(
      { email, deviceId, deviceName: pageDeviceName() || settings.deviceName || 'Morvel Device', locale },
      client,
    );
    if (!answer.ok) {
      const said = answer.body.error;
      return { state: 'error', error: typeof said === 'string' && said ? said : pick(locale, 'Gagal mengirim link login', 'Failed to send login link') };
    }
    if (answer.body.status !== 'magic_link_sent') return { state: 'error', error: pick(locale, 'Gagal mengirim email', 'Failed to send email') };
    localStorage.setItem(PENDING_VERIFICATION_KEY, 'true');
    localStorage.setItem(PENDING_EMAIL_KEY, email);
    return { state: 'waiting', email };
  } catch (error) {
    console.warn('[CloudLogin] Request error:', error instanceof Error ? error.message : error);
    return { state: 'error', error: pick(locale, 'Gagal menghubungi server. Periksa koneksi internet.', 'Failed to contact server. Check your internet connection.') };
  }
}

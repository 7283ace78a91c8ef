// The wizard's restore path against the services: the account check and set-up for this
// device, the activation check, and the download of the chosen backup into this device.
import { type AccountClientOptions, answerSubscriberId, merchantInit, merchantStatus } from '../../core/remote/accountClient';
import { translate } from '../../i18n/translate';
import { getSettings } from '../../storage/settingsOps';
import { pick } from '../cloudTexts';

const t = (key: string, locale: string) => translate('firstRun', key, locale);
const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

export type VerifyOutcome = { kind: 'activation'; subscriberId: string } | { kind: 'error'; message: string };

export interface VerifyRequest {
  email: string;
  deviceId: string;
  deviceName: string;
  locale: string;
}

/** The address is checked with the service, then this device is set up on the account. */
export async function verifyRestoreEmail(request: VerifyRequest, client: AccountClientOptions = {}): Promise<VerifyOutcome> {
  const { email, deviceId, deviceName, locale } = request;
  if (!email.includes('@')) return { kind: 'error', message: t('invalidEmail', locale) };
  try {
    const status = await merchantStatus(email, deviceId, client);
    const value = status.body.status;
    if (status.httpStatus === 404 || value === 'not_found') return { kind: 'error', message: t('restoreNotFound', locale) };
    if (!status.ok) return { kind: 'error', message: `${t('restoreError', locale)} (HTTP ${status.httpStatus})` };
    if (typeof value !== 'string' || value === '') return { kind: 'error', message: t('restoreError', locale) };
    if (value !== 'active' && value !== 'inactive') {
      console.warn('Unknown status from server:', value);
      return { kind: 'error', message: t('restoreError', locale) };
    }
    const init = await merchantInit({ email, merchantName: deviceName, deviceId, deviceName, locale: locale || 'id' }, client);
    switch (init.body.status) {
      case 'magic_link_sent':
      case 'active':
        return { kind: 'activation', subscriberId: answerSubscriberId(init.body) };
      case 'email_failed':
        return { kind: 'error', message: t('restoreError', locale) };
      case 'device_limit_reached':
        return { kind: 'error', message: t('maxDevices', locale) };
      case 'pending_approval':
        return {
          kind: 'error',
          message: pick(locale, 'Perangkat ini menunggu persetujuan pemilik akun. Coba lagi setelah disetujui.', 'This device is waiting for the account owner’s approval. Try again once it is approved.'),
        };
      default:
        console.warn('Unexpected status:', init.body.status);
        return { kind: 'error', message: t('restoreError', locale) };
    }
  } catch (error) {
    return { kind: 'error', message: `${t('restoreError', locale)}: ${errorText(error)}` };
  }
}

export type ActivationOutcome = { active: true; subscriberId: string } | { active: false; message: string };

const ACTIVE_FLAGS = ['active', 'is_active', 'isCloudActive', 'is_cloud_active'] as const;

export async function checkActivation(email: string, deviceId: string, locale: string, client: AccountClientOptions = {}): Promise<ActivationOutcome> {
  try {
    const answer = await merchantStatus(email, deviceId, client);
    if (!answer.ok) return { active: false, message: `${pick(locale, 'Gagal cek aktivasi (HTTP ', 'Activation check failed (HTTP ')}${answer.httpStatus}).` };
    const body = answer.body;
    if (Object.keys(body).length === 0) return { active: false, message: pick(locale, 'Respon server tidak valid. Coba lagi.', 'Invalid server response. Please try again.') };
    const status = typeof body.status === 'string' ? body.status.toLowerCase() : '';
    if (status === 'active' || ACTIVE_FLAGS.some((flag) => body[flag] === true)) return { active: true, subscriberId: answerSubscriberId(body) };
    return {
      active: false,
      message:
        pick(locale, 'Belum aktif (status: ', 'Not active yet (status: ') +
        (status || '-') +
        pick(locale, '). Pastikan sudah klik magic link lalu kembali ke aplikasi, kemudian coba lagi.', '). Please click the magic link, return to the app, then try again.'),
    };
  } catch {
    return { active: false, message: pick(locale, 'Gagal cek aktivasi. Pastikan internet aktif lalu coba lagi.', 'Failed to check activation. Please ensure you are online and try again.') };
  }
}

/** The shop name the stored settings hold, else the program's own: the account's first name for the shop. */
export async function storedShopName(): Promise<string> {
  const settings = await getSettings().catch(() => undefined);
  const name = typeof settings?.name === 'string' ? settings.name.trim() : '';
  return name || 'Morvel POS';
}

// The merchant service's account requests: the e-mail sign-in link, the device's status, the
// account set-up of a restore, the clone list and the revocation of a device.
import { answerRecord, type ServiceFetch, ServiceError, serviceJson } from './serviceRequest';

/** An answer with its HTTP status; a status other than OK is an answer too, not a throw. */
export interface AccountAnswer {
  ok: boolean;
  httpStatus: number;
  body: Record<string, unknown>;
}

export interface AccountClientOptions {
  fetch?: ServiceFetch;
}

/** Network failures still throw (ServiceError kind "network"); every HTTP status is answered. */
async function accountCall(path: string, init: Parameters<typeof serviceJson>[2], options: AccountClientOptions): Promise<AccountAnswer> {
  try {
    const body = await serviceJson('merchant', path, { ...init, fetch: options.fetch });
    return { ok: true, httpStatus: 200, body: answerRecord(body) };
  } catch (error) {
    if (error instanceof ServiceError && error.kind === 'http') {
      return { ok: false, httpStatus: error.status ?? 0, body: answerRecord(error.answer) };
    }
    throw error;
  }
}

export interface LoginLinkRequest {
  email: string;
  deviceId: string;
  deviceName: string;
  locale: string;
}

export const requestLoginLink = (request: LoginLinkRequest, options: AccountClientOptions = {}) =>
  accountCall(
    '/auth/request-login',
    { method: 'POST', json: { email: request.email, device_id: request.deviceId, device_name: request.deviceName, locale: request.locale } },
    options,
  );

export const checkLogin = (email: string, deviceId: string, options: AccountClientOptions = {}) =>
  accountCall('/auth/check-login', { query: { email, device_id: deviceId } }, options);

/** The older address of the same check, asked only for the catalogue slug. */
export const checkLoginLegacy = (email: string, deviceId: string, options: AccountClientOptions = {}) =>
  accountCall('/auth/check-login.php', { query: { email, device_id: deviceId } }, options);

export const merchantStatus = (email: string, deviceId: string, options: AccountClientOptions = {}) =>
  accountCall('/merchant/status', { query: { email, device_id: deviceId } }, options);

export interface MerchantInitRequest {
  email: string;
  merchantName: string;
  deviceId: string;
  deviceName: string;
  locale: string;
}

export const merchantInit = (request: MerchantInitRequest, options: AccountClientOptions = {}) =>
  accountCall(
    '/merchant/init',
    {
      method: 'POST',
      json: {
        email: request.email,
        merchant_name: request.merchantName,
        device_id: request.deviceId,
        device_name: request.deviceName,
        locale: request.locale,
      },
    },
    options,
  );

export const cloningList = (email: string, deviceId: string, options: AccountClientOptions = {}) =>
  accountCall('/merchant/cloning_list.php', { query: { email, device_id: deviceId } }, options);

export const revokeDeviceRequest = (deviceId: string, email: string | null | undefined, options: AccountClientOptions = {}) =>
  accountCall('/merchant/revoke', { method: 'POST', json: { device_id: deviceId, email: email ?? null } }, options);

/** The subscriber id of an answer under any of its names, as text ("" when none). */
export function answerSubscriberId(body: Record<string, unknown>): string {
  for (const key of ['subscriber_id', 'subscriberId', 'subscriber']) {
    const value = body[key];
    if (typeof value === 'string' && value !== '') return value;
    if (typeof value === 'number') return String(value);
  }
  return '';
}

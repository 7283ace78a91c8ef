// The merchant service's account requests on the stand-in: the e-mail sign-in link, the
// device status, the restore set-up of a device, the clone list and the revocation. A test
// opens the "mailed" link with `openLink` and reads what was asked.
import { MERCHANT_PREFIX } from './merchantService';
import type { Standin, StandinService } from './server';

export interface StandinAccount {
  email: string;
  subscriberId: string;
  merchantName: string;
  catalogSlug: string | null;
  /** Device ids signed in to the account, and those revoked. */
  devices: Set<string>;
  revoked: Set<string>;
  /** Addresses whose mailed link was opened (the next check-login answers logged_in). */
  linksOpened: Set<string>;
  linksSent: { email: string; deviceId: string; deviceName: string; locale: string }[];
  /** The clone list answered after a sign-in. */
  cloneList: { device_id: string; device_name: string; is_this_device: boolean; last_backup_at: string }[];
}

const accounts = new WeakMap<Standin, StandinAccount>();

export function standinAccount(standin: Standin): StandinAccount {
  const account = accounts.get(standin);
  if (!account) throw new Error('stand-in: accountService is not registered');
  return account;
}

/** An account service with one account; every other address is unknown to it. */
export function accountService(seed: Partial<Pick<StandinAccount, 'email' | 'subscriberId' | 'merchantName' | 'catalogSlug'>> = {}): StandinService {
  return (standin) => {
    const account: StandinAccount = {
      email: seed.email ?? 'owner@toko.test',
      subscriberId: seed.subscriberId ?? 'SUB-1',
      merchantName: seed.merchantName ?? 'Toko Uji',
      catalogSlug: seed.catalogSlug ?? 'toko-uji',
      devices: new Set(),
      revoked: new Set(),
      linksOpened: new Set(),
      linksSent: [],
      cloneList: [],
    };
    accounts.set(standin, account);
    const known = (email: unknown) => typeof email === 'string' && email === account.email;

    standin.on('POST', `${MERCHANT_PREFIX}/auth/request-login`, (request) => {
      const body = (request.json ?? {}) as Record<string, string>;
      if (!known(body.email)) return { status: 404, body: { status: 'not_registered', error: 'Email not registered' } };
      account.linksSent.push({ email: body.email, deviceId: body.device_id, deviceName: body.device_name, locale: body.locale });
      return { body: { status: 'magic_link_sent' } };
    });
    standin.on('GET', `${MERCHANT_PREFIX}/auth/check-login`, (request) => {
      const { email, device_id: deviceId } = request.query;
      if (!known(email) || !account.linksOpened.has(email)) return { body: { login: false, status: 'pending' } };
      account.devices.add(deviceId);
      return { body: { login: true, status: 'logged_in', subscriber_id: account.subscriberId, catalog_slug: account.catalogSlug } };
    });
    standin.on('GET', `${MERCHANT_PREFIX}/merchant/status`, (request) => {
      const { email, device_id: deviceId } = request.query;
      if (!known(email)) return { status: 404, body: { status: 'not_found' } };
      if (account.revoked.has(deviceId)) return { body: { status: 'revoked' } };
      const active = account.devices.has(deviceId) || account.linksOpened.has(email);
      if (active) account.devices.add(deviceId);
      return {
        body: { status: active ? 'active' : 'inactive', subscriber_id: account.subscriberId, email, merchant_name: account.merchantName, catalog_slug: account.catalogSlug },
      };
    });
    standin.on('POST', `${MERCHANT_PREFIX}/merchant/init`, (request) => {
      const body = (request.json ?? {}) as Record<string, string>;
      if (!known(body.email)) return { body: { status: 'not_found' } };
      account.linksSent.push({ email: body.email, deviceId: body.device_id, deviceName: body.device_name, locale: body.locale });
      return { body: { status: 'magic_link_sent', subscriber_id: account.subscriberId } };
    });
    standin.on('GET', `${MERCHANT_PREFIX}/merchant/cloning_list.php`, (request) => {
      if (!known(request.query.email)) return { status: 404, body: { success: false } };
      return { body: { success: true, backups: account.cloneList } };
    });
    standin.on('POST', `${MERCHANT_PREFIX}/merchant/revoke`, (request) => {
      const body = (request.json ?? {}) as Record<string, string>;
      if (!known(body.email)) return { status: 403, body: { error: 'not allowed' } };
      account.devices.delete(body.device_id);
      account.revoked.add(body.device_id);
      return { body: { success: true } };
    });
  };
}

/** The owner opens the mailed link: the next check of the address signs the device in. */
export const openLink = (standin: Standin, email?: string) => standinAccount(standin).linksOpened.add(email ?? standinAccount(standin).email);

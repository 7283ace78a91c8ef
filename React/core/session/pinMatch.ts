// The stored PIN forms a login accepts: the current hash, and two forms of older versions.
import { PIN_SALT } from '../../base/config';
import { hashPin } from '../../storage/pinHash';
import type { User } from '../../storage/types';

/** Base64 of the salt followed by the PIN: what older versions stored where the page had no digest. */
export function legacyPinForm(pin: string): string {
  const bytes = new TextEncoder().encode(`${PIN_SALT}${pin}`);
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
}

export type PinForm = 'hash' | 'legacyBase64' | 'plain';

export interface PinMatch {
  user: User;
  form: PinForm;
  /** The current hash of the typed PIN. */
  hash: string;
}

/** The first user (in the given order) whose record holds the typed PIN in any accepted form. */
export async function findUserByPin(users: readonly User[], pin: string): Promise<PinMatch | null> {
  const hash = await hashPin(pin);
  const legacy = legacyPinForm(pin);
  for (const user of users) {
    if (user.pinHash === hash) return { user, form: 'hash', hash };
    if (user.pinHash === legacy) return { user, form: 'legacyBase64', hash };
    if (pin !== '' && user.pin !== undefined && user.pin !== null && String(user.pin) === pin) return { user, form: 'plain', hash };
  }
  return null;
}

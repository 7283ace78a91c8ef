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

/** The PIN an older base64 form holds, or null when the stored text is no such form. */
function pinOfLegacyForm(stored: string): string | null {
  try {
    const bytes = Uint8Array.from(atob(stored), (char) => char.charCodeAt(0));
    const text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    if (!text.startsWith(PIN_SALT)) return null;
    const pin = text.slice(PIN_SALT.length);
    // Only an exact encoding counts, as only an exact one logs in.
    return legacyPinForm(pin) === stored ? pin : null;
  } catch {
    return null;
  }
}

/**
 * The current hash of every PIN a stored record holds in a form a login accepts: its hash, the
 * PIN inside an older base64 form, an older plain PIN. Two records that share one of these
 * share a PIN.
 */
export async function heldPinHashes(user: User): Promise<string[]> {
  const held: string[] = [];
  if (typeof user.pinHash === 'string' && user.pinHash !== '') {
    held.push(user.pinHash);
    const legacy = pinOfLegacyForm(user.pinHash);
    if (legacy !== null) held.push(await hashPin(legacy));
  }
  if (user.pin !== undefined && user.pin !== null && String(user.pin) !== '') held.push(await hashPin(String(user.pin)));
  return held;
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

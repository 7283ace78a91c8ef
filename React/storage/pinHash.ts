// The one stored form of a PIN: SHA-256, lower-case hex, of the salt followed by the PIN.
// The PIN itself is never logged or stored.
import { PIN_SALT } from '../base/config';
import { sha256, toHex } from './sha256';

type SubtleDigest = Pick<SubtleCrypto, 'digest'>;

/** The page's built-in digest, when it has one (only secure contexts do). */
function nativeSubtle(): SubtleDigest | undefined {
  const subtle = globalThis.crypto?.subtle;
  return subtle && typeof subtle.digest === 'function' ? subtle : undefined;
}

/** SHA-256 hex of a text's UTF-8 bytes: built-in where available, else our own. */
export async function sha256Hex(text: string, subtle: SubtleDigest | undefined = nativeSubtle()): Promise<string> {
  const bytes = new TextEncoder().encode(text);
  if (subtle) {
    try {
      return toHex(new Uint8Array(await subtle.digest('SHA-256', bytes)));
    } catch {
      // A digest refused by the page (no secure context) falls through to the same digest below.
    }
  }
  return toHex(sha256(bytes));
}

/** The hash under which a PIN is stored. */
export function hashPin(pin: string): Promise<string> {
  return sha256Hex(`${PIN_SALT}${pin}`);
}

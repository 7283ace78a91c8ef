// Text from outside the shop's own settings (customer names, notes, online-order fields)
// must never carry printer commands: ESC/POS commands start with control characters, so a
// stray ESC or GS in a note could kick the drawer or switch the printer's mode.

// C0 controls except line feed (0A), DEL, and the C1 range.
 
const CONTROL_CHARACTERS = /[\u0000-\u0009\u000B-\u001F\u007F-\u009F]/g;

/** The text without control characters; line feeds stay, "\r\n" becomes "\n". */
export function stripControlCharacters(text: string): string {
  return text.replace(/\r\n/g, '\n').replace(CONTROL_CHARACTERS, '');
}

/** Same as `stripControlCharacters` for any value: absent values give an empty text. */
export function sanitizePrintText(value: unknown): string {
  if (value === null || value === undefined) return '';
  return stripControlCharacters(typeof value === 'string' ? value : String(value));
}

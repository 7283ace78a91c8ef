// Which codes the in-page reader passes on: misreads of a one-dimensional reader often carry
// punctuation or blanks, real product codes do not.
const ACCEPTED = /^(?:\d{12,13}|\d{7,8}|[A-Za-z0-9]+)$/;

/** A non-empty code of 12 or 13 digits, of 7 or 8 digits, or of letters and digits only. */
export function isAcceptableCode(code: unknown): code is string {
  return typeof code === 'string' && code !== '' && ACCEPTED.test(code);
}

// Reading typed money amounts, and the rule the quick expense entry and the drawer's cash
// movements follow: an amount is a finite number above zero. (The capital dialogs and the
// expense edit dialog store any number.)

export function isPositiveAmount(amount: unknown): amount is number {
  return typeof amount === 'number' && Number.isFinite(amount) && amount > 0;
}

/** A typed amount read as a decimal number; null when it is empty or not a number. */
export function parseAmount(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  const value = Number(trimmed);
  return Number.isFinite(value) ? value : null;
}

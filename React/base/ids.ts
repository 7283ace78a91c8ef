// Record ids: prefix, "-", epoch milliseconds, "-", up to nine random base-36 characters.
// Unique enough for one device; ids carry no device part.

export function generateId(prefix = 'id'): string {
  const random = Math.random().toString(36).slice(2, 11);
  return `${prefix}-${Date.now()}-${random}`;
}

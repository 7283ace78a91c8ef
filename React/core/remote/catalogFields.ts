// The catalogue slug and switch as the merchant service's answers carry them: the slug under
// one of several names, at the top or inside a nested record or list.
import { answerRecord } from './serviceRequest';

const SLUG_KEYS = [
  'catalog_slug', 'catalogSlug', 'store_slug', 'storeSlug', 'shop_slug', 'shopSlug', 'slug',
  'catalog_url', 'catalogUrl', 'store_url', 'storeUrl',
] as const;
const SUBSCRIBER_KEYS = ['subscriber', 'subscriber_data', 'subscriberData'] as const;
const SUBSCRIBER_SLUG_KEYS = ['catalog_slug', 'store_slug', 'slug'] as const;
const CONTAINER_KEYS = ['data', 'result', 'subscriber', 'subscriber_data', 'subscriberData', 'merchant', 'store', 'rows', 'items', 'payload'] as const;
const SWITCH_KEYS = ['catalog_enabled', 'catalogEnabled', 'store_enabled', 'storeEnabled'] as const;

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null && !Array.isArray(value);

/** A web address gives the first segment of its path; any other text loses its outer slashes. */
export function catalogSlugFromText(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const text = value.trim();
  if (text === '') return null;
  if (/^https?:\/\//i.test(text)) {
    try {
      const segment = new URL(text).pathname.split('/').find((part) => part !== '');
      // A bare site address names no shop: taking the whole address as the slug would print
      // "site/https://site" on the receipt.
      return segment ? decodeURIComponent(segment) : null;
    } catch {
      // not an address after all: read it as a plain text
    }
  }
  const bare = text.replace(/^\/+|\/+$/g, '');
  return bare === '' ? null : bare;
}

function ownSlug(record: Record<string, unknown>): string | null {
  for (const key of SLUG_KEYS) {
    const slug = catalogSlugFromText(record[key]);
    if (slug) return slug;
  }
  for (const key of SUBSCRIBER_KEYS) {
    const nested = record[key];
    if (!isRecord(nested)) continue;
    for (const inner of SUBSCRIBER_SLUG_KEYS) {
      const slug = catalogSlugFromText(nested[inner]);
      if (slug) return slug;
    }
  }
  return null;
}

function slugIn(value: unknown): string | null {
  if (Array.isArray(value)) {
    for (const entry of value) {
      const slug = slugIn(entry);
      if (slug) return slug;
    }
    return null;
  }
  return isRecord(value) ? ownSlug(value) : null;
}

/** The catalogue slug of an answer, or null when it names none. */
export function readCatalogSlug(answer: unknown): string | null {
  const record = answerRecord(answer);
  const own = ownSlug(record);
  if (own) return own;
  for (const key of CONTAINER_KEYS) {
    const slug = slugIn(record[key]);
    if (slug) return slug;
  }
  return null;
}

/** The first boolean catalogue switch of an answer, else whether it names a slug. */
export function readCatalogEnabled(answer: unknown): boolean {
  const record = answerRecord(answer);
  for (const key of SWITCH_KEYS) {
    if (typeof record[key] === 'boolean') return record[key];
  }
  return readCatalogSlug(answer) !== null;
}

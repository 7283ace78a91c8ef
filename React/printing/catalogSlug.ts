// The shop's online-catalogue slug, named in the receipt footer. It is read from the settings
// when they carry it and otherwise asked of the merchant service, at most once a minute and for
// at most a few seconds: a receipt never waits on more than one short lookup and a shop without
// an account asks nothing.
import { CATALOG_SITE_BASE, POS_IDENTITY_BASE } from '../base/config';
import { catalogSlugFromText } from '../core/remote/catalogFields';
import { getSettings, saveSettings } from '../storage/settingsOps';
import type { ShopSettings } from '../storage/types';

export const CATALOG_SLUG_THROTTLE_MS = 60_000;
/**
 * The longest a receipt waits for the lookup. It runs inside the print queue, so a merchant
 * service that never answers would otherwise hold back every receipt, ticket and drawer kick;
 * after this the receipt prints without the catalogue link.
 */
export const CATALOG_SLUG_TIMEOUT_MS = 3_000;

const SLUG_KEYS = [
  'catalogSlug', 'catalog_slug', 'storeSlug', 'store_slug', 'onlineCatalogSlug', 'shopSlug', 'shop_slug', 'slug',
  'catalogUrl', 'catalog_url', 'storeUrl', 'store_url',
] as const;
const NESTED_KEYS = ['subscriber', 'data', 'result', 'merchant', 'store', 'subscriber_data', 'subscriberData'] as const;
const NESTED_SLUG_KEYS = ['catalog_slug', 'store_slug', 'slug'] as const;
const ANSWER_KEYS = [
  'data', 'result', 'subscriber', 'subscriber_data', 'subscriberData', 'merchant', 'store', 'profile', 'rows', 'items', 'payload',
] as const;
const SWITCH_KEYS = ['catalogEnabled', 'catalog_enabled', 'storeEnabled', 'store_enabled'] as const;

type Loose = Record<string, unknown>;

const isObject = (value: unknown): value is Loose => typeof value === 'object' && value !== null;

/** The first slug in an object (its own keys, then those of its nested records), a list, or a text. */
export function findCatalogSlug(source: unknown): string | null {
  if (typeof source === 'string') return catalogSlugFromText(source);
  if (Array.isArray(source)) {
    for (const entry of source) {
      const slug = findCatalogSlug(entry);
      if (slug) return slug;
    }
    return null;
  }
  if (!isObject(source)) return null;
  for (const key of SLUG_KEYS) {
    const slug = catalogSlugFromText(source[key]);
    if (slug) return slug;
  }
  for (const nestedKey of NESTED_KEYS) {
    const nested = source[nestedKey];
    if (!isObject(nested) || Array.isArray(nested)) continue;
    for (const key of NESTED_SLUG_KEYS) {
      const slug = catalogSlugFromText(nested[key]);
      if (slug) return slug;
    }
  }
  return null;
}

/** The first boolean catalogue switch of the object, else whether a slug was found. */
export function catalogSwitch(source: unknown, slug: string | null): boolean {
  if (isObject(source)) {
    for (const key of SWITCH_KEYS) {
      if (typeof source[key] === 'boolean') return source[key] as boolean;
    }
  }
  return slug !== null;
}

/** The catalogue's address for customers: the site without its scheme, "/" and the slug. */
export function catalogAddressLine(slug: string): string {
  return `${CATALOG_SITE_BASE.replace(/^[a-z][a-z0-9+.-]*:\/\//i, '')}/${slug}`;
}

interface CatalogWindow {
  __SHOP_SETTINGS__?: ShopSettings;
  __DEVICE_ID__?: string;
}

let lastLookupAt: number | null = null;
let inFlight: Promise<ShopSettings> | null = null;

/** Forgets the throttle and any lookup in flight (a fresh page; tests). */
export function resetCatalogSlugLookup(): void {
  lastLookupAt = null;
  inFlight = null;
}

function slugInAnswer(answer: unknown): string | null {
  const own = findCatalogSlug(answer);
  if (own || !isObject(answer)) return own;
  for (const key of ANSWER_KEYS) {
    const slug = findCatalogSlug(answer[key]);
    if (slug) return slug;
  }
  return null;
}

async function askService(path: string, email: string, deviceId: string, signal: AbortSignal): Promise<{ slug: string; enabled: boolean } | null> {
  const url = `${POS_IDENTITY_BASE}${path}?email=${encodeURIComponent(email)}&device_id=${encodeURIComponent(deviceId)}`;
  const response = await fetch(url, { cache: 'no-store', signal });
  if (!response.ok) return null;
  const answer: unknown = await response.json();
  const slug = slugInAnswer(answer);
  return slug ? { slug, enabled: catalogSwitch(answer, slug) } : null;
}

async function applySlug(settings: ShopSettings, slug: string, enabled: boolean): Promise<ShopSettings> {
  const next: ShopSettings = { ...settings, catalogSlug: findCatalogSlug(settings) ?? slug, catalogEnabled: enabled };
  (window as unknown as CatalogWindow).__SHOP_SETTINGS__ = next;
  try {
    const stored = await getSettings();
    if (stored) await saveSettings({ catalogSlug: findCatalogSlug(stored) ?? slug, catalogEnabled: enabled });
  } catch {
    // the slug only decorates the receipt footer: a storage error must not fail the print
  }
  return next;
}

async function lookUp(settings: ShopSettings, email: string, deviceId: string, signal: AbortSignal): Promise<ShopSettings> {
  try {
    const found = (await askService('/merchant/status', email, deviceId, signal)) ?? (await askService('/auth/check-login', email, deviceId, signal));
    // A lookup that ran out of time applies nothing: its receipt has gone without the link.
    return found && !signal.aborted ? await applySlug(settings, found.slug, found.enabled) : settings;
  } catch {
    return settings;
  }
}

/** The settings with `catalogSlug` and `catalogEnabled` filled in when a slug is known or found; never rejects. */
export function resolveCatalogSlug<T>(settings: T): Promise<T> {
  if (!isObject(settings) || Array.isArray(settings)) return Promise.resolve(settings);
  const own = findCatalogSlug(settings);
  if (own) return Promise.resolve({ ...settings, catalogSlug: own, catalogEnabled: catalogSwitch(settings, own) });
  const now = Date.now();
  if (lastLookupAt !== null && now - lastLookupAt < CATALOG_SLUG_THROTTLE_MS) return Promise.resolve(settings);
  const record = settings as Loose;
  const email = String(record.cloudEmail || record.email || '').trim();
  const deviceId = String(record.deviceId || (window as unknown as CatalogWindow).__DEVICE_ID__ || '').trim();
  if (email === '' || deviceId === '') return Promise.resolve(settings);
  if (inFlight) return inFlight as unknown as Promise<T>;
  lastLookupAt = now;
  const controller = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timedOut = new Promise<ShopSettings>((resolve) => {
    timer = setTimeout(() => {
      controller.abort();
      resolve(settings as ShopSettings);
    }, CATALOG_SLUG_TIMEOUT_MS);
  });
  const lookup = Promise.race([lookUp(settings as ShopSettings, email, deviceId, controller.signal), timedOut]).finally(() => {
    clearTimeout(timer);
    inFlight = null;
  });
  inFlight = lookup;
  return lookup as unknown as Promise<T>;
}

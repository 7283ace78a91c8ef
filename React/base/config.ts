// Build configuration values, read from the Vite environment (VITE_*) with this build's
// defaults. Every service address and the PIN salt come from here, never from literals
// elsewhere in the code.

type EnvKey = keyof ImportMetaEnv;

function envText(key: EnvKey, fallback: string): string {
  const raw: unknown = import.meta.env[key];
  return typeof raw === 'string' && raw.trim() !== '' ? raw.trim() : fallback;
}

/** A base address without its trailing slashes, so callers can append "/path". */
function baseAddress(key: EnvKey, fallback: string): string {
  return envText(key, fallback).replace(/\/+$/, '');
}

/** The merchant service: sign-in, account, devices and the catalogue endpoint. */
export const POS_IDENTITY_BASE = baseAddress('VITE_POS_IDENTITY_BASE', 'https://pos.morvel.id');

/** The backup service; its path ends in "/backup". */
export const BACKUP_BASE_URL = baseAddress('VITE_BACKUP_BASE_URL', 'https://cloud.morvel.id/backup');

/** Product images, on the backup service's host. */
export const MEDIA_BASE_URL = baseAddress('VITE_MEDIA_BASE_URL', 'https://cloud.morvel.id/media');

/** The support service: the merchant service followed by "/support" unless configured apart. */
export const SUPPORT_BASE_URL = baseAddress('VITE_SUPPORT_BASE_URL', `${POS_IDENTITY_BASE}/support`);

/** The public online-catalogue site; a shop's page is this base, "/" and its slug. */
export const CATALOG_SITE_BASE = baseAddress('VITE_CATALOG_SITE_BASE', 'https://shop.morvel.id');

/** The web map search that an invoice's "Maps" button opens with "?api=1&query=<lat>,<lng>". */
export const MAPS_SEARCH_BASE = baseAddress('VITE_MAPS_SEARCH_BASE', 'https://www.google.com/maps/search');

export const SUPPORT_EMAIL = envText('VITE_SUPPORT_EMAIL', 'support@morvel.id');

export interface WhatsAppContact {
  /** International digits for the click-to-chat link. */
  number: string;
  /** The number as shown. */
  display: string;
}

function whatsAppContact(numberKey: EnvKey, displayKey: EnvKey, fallback: WhatsAppContact): WhatsAppContact {
  const number = envText(numberKey, fallback.number).replace(/\D/g, '');
  return { number, display: envText(displayKey, number === fallback.number ? fallback.display : `+${number}`) };
}

export const SUPPORT_WHATSAPP_ID = whatsAppContact('VITE_SUPPORT_WHATSAPP_ID', 'VITE_SUPPORT_WHATSAPP_ID_DISPLAY', {
  number: '6281200000000',
  display: '+62 812-0000-0000',
});

export const SUPPORT_WHATSAPP_GLOBAL = whatsAppContact(
  'VITE_SUPPORT_WHATSAPP_GLOBAL',
  'VITE_SUPPORT_WHATSAPP_GLOBAL_DISPLAY',
  { number: '12025550100', display: '+1 202-555-0100' },
);

/**
 * The salt put before every PIN before hashing. It must be the same on every installation
 * (a PIN hashed on one device logs in on another after a restore), so change it only for a
 * deployment that starts with no users.
 */
export const PIN_SALT = envText('VITE_PIN_SALT', 'morvel-pos-salt-v1');

// Typed build configuration read by core/config.ts.
interface ImportMetaEnv {
  readonly VITE_POS_IDENTITY_BASE?: string;
  readonly VITE_BACKUP_BASE_URL?: string;
  readonly VITE_MEDIA_BASE_URL?: string;
  readonly VITE_SUPPORT_BASE_URL?: string;
  readonly VITE_CATALOG_SITE_BASE?: string;
  readonly VITE_MAPS_SEARCH_BASE?: string;
  readonly VITE_SUPPORT_EMAIL?: string;
  readonly VITE_SUPPORT_WHATSAPP_ID?: string;
  readonly VITE_SUPPORT_WHATSAPP_ID_DISPLAY?: string;
  readonly VITE_SUPPORT_WHATSAPP_GLOBAL?: string;
  readonly VITE_SUPPORT_WHATSAPP_GLOBAL_DISPLAY?: string;
  readonly VITE_PIN_SALT?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}

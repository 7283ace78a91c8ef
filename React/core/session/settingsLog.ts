// Which "Settings Changed" entry a settings patch gives, if any.
import type { ShopSettings } from '../../storage/types';

export interface SettingsLogEntry {
  details: string;
  /** Shop name and address are typed letter by letter: their entry waits for the typing to stop. */
  delayed: boolean;
}

const changed = <K extends keyof ShopSettings>(patch: Partial<ShopSettings>, before: ShopSettings, key: K): boolean =>
  Object.prototype.hasOwnProperty.call(patch, key) && patch[key] !== before[key];

/** The first rule that applies to the patch, compared with the settings before it; null for none. */
export function settingsLogEntry(patch: Partial<ShopSettings>, before: ShopSettings): SettingsLogEntry | null {
  if (changed(patch, before, 'taxRate')) {
    return { details: `Tax rate changed from ${before.taxRate}% to ${patch.taxRate}%`, delayed: false };
  }
  if (changed(patch, before, 'memberDiscountRate')) {
    return { details: `Member discount rate changed from ${before.memberDiscountRate}% to ${patch.memberDiscountRate}%`, delayed: false };
  }
  if (changed(patch, before, 'printLogo')) {
    return { details: `Print logo ${patch.printLogo ? 'enabled' : 'disabled'}`, delayed: false };
  }
  if (changed(patch, before, 'printerName')) return { details: `Printer changed to: ${patch.printerName}`, delayed: false };
  if (changed(patch, before, 'qrCodeImage')) return { details: 'QR Code image updated', delayed: false };
  if (changed(patch, before, 'name')) return { details: `Shop name changed to: ${patch.name}`, delayed: true };
  if (changed(patch, before, 'address')) return { details: 'Shop address updated', delayed: true };
  return null;
}

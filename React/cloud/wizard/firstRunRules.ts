// The first-run wizard's fixed parts: its steps and paths, the languages, the weak PINs, the
// device id it works under and the settings a new store starts with.
import { generateId } from '../../base/ids';
import type { ShopSettings } from '../../storage/types';

export type WizardStep =
  | 'language'
  | 'setupChoice'
  | 'currency'
  | 'createPin'
  | 'confirmPin'
  | 'restoreEmail'
  | 'restoreSelectBackup'
  | 'restoreDownload'
  | 'creatingBackup'
  | 'complete';

export type SetupChoice = 'newStore' | 'demo' | 'restoreStore';

export const NEW_STORE_PATH: readonly WizardStep[] = ['language', 'setupChoice', 'currency', 'createPin', 'confirmPin', 'complete'];
export const DEMO_PATH: readonly WizardStep[] = ['language', 'setupChoice', 'complete'];
export const RESTORE_PATH: readonly WizardStep[] = ['language', 'setupChoice', 'restoreEmail', 'restoreSelectBackup', 'restoreDownload', 'creatingBackup', 'complete'];

export function pathOf(choice: SetupChoice | null): readonly WizardStep[] {
  if (choice === 'demo') return DEMO_PATH;
  if (choice === 'restoreStore') return RESTORE_PATH;
  return NEW_STORE_PATH;
}

/** The step before this one on the path, or null where there is no way back. */
export function previousStep(step: WizardStep, choice: SetupChoice | null): WizardStep | null {
  if (step === 'language' || step === 'complete' || choice === 'restoreStore') return step === 'setupChoice' ? 'language' : null;
  const path = pathOf(choice);
  const index = path.indexOf(step);
  return index > 0 ? path[index - 1] : null;
}

export const FIRST_RUN_LANGUAGES = [
  { code: 'en', name: 'English', flag: '🇺🇸' },
  { code: 'id', name: 'Indonesia', flag: '🇮🇩' },
] as const;

export type WizardLanguage = (typeof FIRST_RUN_LANGUAGES)[number]['code'];

export const PIN_MIN = 4;
export const PIN_MAX = 6;

/** One repeated digit, and the four-digit runs up from 1, down from 4, up from 0 and down from 9. */
export const WEAK_PIN_PATTERNS: readonly RegExp[] = [/^(\d)\1+$/, /^1234$/, /^4321$/, /^0123$/, /^9876$/];

export const isAcceptablePin = (pin: string): boolean => !WEAK_PIN_PATTERNS.some((pattern) => pattern.test(pin));

export type PinCheck = 'ok' | 'tooShort' | 'weak';

export function checkNewPin(pin: string): PinCheck {
  if (pin.length < PIN_MIN) return 'tooShort';
  return isAcceptablePin(pin) ? 'ok' : 'weak';
}

export const FIRST_RUN_DEVICE_KEY = 'morvel_first_run_deviceId';

const randomHex = (length: number) => Array.from({ length }, () => Math.floor(Math.random() * 16).toString(16)).join('');

/** The settings' device id, else the one kept from an earlier opening, else a new one; kept for the wizard. */
export function firstRunDeviceId(settings: ShopSettings | undefined, local: Storage | null): string {
  const chosen =
    settings?.deviceId ||
    local?.getItem(FIRST_RUN_DEVICE_KEY) ||
    (typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function' ? crypto.randomUUID() : `DEV_${Date.now()}_${randomHex(8)}`);
  try {
    local?.setItem(FIRST_RUN_DEVICE_KEY, chosen);
  } catch {
    // the id still holds for this opening
  }
  return chosen;
}

/** What a new store stores when there is no settings record at all. */
export function fallbackSettings(locale: string, currency: string, currencySymbol: string, ownerId: string): ShopSettings {
  return {
    deviceId: generateId('device'),
    name: 'Morvel POS',
    address: '',
    logo: '',
    qrCodeImage: '',
    locale,
    currency,
    currencySymbol,
    taxRate: 11,
    memberDiscountRate: 5,
    printerName: 'Thermal-80mm',
    printLogo: true,
    serviceChargeRate: 0,
    serviceChargeType: 'nominal',
    hasCompletedFirstRun: true,
    currentUserId: ownerId,
    isCloudActive: false,
    cloudEmail: null,
  };
}

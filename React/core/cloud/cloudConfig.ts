// The local-storage keys of the cloud account on this browser profile.
import { pageLocalStorage } from '../session/actionContext';

export const PENDING_VERIFICATION_KEY = 'pending_cloud_verification';
export const PENDING_EMAIL_KEY = 'pending_email';
/** Written by earlier versions when a link was asked for; only removed now. */
export const PENDING_SINCE_KEY = 'pending_cloud_since';
export const CLOUD_CONFIG_KEY = 'mvpos_cloud_config';
export const CLONES_CHECKED_PREFIX = 'morvel_clones_checked_';
export const VERIFICATION_COMPLETE_EVENT = 'cloudVerificationComplete';

export interface CloudConfig {
  subscriberId: string;
  email: string;
  approved: true;
  shopName?: string;
  deviceId?: string;
}

export function readCloudConfig(): CloudConfig | null {
  try {
    const text = pageLocalStorage()?.getItem(CLOUD_CONFIG_KEY);
    if (!text) return null;
    const value = JSON.parse(text) as Partial<CloudConfig>;
    return value && typeof value.email === 'string' ? { ...value, subscriberId: String(value.subscriberId ?? ''), email: value.email, approved: true } : null;
  } catch {
    return null;
  }
}

export function writeCloudConfig(config: CloudConfig): void {
  try {
    pageLocalStorage()?.setItem(CLOUD_CONFIG_KEY, JSON.stringify(config));
  } catch (error) {
    console.warn('[Cloud] Failed to store the cloud configuration:', error);
  }
}

export function clearPendingSignIn(): void {
  const local = pageLocalStorage();
  local?.removeItem(PENDING_VERIFICATION_KEY);
  local?.removeItem(PENDING_EMAIL_KEY);
  local?.removeItem(PENDING_SINCE_KEY);
}

export const normaliseEmail = (email: string): string => email.trim().toLowerCase();

/** The device name the page global holds (set by the shell's bridge), or "" without one. */
export function pageDeviceName(): string {
  const name = (window as { deviceName?: unknown }).deviceName;
  return typeof name === 'string' ? name : '';
}

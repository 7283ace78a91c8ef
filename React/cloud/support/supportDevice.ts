// The device details shown beside the support forms and mailed with a message, and the mail
// itself for a device without an account.
import { SUPPORT_EMAIL } from '../../base/config';
import { getNativeDeviceInfo } from '../../printing/nativeBridge';

export interface SupportDeviceInfo {
  platform: string;
  deviceName: string;
  appVersion: string;
  buildNumber: string;
  osVersion: string;
  model: string;
}

const localValue = (key: string): string => {
  try {
    return window.localStorage.getItem(key) ?? '';
  } catch {
    return '';
  }
};

const or = (value: unknown, fallback: string): string => {
  const text = value === undefined || value === null ? '' : String(value).trim();
  return text || fallback;
};

export function baseDeviceInfo(deviceName?: string | null): SupportDeviceInfo {
  return {
    platform: 'windows',
    deviceName: or(deviceName, '-'),
    appVersion: or(localValue('morvel_app_version'), '0.0.0'),
    buildNumber: localValue('morvel_app_build'),
    osVersion: '-',
    model: '-',
  };
}

interface InfoWindow {
  AndroidBridge?: { getDeviceInfo?: unknown };
}

/** The bridge's device information over the base values, when the bridge answers. */
export async function readDeviceInfo(base: SupportDeviceInfo, deviceId?: string | null): Promise<SupportDeviceInfo> {
  if (typeof (window as unknown as InfoWindow).AndroidBridge?.getDeviceInfo !== 'function') return base;
  try {
    const info = await getNativeDeviceInfo(deviceId);
    return {
      platform: or(info.platform, base.platform),
      deviceName: or(info.deviceName, base.deviceName),
      appVersion: or(info.appVersion, base.appVersion),
      buildNumber: or(info.buildNumber, base.buildNumber),
      osVersion: or(info.osVersion, base.osVersion),
      model: or(info.model, or(info.brand, base.model)),
    };
  } catch {
    return base;
  }
}

export interface SupportMail {
  name: string;
  email: string;
  subject: string;
  message: string;
  shopName?: string | null;
  deviceId?: string | null;
}

/** The mailto: address of a free-support message, subject and body URL-encoded. */
export function supportMailLink(mail: SupportMail, device: SupportDeviceInfo): string {
  const model = device.model !== '-' ? device.model : '';
  const deviceText = [
    `STORE: ${or(mail.shopName, '-')}`,
    `PLATFORM: ${device.platform.toUpperCase()}`,
    `APP VERSION: ${device.appVersion}${device.buildNumber ? ` (${device.buildNumber})` : ''}`,
    `DEVICE: ${model || (device.deviceName !== '-' ? device.deviceName : '') || '-'}`,
    `OS VERSION: ${device.osVersion}`,
    `ID: ${or(mail.deviceId, '-')}`,
  ].join('\n');
  const subject = `[Free Support] ${mail.subject.trim() || 'Help Request'}`;
  const body = `Name: ${mail.name.trim()}\nEmail: ${mail.email.trim()}\n\nMessage:\n${mail.message.trim()}\n\n--- DEVICE INFO ---\n${deviceText}`;
  return `mailto:${SUPPORT_EMAIL}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(body)}`;
}

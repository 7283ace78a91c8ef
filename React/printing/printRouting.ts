// Where a printed document goes: a network printer by raw TCP through the shell, or a printer
// reached through the bridge's `print` (a Windows printer by name). The entry points (receipt,
// kitchen ticket, daily summary, label) share the settings copy, the logo prefix, the route
// choice and the hand-over to the bridge kept here.
import type { PrinterConfig, ShopSettings } from '../storage/types';
import { bufferToBase64, combineBuffers, textToEscPosBuffer } from './escposText';
import { imageToEscPosBitmap } from './escposRaster';
import {
  hasNativePrintBridge,
  triggerNetworkPrint,
  triggerPrint,
  type PrintAnswer,
  type PrintInterface,
  type PrintPayload,
} from './nativeBridge';
import { stripControlCharacters } from './sanitizeText';

const TAG = '[THERMAL]';

/** What the print layer reads of the settings: the copy in `window.__SHOP_SETTINGS__`. */
export type PrintSettings = Partial<ShopSettings>;

/** A printer configuration as the entry points build it (the kitchen adds a `name`). */
export type PrinterTarget = Partial<PrinterConfig> & { name?: string };

export interface TextJob {
  type: 'text' | 'base64';
  data: string;
}

export type PrintRoute = 'network' | 'native' | 'disabled' | 'unavailable';

/** What a routed print did: the route it took and whether the printer took the job. */
export interface PrintOutcome {
  success: boolean;
  route: PrintRoute;
  /** The job's type as it was sent ("text", "base64" or "raw"). */
  type: PrintPayload['type'];
  error?: string;
}

export const PRINTING_DISABLED_ERROR = 'Printing is switched off';
export const NO_PRINTER_ERROR = 'No printer available';

interface SettingsWindow {
  __SHOP_SETTINGS__?: PrintSettings;
}

// ---- the settings copy -----------------------------------------------------------------

/** Screens call this right before an entry point, so the print layer sees the current settings. */
export function publishPrintSettings(settings: PrintSettings | null | undefined): void {
  (window as unknown as SettingsWindow).__SHOP_SETTINGS__ = settings ?? {};
}

/** The settings copy; an empty object when no screen wrote one. */
export function readPrintSettings(): PrintSettings {
  const settings = (window as unknown as SettingsWindow).__SHOP_SETTINGS__;
  return settings && typeof settings === 'object' ? settings : {};
}

// ---- logo ------------------------------------------------------------------------------

export function logoPrints(settings: PrintSettings): boolean {
  const { printLogo, logo } = settings;
  return printLogo === true && typeof logo === 'string' && logo !== '' && !logo.startsWith('data:text');
}

/** Logo width in printer dots: 384 on 80 mm paper, 256 otherwise. */
export function logoWidth(config: PrinterTarget | undefined): number {
  return config?.paperWidth === '80mm' ? 384 : 256;
}

function rasterThenText(raster: Uint8Array, text: string): string {
  return bufferToBase64(combineBuffers(raster, textToEscPosBuffer(text)));
}

/** A text document with the shop's logo raster in front when the logo prints. */
export async function withLogoRaster(text: string, settings: PrintSettings, config: PrinterTarget | undefined): Promise<TextJob> {
  const clean = stripControlCharacters(text);
  const plain: TextJob = { type: 'text', data: clean };
  if (!logoPrints(settings)) return plain;
  try {
    const raster = await imageToEscPosBitmap(settings.logo as string, logoWidth(config));
    return raster ? { type: 'base64', data: rasterThenText(raster, clean) } : plain;
  } catch (error) {
    console.error(`${TAG} Failed to inject logo ESC/POS`, error);
    return plain;
  }
}

// ---- route choice ----------------------------------------------------------------------

/**
 * Printing is on only when the configuration says so: a stored configuration without an on/off
 * value (or none at all) is off, as the printer tab shows it.
 */
export const printingEnabled = (config: PrinterTarget | null | undefined): boolean => config?.enabled === true;

/**
 * The route of a job for a printer configuration. Printing switched off sends nothing; a
 * network printer needs an address; anything else goes to the bridge.
 */
export function choosePrintRoute(config: PrinterTarget | undefined, bridgeHasPrint = hasNativePrintBridge()): PrintRoute {
  if (!config || !printingEnabled(config)) return 'disabled';
  if (config.interface === 'network' && (config.address ?? '').trim() !== '') return 'network';
  return bridgeHasPrint ? 'native' : 'unavailable';
}

/** The printer a bridge job names: the chosen Windows printer, else the configured address. */
export function bridgePrinterName(config: PrinterTarget | undefined): string | undefined {
  return config?.desktopPrinterName || config?.address || undefined;
}

/**
 * Hands a job to the bridge's `print` and answers whether the printer took it. Text goes
 * without control characters; the logo goes in front on the Windows-printer path.
 */
export async function sendToNativePrinter(
  text: string,
  data: string,
  type: PrintPayload['type'],
  config: PrinterTarget | undefined,
  settings: PrintSettings,
): Promise<boolean> {
  if (!hasNativePrintBridge()) return false;
  if (!printingEnabled(config)) {
    console.warn(`${TAG} ${PRINTING_DISABLED_ERROR}`);
    return false;
  }
  let jobType = type;
  let jobData = type === 'text' ? stripControlCharacters(data) : data;
  const printInterface: PrintInterface = (config?.interface as PrintInterface | undefined) || 'bluetooth';
  const payload: PrintPayload = { type: jobType, data: jobData, interface: printInterface };

  if (config?.interface !== 'network') {
    const printer = bridgePrinterName(config);
    if (logoPrints(settings) && jobType !== 'base64') {
      try {
        const raster = await imageToEscPosBitmap(settings.logo as string, logoWidth(config));
        if (raster) {
          jobData = rasterThenText(raster, stripControlCharacters(text));
          jobType = 'base64';
        }
      } catch (error) {
        console.error(`${TAG} Failed to prepare Windows logo bitmap`, error);
      }
    }
    payload.type = jobType;
    payload.data = jobData;
    if (printer) payload.address = printer;
  } else {
    payload.interface = 'network';
    if (config.address) payload.address = config.address;
  }
  return triggerPrint(payload);
}

/**
 * One document to its printer by the route choice: the network printer's own answer, or the
 * bridge's. A network route the bridge cannot take (no `printNetwork`) falls back to the bridge
 * route, as the entry points do. Never throws.
 */
export async function routePrintJob(
  text: string,
  job: { type: PrintPayload['type']; data: string },
  config: PrinterTarget | undefined,
  settings: PrintSettings,
  /** The log tag of the entry point whose job this is. */
  tag = TAG,
): Promise<PrintOutcome> {
  const route = choosePrintRoute(config);
  if (route === 'disabled') return { success: false, route, type: job.type, error: PRINTING_DISABLED_ERROR };
  if (route === 'network' && config?.address) {
    const data = job.type === 'text' ? stripControlCharacters(job.data) : job.data;
    let answer: PrintAnswer | null = null;
    try {
      answer = await triggerNetworkPrint({ address: config.address.trim(), data, type: job.type });
    } catch (error) {
      console.error(`${tag} Network print failed:`, error);
    }
    if (answer) {
      const outcome: PrintOutcome = { success: answer.success, route, type: job.type };
      if (!answer.success) outcome.error = answer.error ?? 'Network print failed';
      return outcome;
    }
  }
  if (!hasNativePrintBridge()) return { success: false, route: 'unavailable', type: job.type, error: NO_PRINTER_ERROR };
  try {
    const printed = await sendToNativePrinter(text, job.data, job.type, config, settings);
    const outcome: PrintOutcome = { success: printed, route: 'native', type: job.type };
    if (!printed) outcome.error = 'Print job cancelled or failed';
    return outcome;
  } catch (error) {
    return { success: false, route: 'native', type: job.type, error: error instanceof Error ? error.message : String(error) };
  }
}

// The page's one module for what it asks of the native host: platform answers, printing,
// printer connections, the cash drawer, the camera scanner, outside links and the device's
// identity. Nothing else in the page touches window.AndroidBridge. No wrapper throws for a
// missing bridge or method: each answers a fixed fallback instead. It is long on purpose: the
// page loads it as one namespace, and every bridge call and its fallback sit side by side.
import { enqueuePrintJob } from './printQueue';

const TAG = '[NativeBridge]';

type BridgeMethod = (...args: unknown[]) => unknown;
type PageBridge = Partial<Record<string, BridgeMethod>>;

type PrintResultHandler = (result: unknown) => void;

interface HostWindow {
  AndroidBridge?: PageBridge;
  onPrintResult?: PrintResultHandler;
  onBarcodeScanned?: (result: unknown) => void;
  __DEVICE_ID__?: string;
  __DEVICE_NAME__?: string;
}

// ---- types -----------------------------------------------------------------------------

export type PrintJobType = 'text' | 'raw' | 'base64';
export type PrintInterface = 'bluetooth' | 'network' | 'usb';

/** What `triggerPrint` hands to the bridge's `print`. */
export interface PrintPayload {
  type: PrintJobType;
  data: string;
  interface: PrintInterface;
  /** A Windows printer's name or a Bluetooth address; the bridge's remembered printer when absent. */
  address?: string;
}

/** What `triggerNetworkPrint` hands to the bridge's `printNetwork`. */
export interface NetworkPrintJob {
  address: string;
  data: string;
  type?: PrintJobType;
  port?: number;
}

/** The plain object every print, test and connection answer is turned into. */
export interface PrintAnswer {
  success: boolean;
  error?: string;
  message?: string;
  [key: string]: unknown;
}

export interface SavedPrinter {
  name?: string;
  address: string;
}

export interface PrinterDevice {
  name?: string;
  address?: string;
  type?: string;
  bonded?: boolean;
  [key: string]: unknown;
}

export interface PairedDevicesAnswer {
  success: boolean;
  devices: PrinterDevice[];
  error?: string;
}

export interface ConnectAnswer {
  success: boolean;
  device?: PrinterDevice;
  error?: string;
  message?: string;
}

export interface ConnectedPrinter {
  connected: boolean;
  name?: string;
  address?: string;
  type?: string;
}

export interface ConnectedPrinters {
  connected: boolean;
  devices: { name: string; address: string; type: string; bonded: true }[];
  activeAddress: string | null;
}

export interface LastConnectedPrinter {
  exists: boolean;
  name?: string;
  address?: string;
  type?: string;
}

export interface NativeDeviceInfo {
  platform: string;
  deviceId: string;
  deviceName: string;
  appVersion: string;
  buildNumber?: string;
  osVersion: string;
  brand: string;
  model: string;
  manufacturer: string;
  sdk: number;
}

/** The receipt printer whose drawer opens. */
export interface CashDrawerTarget {
  interface?: PrintInterface | string;
  address?: string;
  /** The chosen Windows printer; wins over `address` for "usb", as for receipts. */
  desktopPrinterName?: string;
}

export interface ScanResult {
  success: boolean;
  barcode?: string;
  format?: string;
  error?: string;
}

// ---- constants -------------------------------------------------------------------------

/** ESC p 0 25 25: pulse drawer pin 0, 25 units on and 25 off (bytes 1B 70 00 19 19 as "raw"). */
export const CASH_DRAWER_ESCPOS_COMMAND = '\x1bp\x00\x19\x19';

export const SAVED_PRINTER_KEY = 'morvel_connected_printer';
export const INSTALL_ID_KEY = 'morvel_web_install_id_v1';

export const PRINT_TIMEOUT_MS = 5_000;
export const BLUETOOTH_PRINT_TIMEOUT_MS = 8_000;
export const NETWORK_PRINT_TIMEOUT_MS = 5_000;
export const BLUETOOTH_CONNECT_LIMIT_MS = 12_000;
export const BLUETOOTH_CONNECT_STEP_MS = 300;
export const NETWORK_PORT = 9100;

export const PRINT_TIMEOUT_ERROR = 'Print callback timeout';
export const NATIVE_BRIDGE_MISSING = 'Native bridge not available';

// ---- bridge access ---------------------------------------------------------------------

function host(): HostWindow {
  return window as unknown as HostWindow;
}

function bridgeMethod(name: string): BridgeMethod | undefined {
  const bridge = host().AndroidBridge;
  const method = bridge ? bridge[name] : undefined;
  return typeof method === 'function' ? method.bind(bridge) : undefined;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function isThenable(value: unknown): value is PromiseLike<unknown> {
  return isRecord(value) && typeof (value as { then?: unknown }).then === 'function';
}

function parseIfText(value: unknown): unknown {
  return typeof value === 'string' ? JSON.parse(value) : value;
}

/** Calls a bridge method and reads its answer; undefined without the bridge, the method or on any error. */
async function callBridgeMethod(name: string, ...args: unknown[]): Promise<unknown> {
  const method = bridgeMethod(name);
  if (!method) return undefined;
  try {
    return parseIfText(await method(...args));
  } catch {
    return undefined;
  }
}

// ---- platform --------------------------------------------------------------------------

export function getPlatform(): 'windows' {
  return 'windows';
}
export const isNativeApp = (): boolean => true;
export const isWindows = (): boolean => true;
export const isDesktop = (): boolean => true;
export const isAndroid = (): boolean => false;
export const isIOS = (): boolean => false;
export const isMacOS = (): boolean => false;

export function hasNativePrintBridge(): boolean {
  return bridgeMethod('print') !== undefined;
}

// ---- answers ---------------------------------------------------------------------------

/** Turns a text answer into an object; any other value is answered unchanged. */
export function normalizeNativeResult(value: unknown): unknown {
  if (typeof value !== 'string') return value;
  const text = value.trim();
  if (text === 'true') return { success: true };
  if (text === 'false') return { success: false, error: 'Operation failed (Native)' };
  if (text.startsWith('{') || text.startsWith('[')) {
    try {
      return JSON.parse(text) as unknown;
    } catch {
      console.error(`${TAG} JSON parse failed:`, text);
      return { success: false, error: text };
    }
  }
  return { success: false, error: text };
}

/** Any answer as a `PrintAnswer`: only an explicit `success` true counts as success. */
export function toPrintAnswer(value: unknown): PrintAnswer {
  const normalized = normalizeNativeResult(value);
  if (typeof normalized === 'boolean') return normalized ? { success: true } : { success: false, error: 'Operation failed (Native)' };
  if (isRecord(normalized)) {
    const answer: PrintAnswer = { ...normalized, success: normalized.success === true };
    if (!answer.success && typeof answer.error !== 'string') answer.error = 'Invalid response';
    return answer;
  }
  return { success: false, error: 'Invalid response' };
}

function resultSuccess(value: unknown): boolean {
  const normalized = normalizeNativeResult(value);
  if (typeof normalized === 'boolean') return normalized;
  return isRecord(normalized) && 'success' in normalized ? Boolean(normalized.success) : false;
}

// ---- remembered printer ----------------------------------------------------------------

export function getSavedPrinter(): SavedPrinter | null {
  try {
    const raw = window.localStorage.getItem(SAVED_PRINTER_KEY);
    if (!raw) return null;
    const parsed = JSON.parse(raw) as unknown;
    if (!isRecord(parsed) || typeof parsed.address !== 'string' || parsed.address.trim() === '') return null;
    return typeof parsed.name === 'string' ? { name: parsed.name, address: parsed.address } : { address: parsed.address };
  } catch (error) {
    console.error(`${TAG} Failed to read stored bluetooth printer:`, error);
    return null;
  }
}

/** Remembers the printer ({name, address}, and the `type` the printer settings add); no address forgets it. */
export function setSavedPrinter(printer: (Partial<SavedPrinter> & { type?: string }) | null | undefined): void {
  try {
    if (!printer || !printer.address) window.localStorage.removeItem(SAVED_PRINTER_KEY);
    else window.localStorage.setItem(SAVED_PRINTER_KEY, JSON.stringify({ name: printer.name, address: printer.address, type: printer.type }));
  } catch (error) {
    console.error(`${TAG} Failed to persist bluetooth printer:`, error);
  }
}

// ---- Bluetooth readiness ---------------------------------------------------------------

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

function connectedWith(answer: unknown, address?: string): SavedPrinter | null {
  if (!isRecord(answer) || answer.connected !== true) return null;
  if (typeof answer.address !== 'string' || answer.address === '') return null;
  if (address && answer.address !== address) return null;
  return { name: typeof answer.name === 'string' ? answer.name : undefined, address: answer.address };
}

async function waitForBluetoothPrinter(address: string): Promise<boolean> {
  const started = Date.now();
  while (Date.now() - started < BLUETOOTH_CONNECT_LIMIT_MS) {
    const printer = connectedWith(await callBridgeMethod('getConnectedPrinter'), address);
    if (printer) {
      setSavedPrinter(printer);
      return true;
    }
    await sleep(BLUETOOTH_CONNECT_STEP_MS);
  }
  return false;
}

async function ensureBluetoothPrinter(address?: string): Promise<boolean> {
  if (!host().AndroidBridge) return false;
  const current = connectedWith(await callBridgeMethod('getConnectedPrinter'), address);
  if (current) {
    setSavedPrinter(current);
    return true;
  }
  let target = address;
  if (!target) {
    const last = await callBridgeMethod('getLastConnectedPrinter');
    if (isRecord(last) && last.exists === true && typeof last.address === 'string' && last.address) target = last.address;
  }
  target ||= getSavedPrinter()?.address;
  if (!target) return false;
  await callBridgeMethod('connectPrinter', target);
  return waitForBluetoothPrinter(target);
}

// ---- printing --------------------------------------------------------------------------

/** Prints through the bridge's `print` and answers whether the printer took the job. */
export async function triggerPrint(payload: PrintPayload): Promise<boolean> {
  console.log(`${TAG} Triggering print on windows`);
  try {
    const print = bridgeMethod('print');
    if (!print) {
      window.print();
      return true;
    }
    if (payload.interface === 'bluetooth' && !(await ensureBluetoothPrinter(payload.address))) {
      console.warn(`${TAG} Bluetooth printer not ready`);
      return false;
    }
    return await new Promise<boolean>((resolve) => {
      const page = host();
      const earlier = page.onPrintResult;
      let settled = false;
      const settle = (printed: boolean, detail: unknown) => {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        if (earlier) page.onPrintResult = earlier;
        else delete page.onPrintResult;
        console.log(`${TAG} Print result:`, detail);
        resolve(printed);
      };
      const handler: PrintResultHandler = (result) => {
        if (earlier) {
          try {
            earlier(result);
          } catch (error) {
            console.error(`${TAG} original onPrintResult failed:`, error);
          }
        }
        if (typeof result === 'boolean') settle(result, result);
        else settle(resultSuccess(result), normalizeNativeResult(result));
      };
      page.onPrintResult = handler;
      const limit = payload.interface === 'bluetooth' ? BLUETOOTH_PRINT_TIMEOUT_MS : PRINT_TIMEOUT_MS;
      const timer = setTimeout(() => settle(false, { success: false, error: PRINT_TIMEOUT_ERROR }), limit);

      let answer: unknown;
      try {
        answer = print(JSON.stringify(payload));
      } catch (error) {
        settle(false, { success: false, error: errorText(error) });
        return;
      }
      if (isThenable(answer)) {
        answer.then(
          (value) => {
            const installed = page.onPrintResult;
            if (!installed) {
              settle(resultSuccess(value), normalizeNativeResult(value));
              return;
            }
            try {
              installed(value);
            } catch (error) {
              console.error(`${TAG} original onPrintResult failed:`, error);
            }
          },
          (error: unknown) => settle(false, { success: false, error: errorText(error) }),
        );
      }
    });
  } catch (error) {
    console.error(`${TAG} Print error:`, error);
    throw error;
  }
}

/**
 * Sends a job to a network printer through the shell and answers what the shell answered.
 * No answer within five seconds, or a failed call, is a failure: the page must never be told
 * a job printed when nobody knows.
 */
export function triggerNetworkPrint(job: NetworkPrintJob): Promise<PrintAnswer> {
  const printNetwork = bridgeMethod('printNetwork');
  if (!printNetwork) return Promise.reject(new Error('Network printing not available on this platform.'));
  return new Promise<PrintAnswer>((resolve, reject) => {
    const page = host();
    const earlier = page.onPrintResult;
    let settled = false;
    const finish = () => {
      settled = true;
      clearTimeout(timer);
      if (page.onPrintResult === handler) {
        if (earlier) page.onPrintResult = earlier;
        else delete page.onPrintResult;
      }
    };
    const handler: PrintResultHandler = (result) => {
      if (settled) return;
      finish();
      resolve(toPrintAnswer(result));
    };
    page.onPrintResult = handler;
    const timer = setTimeout(() => {
      if (settled) return;
      finish();
      resolve({ success: false, error: PRINT_TIMEOUT_ERROR });
    }, NETWORK_PRINT_TIMEOUT_MS);

    let answer: unknown;
    try {
      answer = printNetwork(JSON.stringify(job));
    } catch (error) {
      finish();
      reject(error instanceof Error ? error : new Error(String(error)));
      return;
    }
    if (isThenable(answer)) {
      // The shell refused the call itself (its arguments): no result handler will come.
      answer.then(undefined, (error: unknown) => {
        if (settled) return;
        finish();
        resolve({ success: false, error: errorText(error) });
      });
    }
  });
}

export async function testNetworkPrinter(address: string, port = NETWORK_PORT): Promise<PrintAnswer> {
  const test = bridgeMethod('testNetworkPrinter');
  if (!test) {
    await sleep(500);
    return { success: false, error: 'Network printing not supported on current platform API' };
  }
  let answer: unknown;
  try {
    answer = test(address, port);
  } catch (error) {
    return { success: false, error: errorText(error) };
  }
  return toPrintAnswer(await answer);
}

export function printText(text: string, printInterface: PrintInterface = 'usb'): Promise<boolean> {
  return triggerPrint({ type: 'text', data: text, interface: printInterface });
}

export function printImage(image: string, printInterface: PrintInterface = 'usb'): Promise<boolean> {
  const comma = image.indexOf(',');
  let data = image;
  if (comma >= 0) {
    const next = image.indexOf(',', comma + 1);
    data = image.slice(comma + 1, next >= 0 ? next : undefined);
  }
  return triggerPrint({ type: 'base64', data, interface: printInterface });
}

export function isCashDrawerAvailable(): boolean {
  return bridgeMethod('openCashDrawer') !== undefined;
}

/**
 * Kicks the drawer of the receipt printer. The network and "usb" kicks wait in the print
 * queue and report the printer's answer: sent beside a receipt, the kick's answer would
 * otherwise land in the receipt's result handler.
 */
export async function openCashDrawer(config: CashDrawerTarget): Promise<{ success: boolean; error?: string }> {
  console.log(`${TAG} Opening cash drawer on windows`, config);
  try {
    if (config.interface === 'network' && config.address) {
      const address = config.address;
      try {
        const result = await enqueuePrintJob(() =>
          triggerNetworkPrint({ address, data: CASH_DRAWER_ESCPOS_COMMAND, type: 'raw' }),
        );
        return result.success ? { success: true } : { success: false, error: result.error };
      } catch (error) {
        return { success: false, error: errorText(error) };
      }
    }
    if (config.interface === 'usb' && hasNativePrintBridge()) {
      const printer = config.desktopPrinterName || config.address;
      const kick: PrintPayload = { type: 'raw', data: CASH_DRAWER_ESCPOS_COMMAND, interface: 'usb' };
      if (printer) kick.address = printer;
      const printed = await enqueuePrintJob(() => triggerPrint(kick));
      return printed ? { success: true } : { success: false, error: 'Cash drawer kick failed' };
    }
    const open = bridgeMethod('openCashDrawer');
    if (open) {
      open();
      return { success: true };
    }
    console.log(`${TAG} Cash drawer not available (web mode or not configured)`);
    return { success: false, error: 'Cash drawer not available' };
  } catch (error) {
    console.error(`${TAG} Cash drawer error:`, error);
    return { success: false, error: errorText(error) };
  }
}

export async function triggerExportPdf(payload: unknown): Promise<boolean> {
  const exportPdf = bridgeMethod('exportPdf');
  if (!exportPdf) throw new Error('Export PDF not supported on this platform');
  exportPdf(JSON.stringify(payload));
  return true;
}


// ---- printer connections ---------------------------------------------------------------

export async function getPairedDevices(): Promise<PairedDevicesAnswer> {
  const method = bridgeMethod('getPairedDevices');
  if (!method) return { success: false, devices: [], error: NATIVE_BRIDGE_MISSING };
  try {
    const answer = parseIfText(await method());
    if (!isRecord(answer)) return { success: false, devices: [], error: 'Invalid response' };
    const result: PairedDevicesAnswer = {
      success: answer.success === undefined ? true : Boolean(answer.success),
      devices: Array.isArray(answer.devices) ? (answer.devices as PrinterDevice[]) : [],
    };
    if (typeof answer.error === 'string') result.error = answer.error;
    return result;
  } catch (error) {
    return { success: false, devices: [], error: errorText(error) };
  }
}

/** The desktop has no separate scan: the bridge's listing is the scan. */
export function scanBluetoothDevices(): Promise<PairedDevicesAnswer> {
  return getPairedDevices();
}

export async function connectPrinter(address: string): Promise<ConnectAnswer> {
  const method = bridgeMethod('connectPrinter');
  if (!method) return { success: false, error: NATIVE_BRIDGE_MISSING };
  try {
    const answer = parseIfText(await method(address));
    if (typeof answer === 'boolean') return { success: answer };
    if (!isRecord(answer)) return { success: false, error: 'Invalid response from native bridge' };
    const result: ConnectAnswer = { success: answer.success === undefined ? true : Boolean(answer.success) };
    if (isRecord(answer.device)) result.device = answer.device as PrinterDevice;
    if (typeof answer.error === 'string') result.error = answer.error;
    if (typeof answer.message === 'string') result.message = answer.message;
    if (result.success) {
      const device = result.device ?? {};
      setSavedPrinter({
        name: typeof device.name === 'string' ? device.name : undefined,
        address: typeof device.address === 'string' && device.address ? device.address : address,
      });
    }
    return result;
  } catch (error) {
    return { success: false, error: errorText(error) };
  }
}

export async function disconnectPrinter(): Promise<PrintAnswer> {
  const method = bridgeMethod('disconnectPrinter');
  if (!method) return { success: false, error: NATIVE_BRIDGE_MISSING };
  try {
    return toPrintAnswer(await method());
  } catch (error) {
    return { success: false, error: errorText(error) };
  }
}

/** The bridge forgets one printer at a time, whatever the address. */
export function disconnectPrinterByAddress(address: string): Promise<PrintAnswer> {
  void address;
  return disconnectPrinter();
}

export function isPrinterConnected(): boolean {
  const method = bridgeMethod('isPrinterConnected');
  try {
    return method ? method() === true : false;
  } catch {
    return false;
  }
}

export async function getConnectedPrinter(): Promise<ConnectedPrinter> {
  const answer = await callBridgeMethod('getConnectedPrinter');
  if (!isRecord(answer)) return { connected: false };
  return answer as unknown as ConnectedPrinter;
}

export async function getConnectedPrinters(): Promise<ConnectedPrinters> {
  const printer = await getConnectedPrinter();
  const address = printer.connected && typeof printer.address === 'string' && printer.address ? printer.address : null;
  return {
    connected: printer.connected === true,
    devices: address
      ? [{ name: printer.name || 'Printer', address, type: printer.type || 'bluetooth', bonded: true }]
      : [],
    activeAddress: address,
  };
}

export async function getLastConnectedPrinter(): Promise<LastConnectedPrinter> {
  const answer = await callBridgeMethod('getLastConnectedPrinter');
  if (!isRecord(answer)) return { exists: false };
  return answer as unknown as LastConnectedPrinter;
}

export function isBluetoothSupported(): boolean {
  const method = bridgeMethod('isBluetoothSupported');
  try {
    return method ? method() === true : false;
  } catch {
    return false;
  }
}

export const isBluetoothEnabled = (): boolean => true;
export const hasBluetoothPermission = (): boolean => true;

// ---- device identity -------------------------------------------------------------------

export function getDeviceId(): string | null {
  const page = host();
  if (page.__DEVICE_ID__) return page.__DEVICE_ID__;
  const method = bridgeMethod('getDeviceId');
  if (!method) return null;
  try {
    const id = method();
    return typeof id === 'string' ? id : null;
  } catch {
    return null;
  }
}

function nonBlank(value: unknown): string | null {
  return typeof value === 'string' && value.trim() !== '' ? value.trim() : null;
}

export function getDeviceName(): string | null {
  const page = host();
  if (page.__DEVICE_NAME__) return page.__DEVICE_NAME__;
  try {
    const byName = bridgeMethod('getDeviceName');
    const named = byName ? nonBlank(byName()) : null;
    if (named) return named;
    const byInfo = bridgeMethod('getDeviceInfo');
    if (!byInfo) return null;
    const info = parseIfText(byInfo());
    if (!isRecord(info)) return null;
    return nonBlank(info.deviceName) ?? nonBlank(info.model) ?? nonBlank(info.brand);
  } catch {
    return null;
  }
}

function randomBase36(): string {
  return Math.random().toString(36).slice(2);
}

function newInstallId(): string {
  const uuid =
    typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function'
      ? crypto.randomUUID().replace(/-/g, '')
      : randomBase36() + randomBase36();
  return `WINDOWS-${Date.now()}-${uuid.slice(-12).toUpperCase()}`;
}

/** This page's own install id, made once and kept in local storage. */
export function getInstallId(): string {
  try {
    const stored = window.localStorage.getItem(INSTALL_ID_KEY);
    if (stored) return stored;
    const id = newInstallId();
    window.localStorage.setItem(INSTALL_ID_KEY, id);
    return id;
  } catch {
    const random = (randomBase36() + randomBase36()).slice(0, 8).padEnd(8, '0');
    return `WINDOWS-${Date.now()}-${random.toUpperCase()}`;
  }
}

export function getFallbackDeviceInfo(id?: string | null): NativeDeviceInfo {
  const deviceId = id || getInstallId();
  const letters = deviceId.replace(/[^A-Za-z0-9]/g, '').toUpperCase();
  const suffix = letters === '' ? '0000' : letters.slice(-4);
  return {
    platform: 'windows',
    deviceId,
    deviceName: `WINDOWS ${suffix}`,
    appVersion: '0.0.0',
    buildNumber: '',
    osVersion: 'WINDOWS',
    brand: 'Morvel',
    model: 'WINDOWS',
    manufacturer: 'Generic',
    sdk: 0,
  };
}

export async function getNativeDeviceInfo(id?: string | null): Promise<NativeDeviceInfo> {
  const method = bridgeMethod('getDeviceInfo');
  if (!method) return getFallbackDeviceInfo(id);
  try {
    const info = parseIfText(await method());
    return isRecord(info) ? (info as unknown as NativeDeviceInfo) : getFallbackDeviceInfo(id);
  } catch (error) {
    console.error(`${TAG} getDeviceInfo error:`, error);
    return getFallbackDeviceInfo(id);
  }
}

export function getStableDeviceName(id?: string | null): string {
  return getFallbackDeviceInfo(id).deviceName || 'DEVICE';
}

// ---- links, toasts, scanner ------------------------------------------------------------

export function openExternalUrl(url: string): boolean {
  const open = bridgeMethod('openExternalUrl') ?? bridgeMethod('openUrl');
  if (!open) return false;
  try {
    open(url);
    return true;
  } catch {
    return false;
  }
}

export function showNativeToast(message: string): void {
  try {
    bridgeMethod('showToast')?.(message);
  } catch (error) {
    console.error(`${TAG} showToast failed:`, error);
  }
}

export function openBarcodeScanner(callback: (result: ScanResult) => void): void {
  console.log(`${TAG} Opening barcode scanner on windows`);
  const open = bridgeMethod('openBarcodeScanner');
  if (!open) return;
  try {
    console.log(`${TAG} Calling Android native scanner`);
    host().onBarcodeScanned = callback as (result: unknown) => void;
    open();
  } catch (error) {
    console.error(`${TAG} Barcode scanner error:`, error);
    callback({ success: false, error: errorText(error) });
  }
}

export function isBarcodeAvailable(): boolean {
  return bridgeMethod('openBarcodeScanner') !== undefined;
}

// The printer settings as the tab reads them: stored values over the tab's defaults, and the
// addresses and device kinds derived from them.
import type { KitchenPrintConfig, PrinterConfig, ShopSettings } from '../../storage/types';
import type { PrinterDevice } from '../nativeBridge';
import { DEFAULT_KITCHEN_CONFIG } from '../kitchenTicket';

export type PrinterRole = 'cashier' | 'kitchen';

export const DEFAULT_PRINTER_CONFIG: Readonly<PrinterConfig> = Object.freeze({
  enabled: false,
  interface: 'bluetooth',
  paperWidth: '58mm',
  address: '',
  desktopPrinterName: '',
  autoPrint: false,
});

export function readPrinterConfig(settings: Partial<ShopSettings> | null | undefined): PrinterConfig {
  return { ...DEFAULT_PRINTER_CONFIG, ...(settings?.printerConfig ?? {}) };
}

export function readKitchenConfig(settings: Partial<ShopSettings> | null | undefined): KitchenPrintConfig {
  return { ...DEFAULT_KITCHEN_CONFIG, ...(settings?.kitchenPrintConfig ?? {}) };
}

/** The receipt's Bluetooth address: its address while the interface is Bluetooth. */
export function receiptBluetoothAddress(config: PrinterConfig): string {
  return config.interface === 'bluetooth' ? config.address || '' : '';
}

/** The kitchen's Bluetooth address: only for an enabled, separate Bluetooth kitchen printer. */
export function kitchenBluetoothAddress(kitchen: KitchenPrintConfig): string {
  return kitchen.enabled && kitchen.useSeparatePrinter && kitchen.printerInterface === 'bluetooth' ? kitchen.printerAddress || '' : '';
}

export function isBluetoothDevice(device: PrinterDevice): boolean {
  return !device.type || device.type === 'ble' || device.type === 'bluetooth' || device.type === 'unknown';
}

/** A device whose type names a system (Windows) printer rather than a Bluetooth one. */
export function isSystemPrinterType(type: string | undefined): boolean {
  return !!type && type !== 'ble' && type !== 'bluetooth';
}

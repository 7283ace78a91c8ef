// The connected-address list of the printer tab when the bridge holds no printer: the stored
// Bluetooth addresses of the receipt and the kitchen stand in for it.
import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { KitchenPrintConfig, PrinterConfig, ShopSettings } from '../../storage/types';
import { usePrinterSettings } from './usePrinterSettings';

type PageWindow = Window & { AndroidBridge?: unknown };

const receipt = (patch: Partial<PrinterConfig>): PrinterConfig => ({
  enabled: true,
  interface: 'bluetooth',
  paperWidth: '58mm',
  address: 'AA:AA',
  autoPrint: false,
  ...patch,
});

const kitchen = (patch: Partial<KitchenPrintConfig>): KitchenPrintConfig => ({
  enabled: true,
  autoPrint: true,
  ticketTitle: '',
  useSeparatePrinter: false,
  printerInterface: 'bluetooth',
  printerAddress: 'BB:BB',
  paperWidth: '58mm',
  ...patch,
});

beforeEach(() => {
  (window as PageWindow).AndroidBridge = {
    getConnectedPrinter: async () => JSON.stringify({ connected: false }),
    getPairedDevices: async () => JSON.stringify({ success: true, devices: [] }),
  };
  vi.spyOn(console, 'log').mockImplementation(() => {});
});

afterEach(() => {
  delete (window as PageWindow).AndroidBridge;
});

describe('refreshConnectedPrinters without a printer held by the bridge', () => {
  it.each<[string, Partial<ShopSettings>, string[]]>([
    ['receipt and a kitchen sharing the receipt printer', { printerConfig: receipt({}), kitchenPrintConfig: kitchen({}) }, ['AA:AA', 'BB:BB']],
    ['a separate Bluetooth kitchen printer', { printerConfig: receipt({}), kitchenPrintConfig: kitchen({ useSeparatePrinter: true }) }, ['AA:AA', 'BB:BB']],
    ['the same address in both roles is listed once', { printerConfig: receipt({}), kitchenPrintConfig: kitchen({ printerAddress: 'AA:AA' }) }, ['AA:AA']],
    ['kitchen switched off', { printerConfig: receipt({}), kitchenPrintConfig: kitchen({ enabled: false }) }, ['AA:AA']],
    ['kitchen on a network printer', { printerConfig: receipt({}), kitchenPrintConfig: kitchen({ printerInterface: 'network' }) }, ['AA:AA']],
    ['receipt on USB', { printerConfig: receipt({ interface: 'usb' }), kitchenPrintConfig: kitchen({}) }, ['BB:BB']],
  ])('%s', async (_name, settings, expected) => {
    const updateSettings = vi.fn(async () => {});
    const { result } = renderHook(() => usePrinterSettings({ settings, locale: 'id', updateSettings, active: false }));
    await act(async () => {
      await result.current.refreshConnectedPrinters();
    });
    expect(result.current.connectedAddresses).toEqual(expected);
    expect(updateSettings).not.toHaveBeenCalled();
  });
});

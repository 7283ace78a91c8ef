// The printer tab against a stand-in bridge, with the settings held as the provider would hold
// them: each save is merged over the stored record and shown again.
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ShopSettings } from '../../storage/types';
import { POSContext } from '../../core/provider/usePOS';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { PrinterSettingsPanel, PrinterSettingsTab } from './PrinterSettingsTab';

// Outside readers and first renders are slow on a loaded machine; no test here measures time.
vi.setConfig({ testTimeout: 30_000 });

interface BridgeLog {
  calls: string[];
  prints: { type: string; data: string; interface: string; address?: string }[];
  networkPrints: { address: string; data: string }[];
  connected: { name: string; address: string; type: string } | null;
  testAnswer: { success: boolean; error?: string };
}

const SYSTEM_PRINTERS = [
  { name: 'Receipt-Printer', address: 'Receipt-Printer', type: 'windows-printer', bonded: true },
  { name: 'Kitchen-Printer', address: 'Kitchen-Printer', type: 'windows-printer', bonded: true },
];
const BT_PRINTER = { name: 'BT-58', address: '00:11:22:33:44:55', type: 'bluetooth' };

let log: BridgeLog;
let toasts: { message: string; type?: string }[];
let saves: Partial<ShopSettings>[];

type PageWindow = Window & { AndroidBridge?: unknown; onPrintResult?: (r: unknown) => void };

function installBridge(devices: unknown[] = SYSTEM_PRINTERS): void {
  log = { calls: [], prints: [], networkPrints: [], connected: null, testAnswer: { success: true } };
  const page = window as PageWindow;
  page.AndroidBridge = {
    getPairedDevices: async () => {
      log.calls.push('getPairedDevices');
      return JSON.stringify({ success: true, devices, scanning: false });
    },
    getConnectedPrinter: async () => JSON.stringify(log.connected ? { connected: true, ...log.connected } : { connected: false }),
    connectPrinter: async (address: string) => {
      log.calls.push(`connectPrinter:${address}`);
      const device = (devices as { address: string; name: string; type: string }[]).find((d) => d.address === address || d.name === address);
      if (!device) return JSON.stringify({ success: false, error: 'Printer tidak ditemukan' });
      log.connected = { name: device.name, address: device.address, type: device.type };
      return JSON.stringify({ success: true, device });
    },
    disconnectPrinter: async () => {
      log.calls.push('disconnectPrinter');
      log.connected = null;
      return JSON.stringify({ success: true, message: 'Printer disconnected' });
    },
    print: async (json: string) => {
      log.prints.push(JSON.parse(json));
      const answer = { success: true };
      page.onPrintResult?.(answer);
      return JSON.stringify(answer);
    },
    testNetworkPrinter: async (address: string) => {
      log.calls.push(`testNetworkPrinter:${address}`);
      return JSON.stringify(log.testAnswer);
    },
    printNetwork: (json: string) => {
      log.networkPrints.push(JSON.parse(json));
      setTimeout(() => page.onPrintResult?.({ success: true }), 0);
    },
  };
}

function Harness({ initial, locale = 'id' }: { initial: Partial<ShopSettings>; locale?: string }) {
  const [settings, setSettings] = useState<Partial<ShopSettings>>(initial);
  const updateSettings = async (patch: Partial<ShopSettings>) => {
    saves.push(patch);
    setSettings((current) => ({ ...current, ...patch }));
  };
  return <PrinterSettingsPanel settings={settings} locale={locale} updateSettings={updateSettings} />;
}

const onToast = (event: Event) => toasts.push((event as CustomEvent<{ message: string; type?: string }>).detail);

beforeEach(() => {
  saves = [];
  toasts = [];
  window.addEventListener('morvel-toast', onToast);
  vi.spyOn(console, 'log').mockImplementation(() => {});
  window.localStorage.clear();
});

afterEach(() => {
  cleanup();
  window.removeEventListener('morvel-toast', onToast);
  delete (window as PageWindow).AndroidBridge;
  delete (window as PageWindow).onPrintResult;
});

const enabled = (printerConfig: Partial<NonNullable<ShopSettings['printerConfig']>>, extra: Partial<ShopSettings> = {}): Partial<ShopSettings> => ({
  printerConfig: { enabled: true, interface: 'bluetooth', paperWidth: '58mm', address: '', autoPrint: false, ...printerConfig },
  ...extra,
});

const lastSave = () => saves[saves.length - 1];

describe('receipt printer', () => {
  it('the switch turns printing on with the tab defaults and shows the rest', async () => {
    installBridge();
    render(<Harness initial={{}} />);
    expect(screen.queryByLabelText('Jenis Koneksi')).toBeNull();
    fireEvent.click(screen.getByRole('switch', { name: 'Aktifkan Printer' }));
    await waitFor(() => expect(screen.getByLabelText('Jenis Koneksi')).toBeInTheDocument());
    expect(saves).toEqual([{ printerConfig: { enabled: true, interface: 'bluetooth', paperWidth: '58mm', address: '', desktopPrinterName: '', autoPrint: false } }]);
  });

  it('switching from Bluetooth to USB forgets the Bluetooth printer first and keeps its address', async () => {
    installBridge();
    render(<Harness initial={enabled({ address: BT_PRINTER.address })} />);
    fireEvent.change(screen.getByLabelText('Jenis Koneksi'), { target: { value: 'usb' } });
    await waitFor(() => expect(lastSave()?.printerConfig?.interface).toBe('usb'));
    expect(log.calls).toContain('disconnectPrinter');
    expect(lastSave().printerConfig).toMatchObject({ interface: 'usb', address: BT_PRINTER.address });
  });

  it('USB: picking a system printer stores its name as address and Windows printer; disconnecting clears both', async () => {
    installBridge();
    render(<Harness initial={enabled({ interface: 'usb' })} locale="en" />);
    expect(screen.getByRole('button', { name: 'USB Test Print' })).toBeDisabled();
    fireEvent.click(screen.getByRole('button', { name: 'Load Printers' }));
    const rows = await screen.findAllByTestId('system-printer');
    fireEvent.click(within(rows[0]).getByRole('button', { name: 'Connect' }));
    await waitFor(() => expect(lastSave()?.printerConfig).toMatchObject({ address: 'Receipt-Printer', desktopPrinterName: 'Receipt-Printer' }));
    expect(log.calls).toContain('connectPrinter:Receipt-Printer');
    expect(toasts).toContainEqual({ message: 'Connected to Receipt-Printer', type: 'success' });
    expect(screen.getByText('Receipt-Printer', { selector: 'strong' })).toBeInTheDocument();

    const selectedRow = (await screen.findAllByTestId('system-printer'))[0];
    fireEvent.click(within(selectedRow).getByRole('button', { name: 'Disconnect' }));
    await waitFor(() => expect(lastSave()?.printerConfig).toMatchObject({ address: '', desktopPrinterName: '' }));
    expect(toasts).toContainEqual({ message: 'Printer disconnected', type: 'info' });
  });

  it('USB test print goes to the chosen Windows printer', async () => {
    installBridge();
    render(<Harness initial={enabled({ interface: 'usb', address: 'Receipt-Printer', desktopPrinterName: 'Receipt-Printer' })} locale="en" />);
    fireEvent.click(screen.getByRole('button', { name: 'USB Test Print' }));
    await waitFor(() => expect(toasts).toContainEqual({ message: 'USB test print request sent', type: 'success' }));
    expect(log.prints).toHaveLength(1);
    expect(log.prints[0]).toMatchObject({ type: 'text', interface: 'usb', address: 'Receipt-Printer' });
    expect(log.prints[0].data).toContain('Interface: USB / OTG\nStatus: Sent to Host\n');
  });

  it('network: the address is saved as typed on leaving the field, and only when it changed', async () => {
    installBridge();
    render(<Harness initial={enabled({ interface: 'network', address: '' })} />);
    const field = screen.getByPlaceholderText('contoh: 192.168.1.100');
    expect(screen.getByRole('button', { name: 'Tes Koneksi & Print' })).toBeDisabled();
    fireEvent.change(field, { target: { value: '192.168.1.77' } });
    fireEvent.blur(field);
    await waitFor(() => expect(lastSave()?.printerConfig?.address).toBe('192.168.1.77'));
    const count = saves.length;
    fireEvent.blur(field);
    expect(saves).toHaveLength(count);
  });

  it('network test against an unreachable printer: info, then the shell\'s error; no test text sent', async () => {
    installBridge();
    log.testAnswer = { success: false, error: 'Connect failed: timed out' };
    render(<Harness initial={enabled({ interface: 'network', address: '10.9.9.9' })} locale="en" />);
    fireEvent.click(screen.getByRole('button', { name: 'Test Connection & Print' }));
    await waitFor(() => expect(toasts).toContainEqual({ message: 'Connect failed: timed out', type: 'error' }));
    expect(toasts[0]).toEqual({ message: 'Checking network printer...', type: 'info' });
    expect(log.calls).toContain('testNetworkPrinter:10.9.9.9');
    expect(log.networkPrints).toHaveLength(0);
  });

  it('network test against a listening printer sends the network test text', async () => {
    installBridge();
    render(<Harness initial={enabled({ interface: 'network', address: '10.0.0.5' })} locale="en" />);
    fireEvent.click(screen.getByRole('button', { name: 'Test Connection & Print' }));
    await waitFor(() => expect(log.networkPrints).toHaveLength(1));
    expect(log.networkPrints[0]).toMatchObject({ address: '10.0.0.5', type: 'text' });
    expect(log.networkPrints[0].data).toContain('Printer: 10.0.0.5\nStatus: Network OK\n');
  });

  it('the footer note takes at most 240 characters and is saved on leaving with a toast', async () => {
    installBridge();
    render(<Harness initial={enabled({})} locale="en" />);
    const note = screen.getByLabelText('Receipt Footer Note');
    expect(note).toHaveAttribute('maxLength', '240');
    fireEvent.change(note, { target: { value: 'x'.repeat(250) } });
    fireEvent.blur(note);
    await waitFor(() => expect(lastSave()).toEqual({ receiptFooterNote: 'x'.repeat(240) }));
    expect(toasts).toContainEqual({ message: 'Footer note saved', type: 'success' });
  });

  it('the logo switch saves and toasts by direction', async () => {
    installBridge();
    render(<Harness initial={enabled({}, { printLogo: false })} locale="en" />);
    fireEvent.click(screen.getByRole('switch', { name: 'Print Logo' }));
    await waitFor(() => expect(toasts).toContainEqual({ message: 'Success', type: 'success' }));
    fireEvent.click(screen.getByRole('switch', { name: 'Print Logo' }));
    await waitFor(() => expect(toasts).toContainEqual({ message: 'Logo printing disabled', type: 'success' }));
    expect(saves).toEqual([{ printLogo: true }, { printLogo: false }]);
  });

  it('a dropped printer event shows the offline text; a manual disconnect does not', async () => {
    installBridge([BT_PRINTER]);
    render(<Harness initial={enabled({ address: BT_PRINTER.address })} locale="en" />);
    await act(async () => {
      window.dispatchEvent(new CustomEvent('morvel:printer-connection', { detail: { connected: false, reason: 'manual-disconnect' } }));
    });
    expect(screen.queryByRole('alert')).toBeNull();
    await act(async () => {
      window.dispatchEvent(new CustomEvent('morvel:printer-connection', { detail: { connected: false, reason: 'lost' } }));
    });
    expect(screen.getByRole('alert')).toHaveTextContent('Printer is offline or disconnected. Press Scan to refresh.');
  });
});

describe('kitchen printer', () => {
  const kitchenOn = (overrides: Partial<NonNullable<ShopSettings['kitchenPrintConfig']>> = {}) => ({
    kitchenPrintConfig: { enabled: true, autoPrint: true, ticketTitle: '', useSeparatePrinter: false, printerInterface: 'bluetooth' as const, printerAddress: '', paperWidth: '58mm' as const, ...overrides },
  });

  it('the first kitchen change writes the whole configuration with its defaults', async () => {
    installBridge();
    render(<Harness initial={enabled({})} />);
    fireEvent.click(screen.getByRole('switch', { name: 'Printer Dapur' }));
    await waitFor(() => expect(saves).toHaveLength(1));
    expect(saves[0]).toEqual(kitchenOn());
    expect(screen.getByText('Memakai Printer Kasir')).toBeInTheDocument();
  });

  it('the ticket title is saved trimmed; leaving it unchanged saves nothing', async () => {
    installBridge();
    render(<Harness initial={enabled({}, kitchenOn())} />);
    const field = screen.getByPlaceholderText('Contoh: PESANAN DAPUR');
    expect(field).toHaveAttribute('maxLength', '40');
    fireEvent.change(field, { target: { value: '  BAR  ' } });
    fireEvent.blur(field);
    await waitFor(() => expect(lastSave()?.kitchenPrintConfig?.ticketTitle).toBe('BAR'));
    expect(toasts).toContainEqual({ message: 'Pengaturan dapur disimpan.', type: 'success' });
    const count = saves.length;
    fireEvent.blur(field);
    expect(saves).toHaveLength(count);
  });

  it('a separate USB kitchen printer is chosen from the system printers and tested on it', async () => {
    installBridge();
    render(
      <Harness
        initial={enabled({ interface: 'usb', address: 'Receipt-Printer', desktopPrinterName: 'Receipt-Printer' }, kitchenOn({ useSeparatePrinter: true, printerInterface: 'usb' }))}
        locale="en"
      />,
    );
    const kitchenList = screen.getByTestId('kitchen-system-printers');
    expect(screen.getByRole('button', { name: 'Kitchen Test Print' })).toBeDisabled();
    fireEvent.click(within(kitchenList).getByRole('button', { name: 'Load Printers' }));
    await waitFor(() => expect(within(kitchenList).getAllByTestId('system-printer')).toHaveLength(2));
    fireEvent.click(within(within(kitchenList).getAllByTestId('system-printer')[1]).getByRole('button', { name: 'Choose' }));
    await waitFor(() => expect(lastSave()?.kitchenPrintConfig?.printerAddress).toBe('Kitchen-Printer'));
    // Choosing the kitchen's printer leaves the receipt's connection alone.
    expect(log.calls.filter((c) => c.startsWith('connectPrinter'))).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Kitchen Test Print' }));
    await waitFor(() => expect(log.prints).toHaveLength(1));
    expect(log.prints[0]).toMatchObject({ type: 'text', interface: 'usb', address: 'Kitchen-Printer' });
    expect(log.prints[0].data).toContain('Mode: USB / OTG');
  });

  it.each<[string, 'receipt' | 'kitchen', string]>([
    ['the receipt network test names the failure in the screen language', 'receipt', 'Gagal: socket closed'],
    ['the kitchen network test names it as "Failed: "', 'kitchen', 'Failed: socket closed'],
  ])('%s', async (_name, role, expected) => {
    installBridge();
    (window as unknown as { AndroidBridge: Record<string, unknown> }).AndroidBridge.testNetworkPrinter = () => Promise.reject(new Error('socket closed'));
    const initial =
      role === 'receipt'
        ? enabled({ interface: 'network', address: '10.0.0.5' })
        : enabled({}, kitchenOn({ useSeparatePrinter: true, printerInterface: 'network', printerAddress: '10.0.0.9' }));
    render(<Harness initial={initial} />);
    const button = screen.getByRole('button', { name: role === 'receipt' ? 'Tes Koneksi & Print' : 'Tes Cetak Dapur' });
    fireEvent.click(button);
    await waitFor(() => expect(toasts).toContainEqual({ message: expected, type: 'error' }));
    expect(log.networkPrints).toEqual([]);
  });

  it('one Bluetooth printer for receipt and kitchen: dropping it from the kitchen clears only the kitchen address', async () => {
    installBridge([BT_PRINTER]);
    log.connected = { ...BT_PRINTER };
    render(
      <Harness
        initial={enabled({ address: BT_PRINTER.address }, kitchenOn({ useSeparatePrinter: true, printerInterface: 'bluetooth', printerAddress: BT_PRINTER.address }))}
        locale="en"
      />,
    );
    const rows = await screen.findAllByTestId('bluetooth-device');
    // The receipt list and the kitchen list each show the printer.
    expect(rows).toHaveLength(2);
    await waitFor(() => expect(within(rows[1]).getByRole('button', { name: 'Disconnect' })).toBeInTheDocument());
    fireEvent.click(within(rows[1]).getByRole('button', { name: 'Disconnect' }));
    await waitFor(() => expect(lastSave()?.kitchenPrintConfig?.printerAddress).toBe(''));
    expect(log.calls).not.toContain('disconnectPrinter');
    expect(saves.every((save) => save.printerConfig === undefined)).toBe(true);
    expect(toasts).toContainEqual({ message: 'Printer disconnected', type: 'info' });
  });
});

describe('PrinterSettingsTab in the provider', () => {
  it('reads the state\'s settings and locale and saves through updateSettings', async () => {
    installBridge();
    const updateSettings = vi.fn(async (_patch: Partial<ShopSettings>) => {});
    const value = {
      state: { shopSettings: { printerConfig: { enabled: true, interface: 'usb', paperWidth: '80mm', address: '', autoPrint: true } } },
      locale: 'en',
      updateSettings,
    } as unknown as POSContextValue;
    render(
      <POSContext.Provider value={value}>
        <PrinterSettingsTab />
      </POSContext.Provider>,
    );
    expect(screen.getByText('USB / OTG Connection (Native)')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('switch', { name: 'Auto Print Receipt' }));
    await waitFor(() => expect(updateSettings).toHaveBeenCalledWith({ printerConfig: expect.objectContaining({ autoPrint: false, paperWidth: '80mm' }) }));
  });
});

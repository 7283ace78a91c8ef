import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BarcodeScanner } from './BarcodeScanner';
import type { InPageReader } from './quaggaReader';

vi.mock('./barcodeDetectorLayer', () => ({ ensureBarcodeDetector: vi.fn(async () => true) }));

type ScanCallback = (result: { success: boolean; barcode?: string; error?: string }) => void;

interface BridgeWindow {
  AndroidBridge?: Record<string, unknown>;
  onBarcodeScanned?: ScanCallback;
}
const win = window as unknown as BridgeWindow;

/** A bridge whose scanner answers when the test says so. */
function installBridge() {
  const opened = vi.fn();
  win.AndroidBridge = { openBarcodeScanner: opened };
  return {
    opened,
    answer: (result: Parameters<ScanCallback>[0]) => act(() => win.onBarcodeScanned?.(result)),
  };
}

function renderScanner(props: Partial<Parameters<typeof BarcodeScanner>[0]> = {}) {
  const onScan = vi.fn();
  const onClose = vi.fn();
  const view = render(<BarcodeScanner isOpen onClose={onClose} onScan={onScan} {...props} />);
  return { onScan, onClose, ...view };
}

const pressStart = async (name: RegExp) => {
  await act(async () => {
    fireEvent.click(screen.getAllByRole('button', { name })[0]);
  });
};

beforeEach(() => {
  vi.spyOn(console, 'log').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => {
  cleanup();
  delete win.AndroidBridge;
  delete win.onBarcodeScanned;
  vi.useRealTimers();
});

describe('native mode (the bridge can read codes)', () => {
  it('opening the dialog starts nothing; "Use Camera" opens the overlay and a code closes the dialog', async () => {
    const bridge = installBridge();
    const { onScan, onClose } = renderScanner();
    expect(bridge.opened).not.toHaveBeenCalled();
    await pressStart(/Gunakan Kamera/);
    expect(bridge.opened).toHaveBeenCalledTimes(1);
    bridge.answer({ success: true, barcode: '8991234567891' });
    expect(onScan).toHaveBeenCalledWith('8991234567891');
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('logs the platform and whether the native scanner is there', () => {
    installBridge();
    renderScanner();
    expect(console.log).toHaveBeenCalledWith('[BarcodeScanner] Platform: windows, isBarcodeAvailable: true');
  });

  it('a cancelled overlay closes the dialog without a code', async () => {
    const bridge = installBridge();
    const { onScan, onClose } = renderScanner();
    await pressStart(/Gunakan Kamera/);
    bridge.answer({ success: false, error: 'Scan dibatalkan' });
    expect(onScan).not.toHaveBeenCalled();
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('a failure shows its text and the start button, and starting again clears it', async () => {
    const bridge = installBridge();
    const { onClose } = renderScanner({ locale: 'en' });
    await pressStart(/Use Camera/);
    bridge.answer({ success: false, error: 'Error: BarcodeDetector tidak tersedia di WebView2 ini' });
    expect(screen.getByRole('alert').textContent).toBe('Error: BarcodeDetector tidak tersedia di WebView2 ini');
    expect(onClose).not.toHaveBeenCalled();
    await pressStart(/Start Scan/);
    expect(screen.queryByRole('alert')).toBeNull();
    expect(bridge.opened).toHaveBeenCalledTimes(2);
  });

  it('keep-open: the scanner opens again 150 ms after each code until the dialog closes', async () => {
    vi.useFakeTimers();
    const bridge = installBridge();
    const { onScan, onClose, rerender } = renderScanner({ keepOpen: true });
    await pressStart(/Gunakan Kamera/);
    bridge.answer({ success: true, barcode: 'A1' });
    await act(async () => vi.advanceTimersByTime(149));
    expect(bridge.opened).toHaveBeenCalledTimes(1);
    await act(async () => vi.advanceTimersByTime(1));
    expect(bridge.opened).toHaveBeenCalledTimes(2);
    bridge.answer({ success: true, barcode: 'B2' });
    expect(onScan.mock.calls).toEqual([['A1'], ['B2']]);
    expect(onClose).not.toHaveBeenCalled();
    rerender(<BarcodeScanner isOpen={false} onClose={onClose} onScan={onScan} keepOpen />);
    await act(async () => vi.advanceTimersByTime(1000));
    expect(bridge.opened).toHaveBeenCalledTimes(2);
  });
});

/** An in-page reader the test drives: it hands out the detection callback. */
function fakeReader(initError: unknown = null) {
  let detect: ((code: unknown) => void) | null = null;
  const reader: InPageReader & { start: ReturnType<typeof vi.fn>; stop: ReturnType<typeof vi.fn> } = {
    start: vi.fn(async (_target: Element, onCode: (code: unknown) => void) => {
      detect = onCode;
      return initError;
    }),
    stop: vi.fn(async () => {}),
  };
  return { reader, detect: (code: unknown) => act(() => detect?.(code)) };
}

describe('in-page mode (no native scanner)', () => {
  beforeEach(() => {
    Object.defineProperty(navigator, 'mediaDevices', { configurable: true, value: { getUserMedia: vi.fn() } });
  });
  afterEach(() => {
    Object.defineProperty(navigator, 'mediaDevices', { configurable: true, value: undefined });
  });

  it('reads into the viewport, passes only acceptable codes, and closes after one', async () => {
    const { reader, detect } = fakeReader();
    const { onScan, onClose } = renderScanner({ reader });
    await pressStart(/Gunakan Kamera/);
    await waitFor(() => expect(reader.start).toHaveBeenCalled());
    expect(reader.start).toHaveBeenCalledWith(screen.getByTestId('scanner-viewport'), expect.any(Function));
    expect(screen.getByText('Mengarahkan ke barcode...')).toBeTruthy();
    detect('8991-234');
    detect('AB 12');
    expect(onScan).not.toHaveBeenCalled();
    detect('8991234567891');
    detect('8991234567891');
    expect(onScan.mock.calls).toEqual([['8991234567891']]);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(reader.stop).toHaveBeenCalled();
  });

  it('with closing left to the code\'s handler: one code stops the reader and the dialog waits for another try', async () => {
    const { reader, detect } = fakeReader();
    const { onScan, onClose } = renderScanner({ reader, closeOnCode: false });
    await pressStart(/Gunakan Kamera/);
    await waitFor(() => expect(reader.start).toHaveBeenCalled());
    detect('8991234567891');
    detect('8991234567892');
    expect(onScan.mock.calls).toEqual([['8991234567891']]);
    expect(onClose).not.toHaveBeenCalled();
    await waitFor(() => expect(reader.stop).toHaveBeenCalled());
    expect(screen.queryByText('Mengarahkan ke barcode...')).toBeNull();
    await pressStart(/Gunakan Kamera/);
    await waitFor(() => expect(reader.start).toHaveBeenCalledTimes(2));
  });

  it('keep-open: the same code is reported once per 1,500 ms', async () => {
    vi.useFakeTimers();
    const { reader, detect } = fakeReader();
    const { onScan, onClose } = renderScanner({ reader, keepOpen: true });
    await pressStart(/Gunakan Kamera/);
    await act(async () => vi.advanceTimersByTime(20)); // the frame the viewport waits for
    for (let ms = 0; ms < 3000; ms += 100) {
      detect('ABC1');
      await act(async () => vi.advanceTimersByTime(100));
    }
    expect(onScan.mock.calls).toEqual([['ABC1'], ['ABC1']]);
    expect(onClose).not.toHaveBeenCalled();
  });

  const failures: [string, unknown, string][] = [
    ['a refused camera', Object.assign(new Error('Permission denied'), { name: 'NotAllowedError' }), 'Akses kamera ditolak'],
    ['another start failure', new Error('Could not start video source'), 'Gagal mengakses kamera'],
  ];
  it.each(failures)('%s shows its message and the start button', async (_label, initError, message) => {
    const { reader } = fakeReader(initError);
    renderScanner({ reader });
    await pressStart(/Gunakan Kamera/);
    expect((await screen.findByRole('alert')).textContent).toBe(message);
    expect(screen.getAllByRole('button', { name: 'Mulai Scan' })).toHaveLength(2);
  });

  it('without a camera interface shows "Kamera tidak tersedia"', async () => {
    Object.defineProperty(navigator, 'mediaDevices', { configurable: true, value: undefined });
    const { reader } = fakeReader();
    renderScanner({ reader, locale: 'fr' });
    await pressStart(/Gunakan Kamera/);
    expect((await screen.findByRole('alert')).textContent).toBe('Kamera tidak tersedia');
    expect(reader.start).not.toHaveBeenCalled();
  });

  it('cancel and the close button stop the reader and close; so does closing from outside', async () => {
    const { reader } = fakeReader();
    const { onClose, rerender, onScan } = renderScanner({ reader, locale: 'en' });
    await pressStart(/Use Camera/);
    await waitFor(() => expect(reader.start).toHaveBeenCalled());
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Cancel' })));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(reader.stop).toHaveBeenCalledWith(screen.getByTestId('scanner-viewport'));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Close' })));
    expect(onClose).toHaveBeenCalledTimes(2);
    const stops = reader.stop.mock.calls.length;
    rerender(<BarcodeScanner isOpen={false} onClose={onClose} onScan={onScan} reader={reader} />);
    await act(async () => {});
    expect(reader.stop.mock.calls.length).toBeGreaterThan(stops);
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

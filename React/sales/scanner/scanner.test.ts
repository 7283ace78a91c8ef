import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ScanResult } from '../../printing/nativeBridge';
import { isAcceptableCode } from './codeFilter';
import { startNativeScan } from './nativeScan';
import { ACCEPTANCE_GAP_MS, createReaderGate } from './readerGate';

describe('the code filter', () => {
  const cases: [unknown, boolean][] = [
    ['8991234567895', true], // EAN-13
    ['036000291452', true], // UPC-A
    ['96385074', true], // EAN-8
    ['0123456', true], // 7 digits
    ['ABC123', true], // Code 128 / 39 text
    ['sku42', true],
    ['', false],
    ['8991-234567895', false],
    ['ABC 123', false],
    [' 8991234567895', false],
    ['ABC$', false],
    ['kopi\n', false],
    ['ÄBC', false],
    [undefined, false],
    [8991234567895, false],
  ];
  it.each(cases)('%j accepted: %s', (code, expected) => {
    expect(isAcceptableCode(code)).toBe(expected);
  });
});

describe('the in-page reader gate', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function gate(keepOpen: boolean) {
    const calls: string[] = [];
    const g = createReaderGate({
      keepOpen,
      onScan: (code) => calls.push(`scan:${code}`),
      stop: () => {
        calls.push('stop');
        g.stopped();
      },
      onClose: () => calls.push('close'),
    });
    return { g, calls };
  }

  it('keep-open: the same code in front of the camera counts once per 1,500 ms', () => {
    const { g, calls } = gate(true);
    g.started();
    g.detected('8991234567895');
    for (let t = 0; t < 14; t += 1) {
      vi.advanceTimersByTime(100);
      g.detected('8991234567895');
    }
    expect(calls).toEqual(['scan:8991234567895']);
    vi.advanceTimersByTime(ACCEPTANCE_GAP_MS - 1400 - 1);
    g.detected('8991234567895');
    expect(calls).toHaveLength(1);
    vi.advanceTimersByTime(1);
    g.detected('8991234567895');
    expect(calls).toEqual(['scan:8991234567895', 'scan:8991234567895']);
  });

  it('keep-open: a filtered-out detection neither counts nor locks', () => {
    const { g, calls } = gate(true);
    g.started();
    g.detected('12-34');
    g.detected('ABC 1');
    expect(g.locked).toBe(false);
    g.detected('96385074');
    expect(calls).toEqual(['scan:96385074']);
  });

  it('keep-open: a reader stopped during the gap stays shut', () => {
    const { g, calls } = gate(true);
    g.started();
    g.detected('ABC1');
    g.stopped();
    vi.advanceTimersByTime(ACCEPTANCE_GAP_MS);
    g.detected('ABC1');
    expect(calls).toEqual(['scan:ABC1']);
    expect(g.locked).toBe(false);
    expect(g.running).toBe(false);
  });

  it('one-code mode: stops, hands the code on and closes, once', () => {
    const { g, calls } = gate(false);
    g.started();
    g.detected('ABC1');
    g.detected('ABC2');
    vi.advanceTimersByTime(ACCEPTANCE_GAP_MS * 2);
    g.detected('ABC3');
    expect(calls).toEqual(['stop', 'scan:ABC1', 'close']);
  });

  it('ignores detections before the reader runs', () => {
    const { g, calls } = gate(false);
    g.detected('ABC1');
    expect(calls).toEqual([]);
  });
});

describe('the native scanner', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  function native(keepOpen: boolean, results: ScanResult[]) {
    const log: string[] = [];
    let open = true;
    const deps = {
      keepOpen,
      open: (callback: (result: ScanResult) => void) => {
        log.push('open');
        const next = results.shift();
        if (next) queueMicrotask(() => callback(next));
      },
      onScan: (code: string) => log.push(`scan:${code}`),
      onClose: () => {
        log.push('close');
        open = false;
      },
      setError: (text: string | null) => log.push(`error:${text}`),
      setScanning: (scanning: boolean) => log.push(`scanning:${scanning}`),
      isOpen: () => open,
    };
    return { deps, log, closeDialog: () => (open = false) };
  }

  it('one code: hands it on and closes', async () => {
    const { deps, log } = native(false, [{ success: true, barcode: '8991234567895', format: 'ean_13' }]);
    startNativeScan(deps);
    await vi.runAllTimersAsync();
    expect(log).toEqual(['open', 'scan:8991234567895', 'scanning:false', 'close']);
  });

  it('keep-open: opens the scanner again 150 ms after a code, while the dialog is open', async () => {
    const { deps, log, closeDialog } = native(true, [
      { success: true, barcode: 'A1' },
      { success: true, barcode: 'B2' },
    ]);
    startNativeScan(deps);
    await vi.advanceTimersByTimeAsync(149);
    expect(log).toEqual(['open', 'scan:A1']);
    await vi.advanceTimersByTimeAsync(1);
    expect(log).toEqual(['open', 'scan:A1', 'open', 'scan:B2']);
    closeDialog();
    await vi.advanceTimersByTimeAsync(1000);
    expect(log).toEqual(['open', 'scan:A1', 'open', 'scan:B2']);
  });

  it('keep-open: every read counts, so two identical items scanned quickly count twice (the 1,500 ms gap is the in-page reader\'s alone)', async () => {
    const { deps, log } = native(true, [
      { success: true, barcode: 'A1' },
      { success: true, barcode: 'A1' },
      { success: true, barcode: 'B2' },
      { success: true, barcode: 'A1' },
    ]);
    startNativeScan(deps);
    await vi.advanceTimersByTimeAsync(450);
    expect(log.filter((entry) => entry.startsWith('scan:'))).toEqual(['scan:A1', 'scan:A1', 'scan:B2', 'scan:A1']);
  });

  it('one code with closing left to the code\'s handler: hands it on, stops scanning, does not close', async () => {
    const { deps, log } = native(false, [{ success: true, barcode: 'A1' }]);
    startNativeScan({ ...deps, closeOnCode: false });
    await vi.runAllTimersAsync();
    expect(log).toEqual(['open', 'scan:A1', 'scanning:false']);
  });

  const cancels = ['Scan dibatalkan', 'User cancelled', 'CANCEL'];
  it.each(cancels)('a cancel (%s) clears the error and closes without a code', async (error) => {
    const { deps, log } = native(true, [{ success: false, error }]);
    startNativeScan(deps);
    await vi.runAllTimersAsync();
    expect(log).toEqual(['open', 'error:null', 'scanning:false', 'close']);
  });

  it('another failure shows its text and stays open', async () => {
    const { deps, log } = native(false, [{ success: false, error: 'Error: BarcodeDetector tidak tersedia di WebView2 ini' }]);
    startNativeScan(deps);
    await vi.runAllTimersAsync();
    expect(log).toEqual(['open', 'error:Error: BarcodeDetector tidak tersedia di WebView2 ini', 'scanning:false']);
  });
});

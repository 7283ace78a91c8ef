import { afterEach, describe, expect, it, vi } from 'vitest';
import { defaultSaleServices } from './saleServices';

const host = window as unknown as { AndroidBridge?: Record<string, unknown>; onPrintResult?: (result: unknown) => void };

afterEach(() => {
  delete host.AndroidBridge;
  vi.restoreAllMocks();
});

describe('the services a sale hands work to', () => {
  it('kicks the drawer of a network receipt printer with the five ESC/POS bytes', async () => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    const printNetwork = vi.fn((jobText: string) => {
      void jobText;
      setTimeout(() => host.onPrintResult?.({ success: true }), 0);
    });
    host.AndroidBridge = { printNetwork };
    const result = await defaultSaleServices.openCashDrawer({ interface: 'network', address: '10.0.0.9' });
    expect(result).toEqual({ success: true });
    const job = JSON.parse(printNetwork.mock.calls[0][0]) as { address: string; data: string; type: string };
    expect(job).toMatchObject({ address: '10.0.0.9', type: 'raw' });
    expect([...job.data].map((c) => c.charCodeAt(0))).toEqual([0x1b, 0x70, 0x00, 0x19, 0x19]);
  });

  it('answers a failure, never a throw, where no drawer can be reached', async () => {
    vi.spyOn(console, 'log').mockImplementation(() => undefined);
    await expect(defaultSaleServices.openCashDrawer({ interface: 'bluetooth', address: '' })).resolves.toMatchObject({ success: false });
  });
});

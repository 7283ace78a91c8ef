import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { sendToInternalDriver, WHATSAPP_WEB_DELAY_MS } from './driverMessage';

const sale = { id: 'TX-1', onlineOrderRef: 'WEB-1', total: 10_000, items: [] };
const courier = { name: 'Joko', whatsapp: '+62 812-3456' };

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('sendToInternalDriver', () => {
  it('opens the application link, then the web address 800 ms later', async () => {
    const openExternal = vi.fn((_url: string) => true);
    const openWindow = vi.fn((_url: string) => undefined);
    sendToInternalDriver(sale, 'en', courier, {}, { openExternal, openWindow });
    expect(openExternal.mock.calls[0][0]).toMatch(/^whatsapp:\/\/send\?phone=628123456&text=/);
    await vi.advanceTimersByTimeAsync(WHATSAPP_WEB_DELAY_MS);
    expect(openExternal.mock.calls[1][0]).toMatch(/^https:\/\/wa\.me\/628123456\?text=Driver%3A%20Joko/);
    expect(openWindow).not.toHaveBeenCalled();
  });

  it('falls back to the web address in a new window when the application link fails', async () => {
    const openExternal = vi.fn((_url: string) => false);
    const openWindow = vi.fn((_url: string) => undefined);
    sendToInternalDriver(sale, 'en', courier, {}, { openExternal, openWindow });
    expect(openWindow).toHaveBeenCalledWith(expect.stringMatching(/^https:\/\/wa\.me\/628123456\?text=/));
    await vi.advanceTimersByTimeAsync(WHATSAPP_WEB_DELAY_MS);
    expect(openExternal).toHaveBeenCalledTimes(1);
  });
});

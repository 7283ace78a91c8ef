// The spooler half of the main road without the screens: the page's bridge prints to a CUPS
// raw queue through native_print, and the device behind the queue receives the job byte for
// byte; the drawer kick of a USB receipt printer goes to the printer the bridge remembers.
import { callBridge, waitForBridge } from '../fixtures/bridge';
import { CASH_DRAWER_KICK, expect, test } from './fixtures/mainroad';

test.describe('printing to a CUPS raw queue from the page', () => {
  test('the queue is listed, a text job and a raw kick arrive as sent', async ({ page, devhost, cupsQueue }) => {
    await page.goto(devhost.url);
    await waitForBridge(page);

    const listed = await callBridge(page, 'getPairedDevices');
    if (!listed.ok) throw new Error(`getPairedDevices: ${listed.error}`);
    const devices = (JSON.parse(listed.value as string) as { devices: { name: string; address: string }[] }).devices;
    expect(devices.map((device) => device.name)).toContain(cupsQueue.name);

    const text = 'Toko Morvel\nRp 33.300\n\n\n';
    const printed = await callBridge(page, 'print', JSON.stringify({ type: 'text', data: text, interface: 'usb', address: cupsQueue.name }));
    expect(printed.ok && JSON.parse(printed.value as string)).toMatchObject({ success: true });
    const [job] = await cupsQueue.device.waitForJobs(1, 30_000);
    expect(job.toString('utf8')).toBe(text);

    // A remembered system printer takes the kick when no printer is named.
    const connected = await callBridge(page, 'connectPrinter', cupsQueue.name);
    expect(connected.ok && JSON.parse(connected.value as string)).toMatchObject({ success: true });
    await page.evaluate(() => {
      (window as unknown as { __SHOP_SETTINGS__: unknown }).__SHOP_SETTINGS__ = { printerConfig: { interface: 'usb' } };
    });
    await callBridge(page, 'openCashDrawer');
    const jobs = await cupsQueue.device.waitForJobs(2, 30_000);
    expect(jobs[1]).toEqual(CASH_DRAWER_KICK);
  });
});

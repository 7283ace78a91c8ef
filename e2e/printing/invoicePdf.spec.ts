// The invoice capture in Chromium: an element styled by the built stylesheet (whose palette is
// OKLCH, with OKLab mixes for opacity) becomes a one-page PDF holding its picture, which
// poppler's pdfimages lists and whose pixels keep the element's colours.
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { expect, test } from '../fixtures/devhost';
import { openPrintingPage, printingBundle, type PrintingWindow } from './printingHarness';

const run = promisify(execFile);

test.beforeAll(async () => {
  test.setTimeout(180_000);
  await printingBundle();
});

/** The colour at (x, y) of a picture, as [r, g, b]. */
async function pixel(file: string, x: number, y: number): Promise<number[]> {
  const { stdout } = await run('convert', [file, '-format', `%[fx:int(255*p{${x},${y}}.r)],%[fx:int(255*p{${x},${y}}.g)],%[fx:int(255*p{${x},${y}}.b)]`, 'info:']);
  return stdout.trim().split(',').map(Number);
}

test('an invoice styled by the built stylesheet becomes a PDF with its picture', async ({ page, devhost }) => {
  await openPrintingPage(page, devhost.url);
  const folder = await mkdtemp(join(tmpdir(), 'morvel-e2e-invoice-'));
  try {
    const computed = await page.evaluate(() => {
      const root = document.createElement('div');
      root.setAttribute('data-invoice-export-root', 'true');
      root.style.cssText = 'position: absolute; left: 0; top: 0; width: 400px;';
      root.className = 'bg-white text-gray-900 p-4';
      root.innerHTML =
        '<div data-part="band" class="bg-purple-600 text-white rounded-xl shadow-sm border border-gray-200" style="height: 120px">ORD-1 Total Rp 30.000</div>' +
        '<div data-part="shade" class="bg-black/50" style="height: 60px"></div>';
      document.body.appendChild(root);
      const band = root.querySelector('[data-part="band"]') as HTMLElement;
      const shade = root.querySelector('[data-part="shade"]') as HTMLElement;
      return { band: getComputedStyle(band).backgroundColor, shade: getComputedStyle(shade).backgroundColor };
    });
    // What the capture library would otherwise be handed: the stylesheet's own notations.
    expect(computed.band).toMatch(/^oklch\(/);
    expect(computed.shade).toMatch(/^oklab\(/);

    const download = page.waitForEvent('download');
    const answer = await page.evaluate(() => (window as unknown as PrintingWindow).__morvelPrinting.exportInvoicePDF({ id: 'tx-1', orderNumber: 'ORD-1' }));
    expect(answer).toEqual({ success: true, message: 'PDF downloaded' });
    const saved = await download;
    expect(saved.suggestedFilename()).toBe('invoice-ORD-1.pdf');
    const pdf = join(folder, 'invoice.pdf');
    await saved.saveAs(pdf);

    const { stdout } = await run('pdfimages', ['-list', pdf]);
    const images = stdout.split('\n').slice(2).filter((line) => line.trim() !== '');
    expect(images).toHaveLength(1);
    const [pageNo, , type, width, height, colour, , , encoding] = images[0].trim().split(/\s+/);
    expect([pageNo, type, colour, encoding]).toEqual(['1', 'image', 'rgb', 'jpeg']);
    // Scale 2 of the 400 px wide element.
    expect(Number(width)).toBe(800);
    expect(Number(height)).toBeGreaterThan(2 * 180);

    await run('pdfimages', ['-j', pdf, join(folder, 'capture')]);
    const [jpeg] = (await readdir(folder)).filter((name) => name.startsWith('capture'));
    // The band in the brand purple (about rgb(152, 16, 250)), the shade half black on white.
    const [r, g, b] = await pixel(join(folder, jpeg), 400, 2 * (16 + 60));
    expect(r).toBeGreaterThan(120);
    expect(r).toBeLessThan(185);
    expect(g).toBeLessThan(60);
    expect(b).toBeGreaterThan(215);
    const shade = await pixel(join(folder, jpeg), 400, 2 * (16 + 120 + 30));
    for (const channel of shade) expect(Math.abs(channel - 128)).toBeLessThan(20);
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});

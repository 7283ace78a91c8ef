// What the printers receive: kitchen tickets at the kitchen's network printer, and the jobs of
// the USB printer (a CUPS raw queue), its labels read back by zbarimg.
import type { Page } from '@playwright/test';
import { expect } from '@playwright/test';
import type { TcpPrinter } from '../fixtures/tcpPrinter';
import type { CupsQueue } from '../mainroad/fixtures/cupsQueue';
import { visible } from '../mainroad/fixtures/receiptGolden';
import { zbarRead } from '../printing/printingHarness';
import { decodeEscPos, type EscPosItem } from '../../React/test/escposDecoder';
import type { DayTexts } from './dayTexts';

/** The kitchen tickets of the sales: one each, with its lines and no prices. */
export async function checkKitchenTickets(kitchen: TcpPrinter, texts: DayTexts, sales: { orderNumber: string; lines: string[] }[]): Promise<void> {
  const tickets = (await kitchen.waitForJobs(sales.length, 20_000)).map((job) => visible(job.toString('utf8')));
  expect(tickets).toHaveLength(sales.length);
  for (const sale of sales) {
    const mine = tickets.filter((ticket) => ticket.includes(sale.orderNumber));
    expect(mine, `kitchen tickets of ${sale.orderNumber}`).toHaveLength(1);
    expect(mine[0]).toContain(texts.kitchenTitle);
    for (const line of sale.lines) expect(mine[0]).toContain(line);
    expect(mine[0]).not.toMatch(/Rp/);
  }
}

type Raster = Extract<EscPosItem, { kind: 'raster' }>;

/** The product's barcode typed into its form and its label printed from there; the product saved with it. */
export async function printLabelFromProductForm(page: Page, texts: DayTexts, product: string, barcode: string): Promise<void> {
  await page.getByTestId('nav-inventory').click();
  await page.getByRole('button', { name: `${texts.edit} ${product}` }).click();
  const form = page.getByRole('dialog', { name: texts.edit });
  await form.getByLabel(texts.barcode, { exact: true }).fill(barcode);
  await form.getByRole('button', { name: texts.printLabel }).first().click();
  await expect(page.getByText('Barcode sent to bluetooth printer')).toBeVisible();
  await form.getByRole('button', { name: texts.saveProduct }).click();
  await expect(form).toHaveCount(0);
}

/** The jobs the USB printer received: text jobs as text, and what zbarimg reads from each label. */
export async function queueJobs(queue: CupsQueue, count: number): Promise<{ texts: string[]; labels: string[][] }> {
  const jobs = await queue.device.waitForJobs(count, 30_000);
  const rasters: Raster[] = [];
  const texts: string[] = [];
  for (const job of jobs) {
    const raster = decodeEscPos(job).find((item): item is Raster => item.kind === 'raster');
    if (raster) rasters.push(raster);
    else texts.push(visible(job.toString('utf8')));
  }
  return { texts, labels: await zbarRead(rasters) };
}

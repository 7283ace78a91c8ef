// The delivery half of the shop day: a courier registered on the delivery screen, a member's
// order delivered to her door and paid partly with her points, the sale handed to the courier
// from its invoice (the courier's WhatsApp message opened, the dispatch written on the sale),
// and the courier switched off duty at the end of the day.
import type { Page } from '@playwright/test';
import { expect } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import { dbRows, loadPageStorage } from '../mainroad/fixtures/mainroad';
import { addBySearch, cart } from '../mainroad/fixtures/saleSteps';
import type { DeliveryDriver } from '../../React/storage/types';
import { payCart } from './daySteps';
import type { DayTexts } from './dayTexts';

export const COURIER = { name: 'Budi Kurir', typed: '+62 812-9999-0001', whatsapp: '6281299990001' };
export const DELIVERY_ADDRESS = 'Jl. Melati 12, Bogor';

/** The couriers as the page's store holds them (they live in the page's own database). */
export async function storedCouriers(page: Page): Promise<DeliveryDriver[]> {
  await loadPageStorage(page);
  return page.evaluate(async () => {
    const { storage } = (window as unknown as { __morvelStorage: { storage: { getDeliveryDrivers(): Promise<DeliveryDriver[]> } } }).__morvelStorage;
    return storage.getDeliveryDrivers();
  });
}

/** A courier typed into the delivery screen's dialog; the number is kept as digits only. */
export async function addCourierByScreen(page: Page, texts: DayTexts): Promise<void> {
  await page.getByTestId('nav-delivery').click();
  await page.getByRole('button', { name: texts.addCourier }).first().click();
  const form = page.getByRole('dialog', { name: texts.addCourier });
  await form.getByLabel(texts.courierName).fill(COURIER.name);
  await form.getByLabel('WhatsApp').fill(COURIER.typed);
  await form.getByRole('button', { name: texts.saveCourier }).click();
  await expect(form).toHaveCount(0);
  await expect(page.getByText(texts.courierSaved)).toHaveCount(0, { timeout: 5_000 });
  await expect(page.getByTestId('courier-card').filter({ hasText: COURIER.name })).toContainText(COURIER.whatsapp);
  expect((await storedCouriers(page)).map(({ name, whatsapp, isActive }) => ({ name, whatsapp, isActive }))).toEqual([{ name: COURIER.name, whatsapp: COURIER.whatsapp, isActive: true }]);
}

/**
 * The member picked from the customers screen, a bread delivered to her address with a
 * delivery fee, her points used on the cart, the rest paid by QR.
 */
export async function sellDeliveryWithPoints(page: Page, devhost: Devhost, texts: DayTexts, member: { name: string; points: number }, fee: number): Promise<void> {
  await cart(page).getByRole('button', { name: texts.selectCustomer, exact: true }).click();
  await page.getByTestId('customer-row').filter({ hasText: member.name }).getByRole('button', { name: texts.selectForOrder }).click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
  await expect(page.getByTestId('cart-customer')).toContainText(`${member.points} PTS`);
  await cart(page).getByTestId('order-type-button').click();
  await cart(page).getByRole('menuitemradio', { name: texts.delivery }).click();
  const details = cart(page).getByTestId('delivery-details');
  await details.getByLabel(texts.deliveryAddress).fill(DELIVERY_ADDRESS);
  await details.getByLabel(texts.deliveryFee).fill(String(fee));
  await addBySearch(page, 'roti', 'Roti Bakar');
  await cart(page).getByRole('button', { name: texts.usePoints }).click();
  await expect(cart(page).getByRole('button', { name: new RegExp(`${member.points} PTS`) })).toBeVisible();
  await payCart(page, devhost, texts, /QR/, (dialog) => dialog.getByRole('button', { name: texts.completeTransaction }).click());
}

/**
 * The delivery handed to the courier from the sale's invoice: the courier's WhatsApp message
 * opens (its web address is caught here) and the dispatch is written on the stored sale.
 */
export async function dispatchToCourier(page: Page, texts: DayTexts, orderNumber: string): Promise<string> {
  const context = page.context();
  const opened: string[] = [];
  await context.route('https://wa.me/**', (route) => {
    opened.push(route.request().url());
    return route.fulfill({ status: 200, contentType: 'text/html', body: '<title>WhatsApp</title>' });
  });
  const popups: Page[] = [];
  const keep = (popup: Page) => popups.push(popup);
  context.on('page', keep);
  try {
    await page.getByTestId('nav-history').click();
    await page.getByTestId('history-card').filter({ hasText: orderNumber }).getByRole('button', { name: orderNumber }).click();
    await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'invoice');
    const block = page.getByTestId('invoice-delivery');
    await expect(block).toContainText(DELIVERY_ADDRESS);
    await block.getByRole('button', { name: texts.sendCourier }).click();
    const chooser = page.getByRole('dialog', { name: texts.selectCourier });
    await chooser.getByRole('button', { name: `WhatsApp ${COURIER.name}` }).click();
    await expect(chooser).toHaveCount(0);
    await expect.poll(() => opened.length, { timeout: 10_000 }).toBeGreaterThan(0);
  } finally {
    context.off('page', keep);
    await context.unroute('https://wa.me/**');
    await Promise.all(popups.map((popup) => popup.close()));
  }
  const web = new URL(opened[0]);
  expect(web.pathname).toBe(`/${COURIER.whatsapp}`);
  return web.searchParams.get('text') ?? '';
}

/** The courier off duty: the card's switch turned off and stored. */
export async function courierOffDuty(page: Page, texts: DayTexts): Promise<void> {
  await page.getByTestId('nav-delivery').click();
  const card = page.getByTestId('courier-card').filter({ hasText: COURIER.name });
  const duty = card.getByRole('switch', { name: `${COURIER.name} ${texts.active}` });
  // The switch follows the stored courier, a moment after the click.
  await duty.click();
  await expect(duty).not.toBeChecked();
  await expect(card.getByText(texts.inactive, { exact: true })).toBeVisible();
  await expect.poll(async () => (await storedCouriers(page)).map((courier) => courier.isActive)).toEqual([false]);
}

export async function dispatchOf(devhost: Devhost, orderNumber: string): Promise<Record<string, unknown>[]> {
  return dbRows(devhost, `SELECT deliveryDispatchMethod, deliveryDriverName, deliveryDriverPhone, deliveryDispatchBy, deliveryDispatchedAt > 0 AS dispatched FROM transactions WHERE orderNumber = '${orderNumber}'`);
}

// The morning's sales of the shop day: one sale of every payment type, the web order paid in
// the cart, three coffees at their quantity price, and an open bill parked on a table.
import type { Page } from '@playwright/test';
import { expect } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import { addBySearch, cart, SEARCH_BOX } from '../mainroad/fixtures/saleSteps';
import { payCart } from './daySteps';
import { KOPI, ROTI, WEB_NOTE, WEB_ORDER } from './dayShop';
import { exactly, type DayTexts } from './dayTexts';

/** The four sales of the day, one per payment type. */
export async function sellTheDay(page: Page, devhost: Devhost, texts: DayTexts): Promise<void> {
  // Cash: a new member on the sale (the member's discount) and 10 % off the coffee, paid exactly.
  await cart(page).getByRole('button', { name: texts.newCustomer }).click();
  const form = page.getByRole('dialog', { name: texts.addCustomer });
  await form.getByLabel(texts.customerName).fill('Dewi Lestari');
  await form.getByLabel(texts.phone).fill('+62 812-3456');
  await form.getByRole('checkbox', { name: texts.member }).check();
  await form.getByRole('button', { name: texts.save }).click();
  await expect(page.getByTestId('cart-customer')).toContainText('Dewi Lestari');
  await addBySearch(page, 'kopi', KOPI.name);
  const line = cart(page).getByTestId('cart-line').filter({ hasText: KOPI.name });
  await line.getByRole('button', { name: texts.applyDiscount }).click();
  const discount = page.getByTestId('item-discount');
  await discount.getByRole('button', { name: texts.percentage }).click();
  await discount.getByLabel(texts.discountValue).fill('10');
  await discount.getByRole('button', { name: texts.applyDiscount }).click();
  await expect(cart(page).getByTestId('cart-total')).toContainText(/17[.,]640/);
  await payCart(page, devhost, texts, /^(Tunai|Cash)$/, (dialog) => dialog.getByRole('button', { name: texts.exactAmount }).click());

  // Card by bank transfer into one of the shop's accounts.
  await addBySearch(page, 'roti', ROTI.product.name);
  await payCart(page, devhost, texts, /Card|Kartu/, async (dialog) => {
    await dialog.getByRole('button', { name: /BCA|Mandiri|BRI|BNI/ }).first().click();
    await dialog.getByRole('button', { name: texts.confirmTransfer }).click();
  });

  // QR.
  await addBySearch(page, 'kopi', KOPI.name);
  await payCart(page, devhost, texts, /QR/, (dialog) => dialog.getByRole('button', { name: texts.completeTransaction }).click());

  // Split: 15,000 by card with its reference, 20,000 in cash, 5,000 back.
  await addBySearch(page, 'kopi', KOPI.name);
  await addBySearch(page, 'roti', ROTI.product.name);
  await payCart(page, devhost, texts, /^Split$/, async (dialog) => {
    const amount = dialog.getByRole('spinbutton');
    await dialog.getByRole('combobox').selectOption('card');
    await amount.fill('15000');
    await dialog.getByPlaceholder('Input ref code...').fill('APPR-77');
    await dialog.getByRole('button', { name: exactly(texts.add) }).click();
    await dialog.getByRole('combobox').selectOption('cash');
    await amount.fill('20000');
    await dialog.getByRole('button', { name: exactly(texts.add) }).click();
    await dialog.getByRole('button', { name: texts.confirmAndPay }).click();
  });
}

/** The web order opened from the online orders list into the cart and paid there in cash. */
export async function payOnlineOrder(page: Page, devhost: Devhost, texts: DayTexts): Promise<void> {
  await expect(page.getByTestId('online-orders-button')).toContainText('1', { timeout: 20_000 });
  await page.getByTestId('online-orders-button').click();
  await page.getByTestId('online-order-row').filter({ hasText: WEB_ORDER.order_ref }).click();
  const detail = page.getByRole('dialog', { name: `#${WEB_ORDER.order_ref}` });
  await expect(detail).toContainText(WEB_NOTE);
  await detail.getByRole('button', { name: texts.openInCart }).click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'sales');
  // A customer the shop does not know yet: the form comes filled from the order.
  const form = page.getByRole('dialog', { name: texts.addCustomer });
  await expect(form.getByLabel(texts.customerName)).toHaveValue('Sari Online');
  await form.getByRole('button', { name: texts.save }).click();
  await expect(page.getByTestId('cart-customer')).toContainText('Sari Online');
  await expect(cart(page).getByTestId('cart-line').filter({ hasText: ROTI.product.name })).toBeVisible();
  await payCart(page, devhost, texts, /^(Tunai|Cash)$/, (dialog) => dialog.getByRole('button', { name: texts.exactAmount }).click());
}

/** Three coffees reach the coffee's quantity price; paid by QR, so the drawer stays shut. */
export async function sellAtTierPrice(page: Page, devhost: Devhost, texts: DayTexts): Promise<void> {
  for (let n = 0; n < KOPI.tier.minQty; n++) await addBySearch(page, 'kopi', KOPI.name);
  await expect(cart(page).getByTestId('cart-total')).toContainText(/54[.,]000/);
  await payCart(page, devhost, texts, /QR/, (dialog) => dialog.getByRole('button', { name: texts.completeTransaction }).click());
}

/** A bill on table 1, parked with Ctrl+S and shown on the table board. */
export async function parkOpenBill(page: Page, texts: DayTexts): Promise<void> {
  await cart(page).getByTestId('table-button').click();
  const board = page.getByTestId('table-board');
  await board.locator('[data-table-name="Meja 1"]').click();
  await expect(board).toHaveCount(0);
  await addBySearch(page, 'roti', ROTI.product.name);
  // Shortcuts stay with a focused field's typing: the cashier leaves the search box first.
  await page.locator(SEARCH_BOX).blur();
  await page.keyboard.press('Control+s');
  await expect(cart(page).getByTestId('cart-line')).toHaveCount(0);
  await cart(page).getByTestId('table-button').click();
  await expect(board.locator('[data-table-name="Meja 1"]')).toHaveAttribute('data-status', /occupied|current/);
  await board.getByRole('button', { name: texts.close, exact: true }).first().click();
  await expect(board).toHaveCount(0);
}


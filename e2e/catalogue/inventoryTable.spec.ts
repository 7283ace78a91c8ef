// The inventory list under real mouse clicks: every row's buttons answer in the wide table and
// in the narrow card layout, also when a search leaves one row; the header row stays under the
// toolbar and never lies over a product row. Every row is starred in each layout; the form
// opens from every row of the wide table and from the searched row.
import type { Page } from '@playwright/test';
import { expect, test } from '../fixtures/devhost';
import { dbRows, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { loginByPin } from '../mainroad/fixtures/saleSteps';

const ADMIN = { name: 'Admin Toko', pin: '2468' };
const LAYOUTS = [
  { name: 'wide table', width: 1280, height: 800, searched: 'Kopi Susu', editEvery: true },
  { name: 'cards', width: 390, height: 760, searched: 'Roti Bakar', editEvery: false },
] as const;
const NAMES = ['Air Mineral', 'Kopi Susu', 'Teh Manis', 'Roti Bakar', 'Es Jeruk'];

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'en-US' });

/** The header row's box never overlaps a product row's box. */
async function headerClearOfRows(page: Page): Promise<void> {
  const header = page.getByTestId('product-list').locator('thead');
  if ((await header.count()) === 0) return;
  const head = await header.boundingBox();
  if (!head) throw new Error('no header box');
  for (const row of await page.getByTestId('product-row').all()) {
    const box = await row.boundingBox();
    if (!box) continue;
    const overlap = Math.min(head.y + head.height, box.y + box.height) - Math.max(head.y, box.y);
    expect(overlap, 'the header row lies over a product row').toBeLessThanOrEqual(0.5);
  }
}

/** Stars the row (and back on the next call), and opens and closes its form when asked. */
/** Scrolled down in a short window, the header row sits right under the toolbar. */
async function headerStaysUnderToolbar(page: Page): Promise<void> {
  const size = page.viewportSize();
  await page.setViewportSize({ width: 1280, height: 420 });
  await page.getByTestId('product-row').first().hover();
  await page.mouse.wheel(0, 400);
  const header = page.getByTestId('product-list').locator('thead');
  const toolbar = page.getByTestId('inventory-toolbar');
  await expect(async () => {
    const head = await header.boundingBox();
    const bar = await toolbar.boundingBox();
    const list = await page.getByTestId('product-list').boundingBox();
    if (!head || !bar || !list) throw new Error('no boxes');
    expect(list.y, 'the list has scrolled under the toolbar').toBeLessThan(bar.y + bar.height);
    expect(Math.abs(head.y - (bar.y + bar.height))).toBeLessThanOrEqual(1);
  }).toPass();
  await page.mouse.wheel(0, -2000);
  if (size) await page.setViewportSize(size);
}

async function useRow(page: Page, name: string, edit: boolean): Promise<void> {
  const row = page.getByTestId('product-row').filter({ hasText: name });
  const star = row.getByRole('button', { name: `Feature Product ${name}` });
  const pressed = await star.getAttribute('aria-pressed');
  await star.click();
  await expect(star).toHaveAttribute('aria-pressed', pressed === 'true' ? 'false' : 'true');
  if (!edit) return;
  await row.getByRole('button', { name: `Edit ${name}` }).click();
  const form = page.getByRole('dialog', { name: 'Edit' });
  await expect(form.getByLabel('Product Name *')).toHaveValue(name);
  await form.getByRole('button', { name: 'Cancel' }).last().click();
  await expect(form).toBeHidden();
}

test('every inventory row answers real clicks in each layout, also as the only row of a search', async ({ page, devhost }) => {
  await page.goto(devhost.url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, {
    settings: { name: 'Warung Uji', locale: 'en' },
    admin: ADMIN,
    products: NAMES.map((name, index) => simpleProduct({ id: `P-${index + 1}`, name, price: 5000 + index * 1000, stock: 10 + index })),
  });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await page.getByTestId('sidebar').getByRole('button', { name: 'Inventory', exact: true }).click();
  await expect(page.getByTestId('app-frame')).toHaveAttribute('data-view', 'inventory');

  const deleted: string[] = [];
  for (const layout of LAYOUTS) {
    await test.step(layout.name, async () => {
      await page.setViewportSize({ width: layout.width, height: layout.height });
      const left = NAMES.filter((name) => !deleted.includes(name));
      await expect(page.getByTestId('product-row')).toHaveCount(left.length);
      await headerClearOfRows(page);
      if (layout.editEvery) await headerStaysUnderToolbar(page);
      for (const name of left) await useRow(page, name, layout.editEvery);

      const search = page.getByRole('textbox', { name: /^Search product/ });
      await search.fill(layout.searched);
      await expect(page.getByTestId('product-row')).toHaveCount(1);
      await headerClearOfRows(page);
      await useRow(page, layout.searched, true);
      await page.getByTestId('product-row').getByRole('button', { name: `Delete ${layout.searched}` }).click();
      await expect(page.getByTestId('product-row')).toHaveCount(0);
      deleted.push(layout.searched);
      await search.fill('');
    });
  }

  const stored = await dbRows(devhost, 'SELECT name, isFeature FROM base_products ORDER BY id');
  // Every surviving product was starred once per layout, from not featured.
  expect(stored).toEqual(NAMES.filter((name) => !deleted.includes(name)).map((name) => ({ name, isFeature: LAYOUTS.length % 2 })));
});

// The cashier screen through the whole program, in Chromium against the dev host: a product
// found by search, by a keyboard-wedge burst and by category; a variant chosen in the picker;
// a line discounted; an open bill parked on a table and resumed from the table board.
import type { Page } from '@playwright/test';
import type { BaseProduct, ProductSku, ShopSettings } from '../../React/storage/types';
import { expect, test } from '../fixtures/devhost';
import { loadPageStorage, seedShop, simpleProduct } from '../mainroad/fixtures/mainroad';
import { cart, loginByPin, scanWithWedge, SEARCH_BOX } from '../mainroad/fixtures/saleSteps';

const ADMIN = { name: 'Kasir Satu', pin: '1357' };
const KOPI = simpleProduct({ id: 'P-kopi', name: 'Kopi Susu', price: 18_000, stock: 20, barcode: '8991234567890', category: 'C-drink' });
const ROTI = simpleProduct({ id: 'P-roti', name: 'Roti Bakar', price: 12_000, stock: 10, category: 'C-food' });
// A label printed with the check digit appended to the stored 12 digits.
const TEH = simpleProduct({ id: 'P-teh', name: 'Teh Manis', price: 6_000, stock: 10, barcode: '400638133393', category: 'C-drink' });
const SHOT = 'e2e/artifacts/sales';

function variantProduct(): { product: BaseProduct; skus: ProductSku[] } {
  const now = Date.now();
  const product: BaseProduct = {
    id: 'P-kaos',
    name: 'Kaos Polos',
    category: 'C-wear',
    isActive: true,
    isFeature: false,
    onlineVisible: false,
    isUnlimited: false,
    hasVariants: true,
    variantGroups: [{ name: 'Ukuran', options: ['S', 'M', 'L'] }] as unknown as BaseProduct['variantGroups'],
    createdAt: now,
    updatedAt: now,
  };
  const skus = ['S', 'M', 'L'].map((size, index) => ({
    id: `P-kaos_${size.toLowerCase()}`,
    productId: 'P-kaos',
    variantKey: size.toLowerCase(),
    variantLabel: size,
    barcode: `KAOS-${size}`,
    price: 50_000 + index * 5_000,
    cost: 30_000,
    supplierId: 'self',
    stock: 5,
    isUnlimited: false,
    isActive: true,
    createdAt: now,
    updatedAt: now,
  }));
  return { product, skus };
}

async function openShop(page: Page, url: string, settings: Partial<ShopSettings> = {}): Promise<void> {
  await page.goto(url);
  await expect(page.getByTestId('app-frame')).toBeVisible();
  await seedShop(page, { settings: { name: 'Warung Uji', taxRate: 0, ...settings }, admin: ADMIN, products: [KOPI, ROTI, TEH] });
  await loadPageStorage(page);
  await page.evaluate(async ({ variant }) => {
    const { storage } = (window as unknown as { __morvelStorage: { storage: Record<string, (arg: unknown) => Promise<void>> } }).__morvelStorage;
    for (const category of [
      { id: 'C-drink', name: 'Minuman' },
      { id: 'C-food', name: 'Makanan' },
      { id: 'C-wear', name: 'Pakaian' },
    ]) {
      await storage.saveCategory(category);
    }
    await storage.saveBaseProduct(variant.product);
    await storage.saveProductSKUsBatch(variant.skus);
  }, { variant: variantProduct() });
  await page.reload();
  await loginByPin(page, ADMIN.pin);
  await expect(page.locator(SEARCH_BOX)).toBeVisible();
}

const tile = (page: Page, name: string) => page.getByTestId('product-browser').getByTestId('product-card').filter({ hasText: name });
const cartLine = (page: Page, name: string) => cart(page).getByTestId('cart-line').filter({ hasText: name });

test.use({ viewport: { width: 1280, height: 800 }, timezoneId: 'Asia/Jakarta', locale: 'id-ID' });

test('finds products by search, a wedge burst, a check-digit label and category; picks a variant; discounts a line', async ({ page, devhost }) => {
  await openShop(page, devhost.url);

  // Search: typing part of a name filters the grid; the tile adds one unit.
  await page.locator(SEARCH_BOX).fill('roti');
  await expect(page.getByTestId('product-card')).toHaveCount(1);
  await tile(page, 'Roti Bakar').click();
  await expect(cartLine(page, 'Roti Bakar')).toBeVisible();
  await page.locator(SEARCH_BOX).fill('');

  // A keyboard-wedge burst adds the SKU of the barcode.
  await scanWithWedge(page, KOPI.sku.barcode!);
  await expect(cartLine(page, 'Kopi Susu')).toBeVisible();

  // The stored 12 digits scanned back as a full EAN-13 with its check digit.
  await scanWithWedge(page, '4006381333931');
  await expect(cartLine(page, 'Teh Manis')).toBeVisible();

  // By category: the chip keeps only that category's products.
  await page.getByRole('tab', { name: 'Pakaian' }).click();
  await expect(page.getByTestId('product-card')).toHaveCount(1);
  await page.screenshot({ path: `${SHOT}/browser-category.png` });

  // The variant picker: three sizes, the middle one, two of it.
  await tile(page, 'Kaos Polos').click();
  const picker = page.getByTestId('variant-picker');
  await expect(picker.getByTestId('variant-option')).toHaveCount(3);
  await picker.getByTestId('variant-option').filter({ hasText: 'M' }).click();
  await picker.getByRole('button', { name: '+' }).click();
  await page.screenshot({ path: `${SHOT}/variant-picker.png` });
  await picker.getByRole('button', { name: /Tambah ke Keranjang/ }).click();
  await expect(picker).toHaveCount(0);
  const kaos = cartLine(page, 'Kaos Polos');
  await expect(kaos.getByLabel('Quantity')).toHaveValue('2');

  // A 10 % discount on the coffee: 18,000 becomes 16,200.
  await cartLine(page, 'Kopi Susu').getByRole('button', { name: 'Terapkan Diskon' }).click();
  const dialog = page.getByTestId('item-discount');
  await dialog.getByRole('button', { name: 'Persentase' }).click();
  await dialog.getByLabel('Nilai Diskon').fill('10');
  await expect(dialog.getByTestId('discount-preview')).toContainText('16.200');
  await dialog.getByRole('button', { name: 'Terapkan Diskon' }).click();
  await expect(cartLine(page, 'Kopi Susu').getByTestId('line-unit-price')).toContainText('16.200');
  // 12,000 + 16,200 + 6,000 + 2 x 55,000.
  await expect(cart(page).getByTestId('cart-total')).toContainText('144.200');
  await page.screenshot({ path: `${SHOT}/cart-discounted.png` });
});

test('parks an open bill on a table and resumes it from the table board', async ({ page, devhost }) => {
  await openShop(page, devhost.url, {
    diningEnabled: true,
    diningConfig: {
      defaultOrderType: 'dine_in',
      autoQueueNumber: false,
      areas: [{ id: 'area-main', name: 'Main Area', isActive: true, gridColumns: 4 }],
      tables: [
        { id: 'TB-1', name: 'Meja 1', capacity: 4, isActive: true, areaId: 'area-main', col: 1, row: 1, colSpan: 1, rowSpan: 1 },
        { id: 'TB-2', name: 'Meja 2', capacity: 2, isActive: true, areaId: 'area-main', col: 2, row: 1, colSpan: 1, rowSpan: 1 },
      ],
    },
  });

  // A free table with an empty cart starts a bill named after it.
  await cart(page).getByTestId('table-button').click();
  const board = page.getByTestId('table-board');
  await expect(board.getByTestId('board-table')).toHaveCount(2);
  await board.locator('[data-table-name="Meja 1"]').click();
  await expect(board).toHaveCount(0);
  await expect(cart(page).getByTestId('table-button')).toContainText('Meja 1');

  await scanWithWedge(page, KOPI.sku.barcode!);
  await expect(cartLine(page, 'Kopi Susu')).toBeVisible();
  // Park it (Ctrl+S): the cart empties, the bill stays on its table.
  await page.keyboard.press('Control+s');
  await expect(cart(page).getByTestId('cart-line')).toHaveCount(0);

  await cart(page).getByTestId('table-button').click();
  const occupied = board.locator('[data-table-name="Meja 1"]');
  await expect(occupied).toHaveAttribute('data-status', /occupied|current/);
  await expect(occupied).toContainText('1 item');
  await expect(occupied).toContainText('18.000');
  await expect(board.locator('[data-table-name="Meja 2"]')).toHaveAttribute('data-status', 'free');
  await page.screenshot({ path: `${SHOT}/table-board.png` });

  await occupied.click();
  await expect(board).toHaveCount(0);
  await expect(cartLine(page, 'Kopi Susu')).toBeVisible();
  await expect(cart(page).getByTestId('table-button')).toContainText('Meja 1');
});

// The product browser in the real provider: search by name and barcode, category chips, the
// in-stock filter, paging, and what a tap or an Enter puts into the cart (through the variant
// picker for a product with several variants).
import { act, fireEvent, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AppShellActions } from '../../core/appShell/shellActions';
import type { BaseProduct, Category, ProductSku } from '../../storage/types';
import { mountCheckout, type CheckoutMount, setUpProviderTests } from '../../test/checkoutHarness';
import { baseProduct, sku } from '../../test/stateFixtures';
import { ProductBrowser } from './ProductBrowser';
import { useBarcodeLookup } from './useBarcodeLookup';
import { VariantPickerDialog } from './VariantPickerDialog';

setUpProviderTests();

const product = (id: string, name: string, category: string, patch: Partial<BaseProduct> = {}): BaseProduct =>
  baseProduct(id, { name, category, ...patch });

const CATEGORIES: Category[] = [
  { id: 'drink', name: 'Minuman' },
  { id: 'food', name: 'Makanan' },
];
const PRODUCTS: BaseProduct[] = [
  product('P-KOPI', 'Kopi Susu', 'drink'),
  product('P-TEH', 'Teh Tarik', 'drink', { hasVariants: true }),
  product('P-ROTI', 'Roti Bakar', 'food'),
  product('P-NASI', 'Nasi Goreng', 'food', { isActive: false }),
];
const SKUS: ProductSku[] = [
  sku('S-KOPI', 'P-KOPI', { price: 18000, stock: 10, barcode: '8991001' }),
  sku('S-TEH-S', 'P-TEH', { variantLabel: 'Small', price: 8000, stock: 0, barcode: '8992001' }),
  sku('S-TEH-M', 'P-TEH', { variantLabel: 'Medium', price: 10000, stock: 3, barcode: '8992002' }),
  sku('S-TEH-L', 'P-TEH', { variantLabel: 'Large', price: 12000, stock: 9, barcode: '8992003' }),
  sku('S-TEH-X', 'P-TEH', { variantLabel: 'Old', price: 9000, stock: 9, barcode: '8992009', isActive: false }),
  sku('S-ROTI', 'P-ROTI', { price: 15000, stock: 0 }),
  sku('S-NASI', 'P-NASI', { price: 25000, stock: 4 }),
];

/** App's part: the shell actions, with the variant picker shown the way App's dialog slot shows it. */
function fakeShell() {
  const opened: { product: BaseProduct; skus: ProductSku[] }[] = [];
  let show: (payload: { product: BaseProduct; skus: ProductSku[] } | null) => void = () => undefined;
  const shell: AppShellActions = {
    navigateTo: vi.fn(),
    handleOpenScanner: vi.fn(),
    openProductEditor: vi.fn(),
    openVariantPicker: (product, skus) => {
      opened.push({ product, skus });
      act(() => show({ product, skus }));
    },
    openCustomerForm: vi.fn(),
    openItemDiscount: vi.fn(),
    openMorePayments: vi.fn(),
    openMobileCart: vi.fn(),
    openMobileSidebar: vi.fn(),
    isMobile: false,
  };
  function Screen() {
    const lookupBarcode = useBarcodeLookup(shell);
    const [picker, setPicker] = useState<{ product: BaseProduct; skus: ProductSku[] } | null>(null);
    show = setPicker;
    return (
      <>
        <ProductBrowser shell={shell} lookupBarcode={lookupBarcode} />
        {picker && <VariantPickerDialog payload={picker} onClose={() => setPicker(null)} shell={shell} />}
      </>
    );
  }
  return { shell, opened, Screen };
}

interface Mounted extends CheckoutMount {
  shell: AppShellActions;
  opened: { product: BaseProduct; skus: ProductSku[] }[];
}

async function mountBrowser(products = PRODUCTS, skus = SKUS, locale = 'id'): Promise<Mounted> {
  const fake = fakeShell();
  const mount = await mountCheckout(<fake.Screen />, { cartUnits: 0, settings: { locale } });
  act(() => {
    mount.pos().dispatch({ type: 'SET_CATEGORIES', payload: CATEGORIES });
    mount.pos().dispatch({ type: 'SET_BASE_PRODUCTS', payload: products });
    mount.pos().dispatch({ type: 'SET_SKUS', payload: skus });
  });
  await mount.settle();
  return { ...mount, shell: fake.shell, opened: fake.opened };
}

const shownIds = () => screen.queryAllByTestId('product-card').map((card) => card.getAttribute('data-product-id'));
const searchBox = () => screen.getByRole('searchbox');
const type = async (mount: CheckoutMount, text: string) => {
  fireEvent.change(searchBox(), { target: { value: text } });
  await mount.settle();
};
const card = (id: string) => document.querySelector(`[data-product-id="${id}"]`) as HTMLElement;
const cartOf = (mount: CheckoutMount) => mount.pos().state.cart.map((line) => [line.skuId, line.quantity]);

describe('the list', () => {
  it('hides out-of-stock products under the in-stock filter and shows them when it is off', async () => {
    const mount = await mountBrowser();
    expect(shownIds()).toEqual(['P-KOPI', 'P-NASI', 'P-TEH']);
    fireEvent.click(screen.getByRole('checkbox', { name: 'Stok tersedia' }));
    await mount.settle();
    expect(shownIds()).toEqual(['P-KOPI', 'P-NASI', 'P-ROTI', 'P-TEH']);
  });

  const searches: [string, string, string[]][] = [
    ['part of a name', 'kopi', ['P-KOPI']],
    ['a name in other case', 'TEH TAR', ['P-TEH']],
    ['part of a SKU barcode', '89920', ['P-TEH']],
    ['a full SKU barcode with blanks around it', '  8991001  ', ['P-KOPI']],
    ['a barcode shared by a prefix', '899', ['P-KOPI', 'P-TEH']],
    ['the barcode of an inactive SKU only', '8992009', []],
  ];
  it.each(searches)('search by %s', async (_name, text, ids) => {
    const mount = await mountBrowser();
    await type(mount, text);
    expect(shownIds()).toEqual(ids);
  });

  it('says no product is found, or that all matches are out of stock with a way to show them', async () => {
    const mount = await mountBrowser();
    await type(mount, 'zzz');
    expect(screen.getByText('Produk tidak ditemukan')).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Tampilkan semua' })).toBeNull();
    await type(mount, 'roti');
    expect(screen.getByText('Semua produk stok habis')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Tampilkan semua' }));
    await mount.settle();
    expect(shownIds()).toEqual(['P-ROTI']);
    expect(screen.getByRole('checkbox', { name: 'Stok tersedia' })).toHaveProperty('checked', false);
  });

  it('filters by the category chip and back to all', async () => {
    const mount = await mountBrowser();
    const chips = within(screen.getByRole('tablist', { name: 'Categories' }));
    expect(chips.getAllByRole('tab').map((chip) => chip.textContent)).toEqual(['Semua', 'Minuman', 'Makanan']);
    fireEvent.click(chips.getByRole('tab', { name: 'Makanan' }));
    await mount.settle();
    expect(mount.pos().state.activeCategoryId).toBe('food');
    expect(chips.getByRole('tab', { name: 'Makanan' }).getAttribute('aria-selected')).toBe('true');
    expect(shownIds()).toEqual(['P-NASI']);
    await type(mount, 'kopi');
    expect(screen.getByText('Produk tidak ditemukan')).toBeInTheDocument();
    fireEvent.click(chips.getByRole('tab', { name: 'Semua' }));
    await mount.settle();
    expect(shownIds()).toEqual(['P-KOPI']);
  });

  it('sorts by price and by name', async () => {
    const mount = await mountBrowser();
    const sort = screen.getByRole('combobox', { name: 'Urutkan' });
    const orders: [string, string[]][] = [
      ['price-asc', ['P-TEH', 'P-KOPI', 'P-NASI']],
      ['price-desc', ['P-NASI', 'P-KOPI', 'P-TEH']],
      ['name-desc', ['P-TEH', 'P-NASI', 'P-KOPI']],
    ];
    for (const [value, ids] of orders) {
      fireEvent.change(sort, { target: { value } });
      await mount.settle();
      expect(shownIds(), value).toEqual(ids);
    }
  });

  it('switches to the list layout and keeps the choice in the settings', async () => {
    const mount = await mountBrowser();
    fireEvent.click(screen.getByRole('button', { name: 'Daftar' }));
    await mount.settle();
    expect(screen.getByRole('button', { name: 'Daftar' }).getAttribute('aria-pressed')).toBe('true');
    expect(screen.queryByRole('combobox', { name: 'Kolom' })).toBeNull();
    expect(mount.pos().state.shopSettings.productViewMode).toBe('list');
    expect(shownIds()).toEqual(['P-KOPI', 'P-NASI', 'P-TEH']);
  });

  it('keeps the grid columns in local storage', async () => {
    const mount = await mountBrowser();
    const columns = screen.getByRole('combobox', { name: 'Kolom' });
    expect(columns).toHaveProperty('value', '3');
    fireEvent.change(columns, { target: { value: '5' } });
    await mount.settle();
    expect(window.localStorage.getItem('morvel.productGridColumns')).toBe('5');
  });
});

describe('paging', () => {
  const many = (count: number) => {
    const products = Array.from({ length: count }, (_, i) => product(`P${String(i + 1).padStart(3, '0')}`, `Item ${String(i + 1).padStart(3, '0')}`, 'drink'));
    const skus = products.map((item, i) => sku(`S${i + 1}`, item.id, { price: 1000 * (i + 1), stock: 5 }));
    return { products, skus };
  };
  const pageButtons = () =>
    Array.from(screen.getByRole('navigation', { name: 'Pages' }).children).map((element) => element.getAttribute('aria-label') ?? element.textContent);

  it('95 products give pages of 40, 40 and 15; a new sort or search goes back to page 1', async () => {
    const { products, skus } = many(95);
    const mount = await mountBrowser(products, skus);
    expect(shownIds()).toHaveLength(40);
    expect(pageButtons()).toEqual(['Sebelumnya', '1', '2', '3', 'Berikutnya']);
    expect(screen.getByRole('button', { name: 'Sebelumnya' })).toHaveProperty('disabled', true);
    fireEvent.click(screen.getByRole('button', { name: 'Berikutnya' }));
    await mount.settle();
    expect(shownIds()[0]).toBe('P041');
    fireEvent.click(screen.getByRole('button', { name: '3' }));
    await mount.settle();
    expect(shownIds()).toHaveLength(15);
    expect(shownIds()[14]).toBe('P095');
    expect(screen.getByRole('button', { name: 'Berikutnya' })).toHaveProperty('disabled', true);
    expect(screen.getByRole('button', { name: '3' }).getAttribute('aria-current')).toBe('page');

    fireEvent.change(screen.getByRole('combobox', { name: 'Urutkan' }), { target: { value: 'price-desc' } });
    await mount.settle();
    expect(screen.getByRole('button', { name: '1' }).getAttribute('aria-current')).toBe('page');
    expect(shownIds()[0]).toBe('P095');

    fireEvent.click(screen.getByRole('button', { name: '2' }));
    await mount.settle();
    await type(mount, 'Item 0');
    expect(screen.getByRole('button', { name: '1' }).getAttribute('aria-current')).toBe('page');
    expect(shownIds()).toHaveLength(40);
  });

  it('shows the first, the last, the current page and its neighbours, with gaps', async () => {
    const { products, skus } = many(280); // 7 pages
    const mount = await mountBrowser(products, skus);
    expect(pageButtons()).toEqual(['Sebelumnya', '1', '2', '...', '7', 'Berikutnya']);
    fireEvent.click(screen.getByRole('button', { name: '7' }));
    await mount.settle();
    fireEvent.click(screen.getByRole('button', { name: 'Sebelumnya' }));
    await mount.settle();
    fireEvent.click(screen.getByRole('button', { name: '5' }));
    await mount.settle();
    fireEvent.click(screen.getByRole('button', { name: 'Sebelumnya' }));
    await mount.settle();
    expect(pageButtons()).toEqual(['Sebelumnya', '1', '...', '3', '4', '5', '...', '7', 'Berikutnya']);
  });

  it('a single page shows no page buttons', async () => {
    await mountBrowser();
    expect(screen.queryByRole('navigation', { name: 'Pages' })).toBeNull();
  });
});

describe('into the cart', () => {
  it('a tap on a single-SKU product adds one line, a second tap one more unit', async () => {
    const mount = await mountBrowser();
    fireEvent.click(card('P-KOPI'));
    await mount.settle();
    expect(cartOf(mount)).toEqual([['S-KOPI', 1]]);
    fireEvent.click(card('P-KOPI'));
    await mount.settle();
    expect(cartOf(mount)).toEqual([['S-KOPI', 2]]);
    expect(mount.opened).toHaveLength(0);
  });

  it('a tap on a product with variants opens the picker; the chosen variant and quantity land in the cart', async () => {
    const mount = await mountBrowser();
    fireEvent.click(card('P-TEH'));
    await mount.settle();
    expect(mount.opened.map((entry) => entry.skus.map((item) => item.id))).toEqual([['S-TEH-S', 'S-TEH-M', 'S-TEH-L', 'S-TEH-X']]);
    const picker = within(screen.getByRole('dialog', { name: 'Teh Tarik' }));
    const large = picker.getAllByTestId('variant-option').find((option) => option.textContent?.startsWith('Large')) as HTMLElement;
    fireEvent.click(large);
    fireEvent.click(picker.getByRole('button', { name: '+' }));
    fireEvent.click(picker.getByRole('button', { name: /^Tambah ke Keranjang/ }));
    await mount.settle();
    expect(cartOf(mount)).toEqual([['S-TEH-L', 2]]);
    expect(mount.pos().state.cart[0]).toMatchObject({ productName: 'Teh Tarik', variantLabel: 'Large', price: 12000 });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('an out-of-stock product is refused silently; an inactive one with a warning', async () => {
    const mount = await mountBrowser();
    fireEvent.click(screen.getByRole('checkbox', { name: 'Stok tersedia' }));
    await mount.settle();
    fireEvent.click(card('P-ROTI'));
    fireEvent.click(card('P-NASI'));
    await mount.settle();
    expect(mount.pos().state.cart).toEqual([]);
    expect(screen.getAllByRole('status').map((toast) => toast.textContent)).toEqual(['Nasi Goreng nonaktif']);
  });

  it('Enter on a full barcode adds the SKU and empties the box; on part of one it only filters', async () => {
    const mount = await mountBrowser();
    await type(mount, '89910');
    fireEvent.keyDown(searchBox(), { key: 'Enter' });
    await mount.settle();
    expect(mount.pos().state.cart).toEqual([]);
    expect(searchBox()).toHaveProperty('value', '89910');
    expect(shownIds()).toEqual(['P-KOPI']);

    await type(mount, '8991001');
    fireEvent.keyDown(searchBox(), { key: 'Enter' });
    await mount.settle();
    expect(cartOf(mount)).toEqual([['S-KOPI', 1]]);
    expect(searchBox()).toHaveProperty('value', '');
  });

  it('Enter on the barcode of one variant adds that variant without the picker', async () => {
    const mount = await mountBrowser();
    await type(mount, '8992003');
    fireEvent.keyDown(searchBox(), { key: 'Enter' });
    await mount.settle();
    expect(cartOf(mount)).toEqual([['S-TEH-L', 1]]);
    expect(mount.opened).toHaveLength(0);
  });

  it('Enter on the product own barcode opens the picker on its active variants only and empties the box', async () => {
    const products = PRODUCTS.map((item) => (item.id === 'P-TEH' ? ({ ...item, barcode: 'TEH-001' } as BaseProduct) : item));
    const mount = await mountBrowser(products);
    await type(mount, 'teh-001');
    expect(shownIds()).toEqual(['P-TEH']);
    fireEvent.keyDown(searchBox(), { key: 'Enter' });
    await mount.settle();
    expect(mount.opened.map((entry) => entry.skus.map((item) => item.id))).toEqual([['S-TEH-S', 'S-TEH-M', 'S-TEH-L']]);
    expect(searchBox()).toHaveProperty('value', '');
    const picker = within(screen.getByRole('dialog', { name: 'Teh Tarik' }));
    expect(picker.getAllByTestId('variant-option')).toHaveLength(3);
    fireEvent.click(picker.getByRole('button', { name: /^Tambah ke Keranjang/ }));
    await mount.settle();
    expect(cartOf(mount)).toEqual([['S-TEH-M', 1]]);
  });

  it('the scan button fills the search box with the scanned code only', async () => {
    const mount = await mountBrowser();
    fireEvent.click(screen.getByRole('button', { name: 'Scan barcode' }));
    const calls = vi.mocked(mount.shell.handleOpenScanner).mock.calls;
    expect(calls).toHaveLength(1);
    const [onScan, keepOpen] = calls[0];
    expect(keepOpen).toBeFalsy();
    act(() => onScan?.('8991001'));
    await mount.settle();
    expect(searchBox()).toHaveProperty('value', '8991001');
    expect(mount.pos().state.cart).toEqual([]);
    fireEvent.click(screen.getByRole('button', { name: 'Clear' }));
    await mount.settle();
    expect(searchBox()).toHaveProperty('value', '');
  });
});

describe('search mode', () => {
  /** A phone-sized window: the layout's media query matches (jsdom has no media queries of its own). */
  const original = window.matchMedia;
  afterEach(() => {
    window.matchMedia = original;
  });
  const phone = () => {
    window.matchMedia = ((query: string) =>
      ({
        matches: query === '(max-width: 639px)',
        media: query,
        onchange: null,
        addEventListener: () => undefined,
        removeEventListener: () => undefined,
        addListener: () => undefined,
        removeListener: () => undefined,
        dispatchEvent: () => false,
      }) as MediaQueryList) as typeof window.matchMedia;
  };

  it('on the phone with the cart sheet closed, Enter on a known barcode only searches for it', async () => {
    phone();
    const mount = await mountBrowser();
    await type(mount, ' 8991001 ');
    fireEvent.keyDown(searchBox(), { key: 'Enter' });
    await mount.settle();
    expect(mount.pos().state.cart).toEqual([]);
    expect(mount.pos().state.searchQuery).toBe('8991001');
    expect(shownIds()).toEqual(['P-KOPI']);
  });

  it('away from the sales view a known barcode only searches for it', async () => {
    const mount = await mountBrowser();
    act(() => mount.pos().setView('inventory'));
    await type(mount, '8992002');
    fireEvent.keyDown(searchBox(), { key: 'Enter' });
    await mount.settle();
    expect(mount.pos().state.cart).toEqual([]);
    expect(searchBox()).toHaveProperty('value', '8992002');
    expect(mount.opened).toHaveLength(0);
  });
});

// The cart panel in the real provider: line quantities and removal, line discounts through the
// item discount dialog, the adjustment, the order review, the payment tiles and the pay
// hand-off with its delivery-address rule.
import { act, fireEvent, screen, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { AppShellActions } from '../../core/appShell/shellActions';
import { STAFF_PERMISSIONS } from '../../storage/defaults';
import type { CartLine, Customer, PaymentMethod, PriceTier, ShopSettings } from '../../storage/types';
import { COFFEE, COFFEE_PRODUCT, mountCheckout, type CheckoutMount, setUpProviderTests } from '../../test/checkoutHarness';
import { cartLine, paymentMethod, tier, user } from '../../test/stateFixtures';
import { ItemDiscountDialog, MorePaymentsDialog } from './cartDialogs';
import { CartPanel } from './CartPanel';

setUpProviderTests();

type Slot = { kind: 'discount'; line: CartLine } | { kind: 'more' } | null;

/** The panel with App's part: shell actions, and the item discount and more-payments dialogs in their slot. */
function panelScreen() {
  let open: (slot: Slot) => void = () => undefined;
  const shell: AppShellActions = {
    navigateTo: vi.fn(),
    handleOpenScanner: vi.fn(),
    openProductEditor: vi.fn(),
    openVariantPicker: vi.fn(),
    openCustomerForm: vi.fn(),
    openItemDiscount: (line) => act(() => open({ kind: 'discount', line })),
    openMorePayments: () => act(() => open({ kind: 'more' })),
    openMobileCart: vi.fn(),
    openMobileSidebar: vi.fn(),
    isMobile: false,
  };
  const onPay = vi.fn();
  function Screen() {
    const [slot, setSlot] = useState<Slot>(null);
    open = setSlot;
    const close = () => setSlot(null);
    return (
      <>
        <CartPanel shell={shell} onPay={onPay} />
        {slot?.kind === 'discount' && <ItemDiscountDialog payload={{ line: slot.line }} onClose={close} shell={shell} />}
        {slot?.kind === 'more' && <MorePaymentsDialog payload={null} onClose={close} shell={shell} />}
      </>
    );
  }
  return { shell, onPay, Screen };
}

interface Panel extends CheckoutMount {
  shell: AppShellActions;
  onPay: ReturnType<typeof vi.fn>;
}

/** The panel over a cart of `lines` (none: the harness's one coffee at 47,500). */
async function mountPanel(options: { lines?: CartLine[]; settings?: Partial<ShopSettings>; tiers?: PriceTier[] } = {}): Promise<Panel> {
  const screenParts = panelScreen();
  const mount = await mountCheckout(<screenParts.Screen />, { settings: options.settings });
  if (options.tiers) act(() => mount.pos().dispatch({ type: 'SET_PRICE_TIERS', payload: options.tiers as PriceTier[] }));
  if (options.lines) act(() => mount.pos().dispatch({ type: 'SET_CART', payload: options.lines as CartLine[] }));
  await mount.settle();
  return { ...mount, shell: screenParts.shell, onPay: screenParts.onPay };
}

const button = (name: string | RegExp) => screen.getByRole('button', { name });
const line = (skuId: string) => within(document.querySelector(`[data-testid="cart-line"][data-sku-id="${skuId}"]`) as HTMLElement);
const quantities = (mount: CheckoutMount) => mount.pos().state.cart.map((item) => [item.skuId, item.quantity]);
const toastTexts = () => screen.queryAllByRole('status').map((toast) => toast.textContent);
const click = async (mount: CheckoutMount, element: HTMLElement) => {
  fireEvent.click(element);
  await mount.settle();
};
const digits = (text: string | null | undefined) => (text ?? '').replace(/\D/g, '');

describe('lines', () => {
  it('"+" and "−" change the quantity; "−" stops at 1; the remove button takes the line out', async () => {
    const mount = await mountPanel({ lines: [cartLine('A', { productName: 'Kopi', variantLabel: ' Large ' }), cartLine('B', { productName: 'Teh' })] });
    expect(line('A').getByText('Large')).toBeInTheDocument();
    expect(line('A').getByRole('button', { name: '-' })).toHaveProperty('disabled', true);
    await click(mount, line('A').getByRole('button', { name: '+' }));
    await click(mount, line('A').getByRole('button', { name: '+' }));
    expect(quantities(mount)).toEqual([['A', 3], ['B', 1]]);
    expect(line('A').getByRole('textbox', { name: 'Quantity' })).toHaveProperty('value', '3');
    await click(mount, line('A').getByRole('button', { name: '-' }));
    expect(quantities(mount)).toEqual([['A', 2], ['B', 1]]);
    await click(mount, line('B').getByRole('button', { name: 'Hapus' }));
    expect(quantities(mount)).toEqual([['A', 2]]);
  });

  const typed: [string, string, number][] = [
    ['a whole number', '4', 4],
    ['blanks around it', ' 6 ', 6],
    ['letters', 'abc', 1],
    ['zero', '0', 1],
    ['a fraction', '2.5', 1],
    ['a negative number', '-3', 1],
  ];
  it.each(typed)('typing %s into the quantity field', async (_name, text, expected) => {
    const mount = await mountPanel({ lines: [cartLine('A', { quantity: 2 })] });
    const field = line('A').getByRole('textbox', { name: 'Quantity' });
    fireEvent.change(field, { target: { value: text } });
    fireEvent.blur(field);
    await mount.settle();
    expect(quantities(mount)).toEqual([['A', expected]]);
    expect(field).toHaveProperty('value', String(expected));
  });

  it('Enter in the quantity field applies it', async () => {
    const mount = await mountPanel({ lines: [cartLine('A')] });
    const field = line('A').getByRole('textbox', { name: 'Quantity' });
    field.focus();
    fireEvent.change(field, { target: { value: '7' } });
    fireEvent.keyDown(field, { key: 'Enter' });
    await mount.settle();
    expect(quantities(mount)).toEqual([['A', 7]]);
  });

  it('removing the last line shows the empty cart, and clearing empties it at once', async () => {
    const mount = await mountPanel();
    await click(mount, button('Hapus'));
    expect(screen.getByText('Pilih produk untuk memulai')).toBeInTheDocument();
    expect(button('Kosongkan Keranjang')).toHaveProperty('disabled', true);
    act(() => mount.pos().dispatch({ type: 'SET_CART', payload: [cartLine('A'), cartLine('B')] }));
    await click(mount, button('Kosongkan Keranjang'));
    expect(mount.pos().state.cart).toEqual([]);
  });

  it('a note is saved when the field is left; Escape brings the saved note back; the clear button empties it', async () => {
    const mount = await mountPanel({ lines: [cartLine('A')] });
    await click(mount, line('A').getByRole('button', { name: 'Tambah Catatan' }));
    const field = line('A').getByRole('textbox', { name: 'Tambah Catatan' });
    fireEvent.change(field, { target: { value: 'tanpa gula' } });
    fireEvent.blur(field);
    await mount.settle();
    expect(mount.pos().state.cart[0].note).toBe('tanpa gula');
    await click(mount, line('A').getByRole('button', { name: 'tanpa gula' }));
    fireEvent.change(line('A').getByRole('textbox', { name: 'Tambah Catatan' }), { target: { value: 'pedas' } });
    fireEvent.keyDown(line('A').getByRole('textbox', { name: 'Tambah Catatan' }), { key: 'Escape' });
    await mount.settle();
    expect(mount.pos().state.cart[0].note).toBe('tanpa gula');
    await click(mount, line('A').getByRole('button', { name: 'tanpa gula' }));
    await click(mount, line('A').getByRole('button', { name: 'Clear note' }));
    expect(mount.pos().state.cart[0].note).toBe('');
    expect(line('A').getByRole('button', { name: 'Tambah Catatan' })).toBeInTheDocument();
  });
});

describe('scan to cart', () => {
  it('opens the keep-open scanner; a known code is added, an unknown one gives the not-found toast', async () => {
    const mount = await mountPanel();
    await click(mount, button('Scan Barcode Belanja'));
    const calls = vi.mocked(mount.shell.handleOpenScanner).mock.calls;
    expect(calls).toHaveLength(1);
    const [onScan, keepOpen] = calls[0];
    expect(keepOpen).toBe(true);
    act(() => {
      mount.pos().dispatch({ type: 'SET_BASE_PRODUCTS', payload: [COFFEE_PRODUCT] });
      mount.pos().dispatch({ type: 'SET_SKUS', payload: [{ ...COFFEE, barcode: '8990001' }] });
    });
    // A second scan of the coffee adds a unit even from another view: the scanner forces the add.
    act(() => mount.pos().setView('inventory'));
    act(() => onScan?.('8990001'));
    await mount.settle();
    expect(quantities(mount)).toEqual([['S1', 2]]);
    act(() => onScan?.('0000'));
    await mount.settle();
    expect(screen.getAllByRole('alert').map((toast) => toast.textContent)).toEqual(['Barcode "0000" tidak ditemukan']);
    expect(quantities(mount)).toEqual([['S1', 2]]);
  });
});

describe('prices and line discounts', () => {
  // Three or more cost 9,000 instead of 10,000.
  const tiered = () => cartLine('A', { productName: 'Kopi', price: 10000, activePrice: 10000, quantity: 3, cost: 8500 });

  it('a tier price shows struck list price and the badge; a 10 % discount then shows 8,100 with 9,000 struck and below cost', async () => {
    const mount = await mountPanel({ lines: [tiered()], tiers: [tier('T1', 'A', 3, 9000)] });
    expect(digits(line('A').getByTestId('line-unit-price').textContent)).toBe('9000');
    expect(digits(line('A').getByTestId('line-unit-price').nextElementSibling?.textContent)).toBe('10000');
    expect(line('A').getByText('Harga Qty')).toBeInTheDocument();
    expect(line('A').queryByText('Di Bawah Modal')).toBeNull();

    await click(mount, line('A').getByRole('button', { name: 'Terapkan Diskon' }));
    const dialog = within(screen.getByRole('dialog', { name: 'Diskon Item' }));
    expect(dialog.getByText('Harga Qty')).toBeInTheDocument();
    await click(mount, dialog.getByRole('button', { name: 'Persentase' }));
    fireEvent.change(dialog.getByRole('spinbutton', { name: 'Nilai Diskon' }), { target: { value: '10' } });
    await mount.settle();
    expect(digits(dialog.getByTestId('discount-preview').textContent)).toBe('8100324300'); // 8,100 × 3 = 24,300
    await click(mount, dialog.getByRole('button', { name: 'Terapkan Diskon' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(mount.pos().state.cart[0]).toMatchObject({ discount: 10, discountType: 'percentage' });
    expect(digits(line('A').getByTestId('line-unit-price').textContent)).toBe('8100');
    expect(digits(line('A').getByTestId('line-unit-price').nextElementSibling?.textContent)).toBe('9000');
    expect(line('A').getByText('10%')).toBeInTheDocument();
    expect(line('A').getByText('Di Bawah Modal')).toBeInTheDocument();
    expect(line('A').getByRole('button', { name: 'Diskon' })).toBeInTheDocument();
  });

  const discounts: [string, 'Nominal' | 'Persentase', string, number, number][] = [
    ['an amount', 'Nominal', '2500', 2500, 7500],
    ['a percentage', 'Persentase', '25', 25, 7500],
    ['an amount above the price is clamped to the price', 'Nominal', '15000', 10000, 0],
    ['a percentage above 100 is clamped to 100', 'Persentase', '150', 100, 0],
  ];
  it.each(discounts)('%s', async (_name, kind, typedValue, stored, unit) => {
    const mount = await mountPanel({ lines: [cartLine('A', { quantity: 2 })] });
    await click(mount, line('A').getByRole('button', { name: 'Terapkan Diskon' }));
    const dialog = within(screen.getByRole('dialog'));
    await click(mount, dialog.getByRole('button', { name: kind }));
    fireEvent.change(dialog.getByRole('spinbutton'), { target: { value: typedValue } });
    await mount.settle();
    await click(mount, dialog.getByRole('button', { name: 'Terapkan Diskon' }));
    expect(mount.pos().state.cart[0].discount).toBe(stored);
    expect(digits(line('A').getByTestId('line-unit-price').textContent)).toBe(String(unit));
    expect(digits(screen.getByTestId('cart-total').textContent)).toBe(String(unit * 2));
  });

  const refused: [string, string][] = [
    ['empty', ''],
    ['zero', '0'],
    ['negative', '-5'],
    ['not a number', 'e'],
  ];
  it.each(refused)('a value that is %s cannot be applied', async (_name, value) => {
    const mount = await mountPanel({ lines: [cartLine('A')] });
    await click(mount, line('A').getByRole('button', { name: 'Terapkan Diskon' }));
    const dialog = within(screen.getByRole('dialog'));
    fireEvent.change(dialog.getByRole('spinbutton'), { target: { value } });
    await mount.settle();
    expect(dialog.getByRole('button', { name: 'Terapkan Diskon' })).toHaveProperty('disabled', true);
    expect(dialog.queryByTestId('discount-preview')).toBeNull();
    expect(mount.pos().state.cart[0].discount).toBe(0);
  });

  it('reopens on the line discount, switching the type empties the value, and the discount can be removed', async () => {
    const mount = await mountPanel({ lines: [cartLine('A', { discount: 15, discountType: 'percentage' })] });
    await click(mount, line('A').getByRole('button', { name: 'Diskon' }));
    const dialog = within(screen.getByRole('dialog'));
    expect(dialog.getByRole('button', { name: 'Persentase' }).getAttribute('aria-pressed')).toBe('true');
    expect(dialog.getByRole('spinbutton')).toHaveProperty('value', '15');
    expect(dialog.getByText('Max 100%')).toBeInTheDocument();
    await click(mount, dialog.getByRole('button', { name: 'Nominal' }));
    expect(dialog.getByRole('spinbutton')).toHaveProperty('value', '');
    expect(dialog.getByText(/^Max Rp/)).toBeInTheDocument();
    await click(mount, dialog.getByRole('button', { name: 'Hapus Diskon' }));
    expect(mount.pos().state.cart[0]).toMatchObject({ discount: 0, discountType: 'nominal' });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it.each([
    [true, 1],
    [false, 0],
  ])('the discount button with the user permission %s', async (allowed, shown) => {
    const mount = await mountPanel({ lines: [cartLine('A')] });
    act(() => mount.pos().dispatch({ type: 'LOGIN', payload: user('U1', { permissions: { ...STAFF_PERMISSIONS, showDiscountButton: allowed } }) }));
    await mount.settle();
    expect(line('A').queryAllByRole('button', { name: 'Terapkan Diskon' })).toHaveLength(shown);
  });
});

describe('the adjustment', () => {
  it('is disabled on an empty cart', async () => {
    const mount = await mountPanel({ lines: [] });
    expect(button('+ Adjustment')).toHaveProperty('disabled', true);
    expect(mount.pos().state.cart).toEqual([]);
  });

  it('adds a signed line that changes the total, counted on the button, listed in the review', async () => {
    const mount = await mountPanel({ lines: [cartLine('A', { productName: 'Kopi', price: 10000, activePrice: 10000, quantity: 2 })] });
    await click(mount, button('+ Adjustment'));
    const dialog = within(screen.getByRole('dialog', { name: '+ Adjustment' }));
    fireEvent.change(dialog.getByPlaceholderText('Contoh: Selisih GoFood'), { target: { value: ' Selisih GoFood ' } });
    fireEvent.change(dialog.getByPlaceholderText('Contoh: 1200 atau -1200'), { target: { value: '-1200' } });
    await click(mount, dialog.getByRole('button', { name: 'Masukkan Adjustment' }));
    expect(screen.queryByRole('dialog')).toBeNull();
    const adjustment = mount.pos().state.cart[1];
    expect(adjustment).toMatchObject({ productName: 'Selisih GoFood', quantity: 1 });
    expect(digits(screen.getByTestId('cart-total').textContent)).toBe('18800');
    expect(button(/\+ Adjustment/).getAttribute('title')).toBe('Adjustment (1)');
    const shown = line(adjustment.skuId);
    expect(shown.getByText('(Adjustment)')).toBeInTheDocument();
    expect(shown.getByText(/^-Rp/)).toBeInTheDocument();
    expect(shown.queryByRole('textbox', { name: 'Quantity' })).toBeNull();

    await click(mount, button('Order Rekap'));
    const review = within(screen.getByRole('dialog', { name: 'Ringkasan Pesanan' }));
    expect(review.getByText('ORDER REKAP')).toBeInTheDocument();
    expect(review.getByText('3 item')).toBeInTheDocument();
    expect(review.getByText('2x')).toBeInTheDocument();
    expect(review.getByText('Nominal')).toBeInTheDocument();
    expect(review.getAllByText(/^-Rp\s?1\.200$/)).toHaveLength(2);
    await click(mount, review.getByRole('button', { name: 'Tutup & Lanjutkan' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  const cases: [string, string, string, boolean, string | null][] = [
    ['a blank label', '   ', '1000', true, null],
    ['an empty amount', 'Ongkir', '', true, null],
    ['a zero amount', 'Ongkir', '0', true, null],
    ['an amount that is not a number', 'Ongkir', 'abc', false, 'Nominal adjustment harus diisi'],
    ['an endless amount', 'Ongkir', 'Infinity', false, 'Nominal adjustment harus diisi'],
  ];
  it.each(cases)('refuses %s', async (_name, label, amount, disabled, warning) => {
    const mount = await mountPanel();
    await click(mount, button('+ Adjustment'));
    const dialog = within(screen.getByRole('dialog'));
    fireEvent.change(dialog.getByPlaceholderText('Contoh: Selisih GoFood'), { target: { value: label } });
    fireEvent.change(dialog.getByPlaceholderText('Contoh: 1200 atau -1200'), { target: { value: amount } });
    await mount.settle();
    const submit = dialog.getByRole('button', { name: 'Masukkan Adjustment' });
    expect(submit).toHaveProperty('disabled', disabled);
    await click(mount, submit);
    expect(mount.pos().state.cart).toHaveLength(1);
    expect(toastTexts()).toEqual(warning ? [warning] : []);
    expect(screen.getByRole('dialog')).toBeInTheDocument();
  });

  it('cancel closes and empties both fields', async () => {
    const mount = await mountPanel();
    await click(mount, button('+ Adjustment'));
    fireEvent.change(screen.getByPlaceholderText('Contoh: Selisih GoFood'), { target: { value: 'Tip' } });
    fireEvent.change(screen.getByPlaceholderText('Contoh: 1200 atau -1200'), { target: { value: '500' } });
    await click(mount, button('Batal'));
    expect(screen.queryByRole('dialog')).toBeNull();
    await click(mount, button('+ Adjustment'));
    expect(screen.getByPlaceholderText('Contoh: Selisih GoFood')).toHaveProperty('value', '');
    expect(screen.getByPlaceholderText('Contoh: 1200 atau -1200')).toHaveProperty('value', '');
    expect(mount.pos().state.cart).toHaveLength(1);
  });
});

describe('details', () => {
  it('the manual discount: typed as an amount, switched to a percentage keeping the value, removed', async () => {
    const mount = await mountPanel({ settings: { taxRate: 10 } });
    expect(screen.queryByTestId('cart-summary')).toBeNull();
    await click(mount, button('Rincian'));
    const summary = () => screen.getByTestId('cart-summary').textContent;
    expect(summary()).toMatch(/^SubtotalRp\s?47\.500Pajak \(10%\)Rp\s?4\.750$/);
    const editor = within(screen.getByTestId('manual-discount'));
    fireEvent.change(editor.getByRole('spinbutton', { name: 'Diskon Manual' }), { target: { value: '10' } });
    await mount.settle();
    expect(mount.pos().state).toMatchObject({ manualDiscount: 10, manualDiscountType: 'nominal' });
    await click(mount, editor.getByRole('button', { name: '%' }));
    expect(mount.pos().state).toMatchObject({ manualDiscount: 10, manualDiscountType: 'percentage' });
    expect(editor.getByText(/^-Rp\s?4\.750$/)).toBeInTheDocument();
    expect(summary()).toMatch(/Diskon Manual-Rp\s?4\.750/);
    await click(mount, editor.getByRole('button', { name: 'Hapus' }));
    expect(mount.pos().state).toMatchObject({ manualDiscount: 0, manualDiscountType: 'nominal' });
    expect(editor.getByRole('spinbutton', { name: 'Diskon Manual' })).toHaveProperty('value', '');
    await click(mount, button('Rincian'));
    expect(screen.queryByTestId('cart-summary')).toBeNull();
  });
});

describe('paying', () => {
  it('the pay button is disabled on an empty cart and while a payment is processed; otherwise it hands off', async () => {
    const mount = await mountPanel();
    await click(mount, button('Bayar Sekarang'));
    expect(mount.onPay).toHaveBeenCalledTimes(1);
    act(() => mount.pos().dispatch({ type: 'SET_IS_PROCESSING', payload: true }));
    expect(button('Bayar Sekarang')).toHaveProperty('disabled', true);
    act(() => mount.pos().dispatch({ type: 'SET_IS_PROCESSING', payload: false }));
    act(() => mount.pos().clearCart());
    await mount.settle();
    expect(button('Bayar Sekarang')).toHaveProperty('disabled', true);
    expect(button('Order Rekap')).toHaveProperty('disabled', true);
    expect(button('Simpan Draft')).toHaveProperty('disabled', true);
    fireEvent.click(button('Bayar Sekarang'));
    expect(mount.onPay).toHaveBeenCalledTimes(1);
  });

  const customer: Customer = { id: 'C1', name: 'Sari Dewi', phone: '0812', address: 'Jl. Melati 5', isMember: false, points: 0 };

  it('a delivery without an address is refused with "Alamat pengantaran wajib diisi"; with one it hands off', async () => {
    const mount = await mountPanel({ settings: { deliveryEnabled: true } });
    await click(mount, screen.getByTestId('order-type-button'));
    expect(screen.getAllByRole('menuitemradio').map((item) => item.textContent)).toEqual(['Take Away', 'Delivery']);
    await click(mount, screen.getByRole('menuitemradio', { name: 'Delivery' }));
    expect(mount.pos().state.orderType).toBe('delivery');
    const details = within(screen.getByTestId('delivery-details'));

    await click(mount, button('Bayar Sekarang'));
    expect(mount.onPay).not.toHaveBeenCalled();
    expect(toastTexts()).toEqual(['Alamat pengantaran wajib diisi']);

    fireEvent.change(details.getByRole('textbox', { name: 'Alamat Pengantaran' }), { target: { value: '   ' } });
    await click(mount, button('Bayar Sekarang'));
    expect(mount.onPay).not.toHaveBeenCalled();

    fireEvent.change(details.getByRole('textbox', { name: 'Alamat Pengantaran' }), { target: { value: 'Jl. Kenanga 2' } });
    fireEvent.change(details.getByRole('spinbutton', { name: 'Ongkir' }), { target: { value: '5000' } });
    await click(mount, button('Bayar Sekarang'));
    expect(mount.onPay).toHaveBeenCalledTimes(1);
    expect(mount.pos().state.onlineOrderContext).toMatchObject({ customerAddress: 'Jl. Kenanga 2', deliveryFee: 5000, deliveryMode: 'internal' });
    expect(digits(screen.getByTestId('cart-total').textContent)).toBe('52500');
  });

  it('choosing delivery takes the selected customer address; taking the order away again needs none', async () => {
    const mount = await mountPanel({ settings: { deliveryEnabled: true } });
    act(() => mount.pos().setSelectedCustomer(customer));
    await click(mount, screen.getByTestId('order-type-button'));
    await click(mount, screen.getByRole('menuitemradio', { name: 'Delivery' }));
    expect(screen.getByRole('textbox', { name: 'Alamat Pengantaran' })).toHaveProperty('value', 'Jl. Melati 5');
    await click(mount, button('Bayar Sekarang'));
    expect(mount.onPay).toHaveBeenCalledTimes(1);

    act(() => mount.pos().dispatch({ type: 'SET_ONLINE_ORDER_CONTEXT', payload: { customerAddress: '' } }));
    await click(mount, screen.getByTestId('order-type-button'));
    await click(mount, screen.getByRole('menuitemradio', { name: 'Take Away' }));
    expect(screen.queryByTestId('delivery-details')).toBeNull();
    await click(mount, button('Bayar Sekarang'));
    expect(mount.onPay).toHaveBeenCalledTimes(2);
  });

  it('an online cart on delivery is not held to the address rule', async () => {
    const mount = await mountPanel({ settings: { deliveryEnabled: true } });
    act(() => {
      mount.pos().dispatch({ type: 'SET_CART_SOURCE', payload: { source: 'online', ref: 'ORD-9' } });
      mount.pos().setOrderType('delivery');
    });
    await click(mount, button('Bayar Sekarang'));
    expect(mount.onPay).toHaveBeenCalledTimes(1);
    expect(toastTexts()).toEqual([]);
  });

  const method = (id: string, sortOrder: number, isActive = true): PaymentMethod =>
    paymentMethod(id, { name: `M-${id}`, icon: '💳', isActive, sortOrder });

  it('with five active methods: three tiles by order and "More"; the sheet holds the rest and Split', async () => {
    const paymentMethods = [method('e', 5), method('a', 1), method('off', 0, false), method('c', 3), method('b', 2), method('d', 4)];
    const mount = await mountPanel({ settings: { paymentMethods } });
    const tiles = screen.getAllByRole('button').map((tile) => tile.textContent ?? '');
    expect(tiles.filter((text) => /^(💳M-|⋯|✂️)/.test(text))).toEqual(['💳M-a', '💳M-b', '💳M-c', '⋯More']);

    await click(mount, button('M-b'));
    expect(mount.pos().state.paymentMethod).toBe('b');
    await click(mount, button(/^More$/));
    const sheet = within(screen.getByRole('dialog', { name: 'Metode Lainnya' }));
    expect(sheet.getAllByRole('button').map((tile) => tile.textContent)).toEqual(['💳M-d', '💳M-e', '✂️Split']);
    await click(mount, sheet.getByRole('button', { name: /M-e/ }));
    expect(mount.pos().state.paymentMethod).toBe('e');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(button(/^More$/).getAttribute('aria-pressed')).toBe('true');

    await click(mount, button(/^More$/));
    await click(mount, screen.getByTestId('more-payments').parentElement as HTMLElement);
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(mount.pos().state.paymentMethod).toBe('e');
  });

  it('the points button redeems what the subtotal allows, and warns without points', async () => {
    const loyalty: Partial<ShopSettings> = { loyaltyEnabled: true, loyaltySettings: { spendingRequirement: 10000, pointsEarned: 1, redeemValue: 100 } };
    const mount = await mountPanel({ lines: [cartLine('A', { price: 25000, activePrice: 25000 })], settings: loyalty });
    const member: Customer = { ...customer, isMember: true, points: 40 };
    act(() => {
      mount.pos().dispatch({ type: 'SET_CUSTOMERS', payload: [member] });
      mount.pos().setSelectedCustomer(member);
    });
    await mount.settle();
    await click(mount, button('Gunakan Poin'));
    expect(mount.pos().state.pointsToRedeem).toBe(40);
    await click(mount, button('Menggunakan 40 PTS'));
    expect(mount.pos().state.pointsToRedeem).toBe(0);

    const poor = { ...member, points: 0 };
    act(() => mount.pos().setSelectedCustomer(poor));
    await click(mount, button('Gunakan Poin'));
    expect(mount.pos().state.pointsToRedeem).toBe(0);
    expect(toastTexts()).toEqual(['Poin tidak cukup atau rincian belum siap']);
  });
});

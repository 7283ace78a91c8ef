// The payment dialogs in the real provider: which one opens, what each finishes with, and that
// no finishing control works while the payment is processed.
import { act, fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { BankAccount, Customer, PaymentMethod } from '../../storage/types';
import { fakePrintService, mountCheckout, type CheckoutMount, setUpProviderTests } from '../../test/checkoutHarness';
import { paymentMethod } from '../../test/stateFixtures';
import { PaymentModal } from './PaymentModal';

setUpProviderTests();

async function openPayment(methodId: string, options: Parameters<typeof mountCheckout>[1] = {}): Promise<CheckoutMount> {
  const printer = fakePrintService();
  const mount = await mountCheckout(<PaymentModal loadService={printer.load} />, options);
  act(() => {
    mount.pos().setPaymentMethod(methodId);
    mount.pos().setShowPaymentModal(true);
  });
  return mount;
}

const click = async (mount: CheckoutMount, element: HTMLElement) => {
  fireEvent.click(element);
  await mount.settle();
};
const button = (name: string | RegExp) => screen.getByRole('button', { name });
const dialog = () => screen.getByRole('dialog');

describe('the dialog each method opens', () => {
  const voucher = paymentMethod('voucher', { name: 'Voucher', icon: 'v', allowChange: true });
  const cases: [string, PaymentMethod[] | undefined, string][] = [
    ['cash', undefined, 'Tunai'],
    ['card', undefined, 'Transfer Bank'],
    ['digital', undefined, 'QR Pay'],
    ['split', undefined, 'Split Payment'],
    ['gone', undefined, 'Transfer Bank'],
    ['voucher', [voucher], 'Tunai'],
  ];
  it.each(cases)('%s (methods %j) opens "%s"', async (methodId, paymentMethods, title) => {
    await openPayment(methodId, { settings: paymentMethods ? { paymentMethods } : {} });
    expect(dialog().getAttribute('aria-label')).toBe(title);
  });

  it('the backdrop and the close button cancel without a sale', async () => {
    const mount = await openPayment('cash');
    await click(mount, screen.getByTestId('checkout-backdrop'));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(mount.pos().state.showPaymentModal).toBe(false);
    act(() => mount.pos().setShowPaymentModal(true));
    await click(mount, button('Tutup'));
    expect(mount.pos().state.showPaymentModal).toBe(false);
    expect(mount.sales).toHaveLength(0);
  });
});

describe('cash', () => {
  const keyboard = (key: string) => fireEvent.keyDown(window, { key });

  it('Enter with 40,000 tendered on 47,500 does nothing; the keypad to 50,000 finishes with 2,500 change', async () => {
    const mount = await openPayment('cash');
    for (const key of ['4', '0', '0', '0', '0']) act(() => keyboard(key));
    expect(screen.getByTestId('cash-received').textContent).toMatch(/40\.000/);
    expect(screen.getByTestId('cash-change').className).toMatch(/text-red/);
    expect(button('Selesaikan')).toHaveProperty('disabled', true);
    act(() => keyboard('Enter'));
    await mount.settle();
    expect(mount.sales).toHaveLength(0);

    await click(mount, button('Hapus semua'));
    for (const key of ['5', '0', '0', '0', '0']) await click(mount, button(key));
    await click(mount, button('Hapus 1 digit'));
    await click(mount, button('0'));
    expect(screen.getByTestId('cash-change').textContent).toMatch(/2\.500/);
    await click(mount, button('Selesaikan'));
    await mount.settle(10);
    expect(mount.sales).toHaveLength(1);
    expect(mount.sales[0]).toMatchObject({ paymentMethod: 'cash', total: 47500, tenderedAmount: 50000, change: 2500 });
    expect(screen.getByRole('dialog').getAttribute('aria-label')).toBe('Berhasil Terbayar');
  });

  it('keys: Backspace removes a digit, c clears, Escape closes', async () => {
    const mount = await openPayment('cash');
    for (const key of ['1', '2', '3', 'Backspace']) act(() => keyboard(key));
    expect(mount.pos().state.tenderedAmount).toBe('12');
    act(() => keyboard('c'));
    expect(mount.pos().state.tenderedAmount).toBe('0');
    act(() => keyboard('Escape'));
    expect(mount.pos().state.showPaymentModal).toBe(false);
  });

  it('"Uang Pas" and the quick amounts pay at once', async () => {
    const mount = await openPayment('cash');
    const quick = screen.getAllByTestId('quick-amount');
    expect(quick).toHaveLength(3);
    expect(screen.getByTestId('quick-exact').textContent).toBe('Uang Pas');
    await click(mount, quick[0]);
    await mount.settle(10);
    expect(mount.sales[0]).toMatchObject({ tenderedAmount: 50000, change: 2500 });
  });

  it('while the sale is being stored, finish, quick amounts and Enter do nothing more', async () => {
    const mount = await openPayment('cash');
    mount.holdSales();
    await click(mount, screen.getByTestId('quick-exact'));
    expect(mount.pos().state.isProcessing).toBe(true);
    for (const quick of [screen.getByTestId('quick-exact'), ...screen.getAllByTestId('quick-amount')]) expect(quick).toHaveProperty('disabled', true);
    expect(button('Selesaikan')).toHaveProperty('disabled', true);
    act(() => fireEvent.keyDown(window, { key: 'Enter' }));
    fireEvent.click(screen.getAllByTestId('quick-amount')[1]);
    mount.releaseSales();
    await mount.settle(10);
    expect(mount.sales).toHaveLength(1);
    expect(mount.sales[0]).toMatchObject({ tenderedAmount: 47500, change: 0 });
  });
});

describe('bank transfer', () => {
  it('with no account the confirmation stays off', async () => {
    await openPayment('card');
    expect(button('Konfirmasi Transfer')).toHaveProperty('disabled', true);
  });

  it('choosing an account allows the confirmation; the sale records no account and no change', async () => {
    const mount = await openPayment('card');
    const accounts: BankAccount[] = [
      { id: 'B1', name: 'BCA', acc: '123-456', color: 'bg-blue-600' },
      { id: 'B2', name: 'Mandiri', acc: '789', color: 'bg-yellow-500' },
    ];
    act(() => mount.pos().dispatch({ type: 'SET_BANK_ACCOUNTS', payload: accounts }));
    expect(screen.getByText('123-456')).toBeTruthy();
    await click(mount, screen.getByRole('button', { name: /Mandiri/ }));
    expect(screen.getByRole('button', { name: /Mandiri/ }).getAttribute('aria-pressed')).toBe('true');
    await click(mount, button('Konfirmasi Transfer'));
    await mount.settle(10);
    expect(mount.sales[0]).toMatchObject({ paymentMethod: 'card', tenderedAmount: 47500, change: 0 });
    expect(JSON.stringify(mount.sales[0])).not.toContain('Mandiri');
  });
});

describe('QR', () => {
  it('without a QR image shows "QR Belum Di-set" and cannot complete', async () => {
    await openPayment('digital');
    expect(screen.getByText('QR Belum Di-set')).toBeTruthy();
    expect(button('Selesaikan Transaksi')).toHaveProperty('disabled', true);
  });

  it('with the shop QR it completes', async () => {
    const mount = await openPayment('digital', { settings: { qrCodeImage: 'data:image/png;base64,iVBORw0KGgo=' } });
    expect(screen.getByRole('img', { name: 'QR' })).toBeTruthy();
    await click(mount, button('Selesaikan Transaksi'));
    await mount.settle(10);
    expect(mount.sales[0]).toMatchObject({ paymentMethod: 'digital', change: 0 });
  });

  it('shows the points discount under the total when loyalty is on', async () => {
    const mount = await openPayment('digital', { settings: { loyaltyEnabled: true, loyaltySettings: { spendingRequirement: 10000, pointsEarned: 1, redeemValue: 100 } } });
    expect(screen.queryByTestId('points-redeemed')).toBeNull();
    const member: Customer = { id: 'C1', name: 'Sari', phone: '', isMember: true, points: 50 };
    act(() => {
      mount.pos().dispatch({ type: 'SET_CUSTOMERS', payload: [member] });
      mount.pos().setSelectedCustomer(member);
    });
    act(() => mount.pos().setPointsToRedeem(20));
    expect(screen.getByTestId('points-redeemed').textContent).toMatch(/^Poin ditukarkan: -Rp\s?2\.000$/);
  });
});

describe('split', () => {
  const amountField = () => within(dialog()).getByRole('spinbutton');
  const methodField = () => within(dialog()).getByRole('combobox');
  const type = (element: HTMLElement, value: string) => fireEvent.change(element, { target: { value } });

  it('a card part larger than what remains is refused; a cash part may be larger and gives change', async () => {
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    const mount = await openPayment('split', { cartUnits: 2 }); // 95,000
    expect(amountField()).toHaveProperty('value', '95000');
    expect(button('Konfirmasi & Bayar')).toHaveProperty('disabled', true);
    type(amountField(), '60000');
    await click(mount, button('Tambah'));
    expect(amountField()).toHaveProperty('value', '35000');
    expect(screen.getByTestId('split-remaining').textContent).toMatch(/35\.000/);

    type(methodField(), 'card');
    type(amountField(), '50000');
    await click(mount, button('Tambah'));
    expect(alert).toHaveBeenCalledWith('Referensi/Nomor Approval dibutuhkan');
    type(within(dialog()).getByPlaceholderText('Input ref code...'), 'APR-1');
    await click(mount, button('Tambah'));
    expect(screen.getByRole('alert').textContent).toMatch(/melebihi sisa tagihan/);
    expect(within(screen.getByRole('list')).getAllByRole('listitem')).toHaveLength(1);

    await click(mount, button('Gunakan Sisa Tagihan'));
    await click(mount, button('Tambah'));
    expect(screen.getByText('Ref: APR-1')).toBeTruthy();
    expect(screen.getByTestId('split-remaining').className).toMatch(/text-green/);
    expect(button('Tambah')).toHaveProperty('disabled', true);
    await click(mount, button('Konfirmasi & Bayar'));
    await mount.settle(10);
    expect(mount.sales[0]).toMatchObject({
      paymentMethod: 'split',
      tenderedAmount: 95000,
      change: 0,
      payments: [
        { methodId: 'cash', amount: 60000 },
        { methodId: 'card', amount: 35000, reference: 'APR-1' },
      ],
    });
  });

  it('card first, then more cash than remains: change for the cash', async () => {
    const mount = await openPayment('split', { cartUnits: 2 });
    type(methodField(), 'card');
    type(amountField(), '60000');
    type(within(dialog()).getByPlaceholderText('Input ref code...'), 'X9');
    await click(mount, button('Tambah'));
    type(methodField(), 'cash');
    type(amountField(), '50000');
    await click(mount, button('Tambah'));
    expect(amountField()).toHaveProperty('value', '');
    await click(mount, button('Konfirmasi & Bayar'));
    await mount.settle(10);
    expect(mount.sales[0]).toMatchObject({ tenderedAmount: 110000, change: 15000 });
  });

  it('removing a part brings the remaining back', async () => {
    const mount = await openPayment('split');
    await click(mount, button('Tambah'));
    expect(button('Konfirmasi & Bayar')).toHaveProperty('disabled', false);
    await click(mount, button('Hapus'));
    expect(screen.getByText('Belum ada pembayaran ditambahkan')).toBeTruthy();
    expect(button('Konfirmasi & Bayar')).toHaveProperty('disabled', true);
  });
});

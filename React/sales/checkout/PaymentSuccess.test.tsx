// The success dialog against a fake print service: what prints by itself and in which order,
// when the dialog closes by itself, and the print buttons.
import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { Customer, ShopSettings } from '../../storage/types';
import { fakePrintService, mountCheckout, setUpProviderTests } from '../../test/checkoutHarness';
import { PaymentModal } from './PaymentModal';

vi.mock('./openLink', () => ({ openLink: vi.fn() }));

setUpProviderTests();

const RECEIPT_AUTO = { printerConfig: { autoPrint: true } } as Partial<ShopSettings>;
const KITCHEN_ON = { kitchenPrintConfig: { enabled: true } } as Partial<ShopSettings>;

/** A cash sale paid in full; the success dialog then shows with the given settings. */
async function completeSale(settings: Partial<ShopSettings>, prepare?: (printer: ReturnType<typeof fakePrintService>) => void) {
  const printer = fakePrintService();
  prepare?.(printer);
  const mount = await mountCheckout(<PaymentModal loadService={printer.load} />, { settings });
  act(() => {
    mount.pos().setPaymentMethod('cash');
    mount.pos().setShowPaymentModal(true);
  });
  act(() => mount.pos().finalizeOrder(50000));
  await mount.settle(10);
  expect(mount.sales).toHaveLength(1);
  return { mount, printer };
}

const successShown = () => screen.queryByRole('dialog', { name: 'Berhasil Terbayar' }) !== null;
const printButton = () => screen.queryByRole('button', { name: /^(Cetak|MENGHUBUNGKAN\.\.\.)$/ });

describe('automatic printing', () => {
  const cases: [string, Partial<ShopSettings>, string[], boolean][] = [
    ['receipt auto print closes the dialog by itself', RECEIPT_AUTO, ['receipt'], false],
    ['receipt then kitchen ticket', { ...RECEIPT_AUTO, ...KITCHEN_ON }, ['receipt', 'kitchen'], false],
    ['kitchen auto only: the dialog stays', KITCHEN_ON, ['kitchen'], true],
    [
      'kitchen printing without its auto print: receipt only',
      { printerConfig: { autoPrint: true }, kitchenPrintConfig: { enabled: true, autoPrint: false } } as Partial<ShopSettings>,
      ['receipt'],
      false,
    ],
    ['nothing automatic', {}, [], true],
    ['auto print not exactly true', { printerConfig: { autoPrint: 'yes' } } as unknown as Partial<ShopSettings>, [], true],
  ];
  it.each(cases)('%s', async (_label, settings, jobs, stays) => {
    const { mount, printer } = await completeSale(settings);
    await mount.settle(10);
    expect(printer.jobs.map((job) => job.kind)).toEqual(jobs);
    expect(successShown()).toBe(stays);
    expect(mount.pos().state.showSuccess).toBe(stays);
  });

  it('prints the completed sale, with the shop settings published to the print layer first', async () => {
    const { mount, printer } = await completeSale({ ...RECEIPT_AUTO, name: 'Toko Sari' });
    await mount.settle(10);
    expect(printer.jobs[0].sale).toMatchObject({ id: mount.sales[0].id, total: 47500, tenderedAmount: 50000 });
    expect(printer.jobs[0].settings).toMatchObject({ name: 'Toko Sari', printerConfig: { autoPrint: true } });
    expect(screen.getByText('Menghubungkan printer...')).toBeTruthy();
  });

  it('a failed automatic receipt keeps the dialog, shows the error and brings back the print button', async () => {
    const { mount, printer } = await completeSale(RECEIPT_AUTO, (p) => p.answers.receipt.push({ success: false, message: 'Printer offline' }));
    await mount.settle(10);
    expect(successShown()).toBe(true);
    expect(screen.getByRole('alert').textContent).toContain('Printer offline');
    expect(printButton()).not.toBeNull();
    // The print button prints again; the automatic print does not repeat on its own.
    fireEvent.click(printButton()!);
    await mount.settle(10);
    expect(printer.jobs.map((job) => job.kind)).toEqual(['receipt', 'receipt']);
    expect(mount.pos().state.showSuccess).toBe(true); // a print by hand never closes the dialog
  });

  it('a failure without a message reads "Print failed"', async () => {
    const { mount } = await completeSale(RECEIPT_AUTO, (p) => p.answers.receipt.push({ success: false, message: '' }));
    await mount.settle(10);
    expect(screen.getByRole('alert').textContent).toContain('Print failed');
  });

  it('while the receipt prints automatically there is no print button', async () => {
    const { mount } = await completeSale(RECEIPT_AUTO, (p) => p.holdJobs());
    await mount.settle(10);
    expect(successShown()).toBe(true);
    expect(printButton()).toBeNull();
  });
});

describe('printing by hand', () => {
  it('pressing print twice quickly starts one print; the button reads "MENGHUBUNGKAN..." meanwhile', async () => {
    const { mount, printer } = await completeSale({}, (p) => p.holdJobs());
    fireEvent.click(printButton()!);
    fireEvent.click(printButton()!);
    await mount.settle();
    expect(printButton()?.textContent).toBe('MENGHUBUNGKAN...');
    expect(printButton()).toHaveProperty('disabled', true);
    printer.release();
    await mount.settle(10);
    expect(printer.jobs.map((job) => job.kind)).toEqual(['receipt']);
    expect(printButton()?.textContent).toBe('Cetak');
  });

  it('the kitchen button needs kitchen printing and dining; it prints the ticket only', async () => {
    await completeSale({ kitchenPrintConfig: { enabled: true, autoPrint: false } } as Partial<ShopSettings>);
    expect(screen.queryByRole('button', { name: 'PRINT DAPUR' })).toBeNull();
    cleanup();
    const { mount, printer } = await completeSale(
      { diningEnabled: true, kitchenPrintConfig: { enabled: true, autoPrint: false } } as Partial<ShopSettings>,
      (p) => p.answers.kitchen.push({ success: false, message: '' }),
    );
    fireEvent.click(screen.getByRole('button', { name: 'PRINT DAPUR' }));
    await mount.settle(10);
    expect(printer.jobs.map((job) => job.kind)).toEqual(['kitchen']);
    expect(screen.getByText('Print dapur gagal')).toBeTruthy();
    expect(successShown()).toBe(true);
  });

  it('"Kembali ke Menu Utama" closes the payment and success dialogs', async () => {
    const { mount } = await completeSale({});
    fireEvent.click(screen.getByRole('button', { name: 'Kembali ke Menu Utama' }));
    await mount.settle();
    expect(mount.pos().state).toMatchObject({ showSuccess: false, showPaymentModal: false });
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});

describe('the points box', () => {
  const loyalty = { loyaltyEnabled: true, loyaltySettings: { spendingRequirement: 10000, pointsEarned: 1, redeemValue: 100 } } as Partial<ShopSettings>;

  it('shows the points a member earned', async () => {
    const printer = fakePrintService();
    const mount = await mountCheckout(<PaymentModal loadService={printer.load} />, { settings: loyalty });
    const member: Customer = { id: 'C1', name: 'Sari', isMember: true, points: 0 };
    act(() => {
      mount.pos().dispatch({ type: 'SET_CUSTOMERS', payload: [member] });
      mount.pos().setSelectedCustomer(member);
      mount.pos().setPaymentMethod('cash');
    });
    act(() => mount.pos().finalizeOrder(50000));
    await mount.settle(10);
    expect(screen.getByTestId('points-earned').textContent).toBe('Poin didapat+4 PTS');
  });

  it('shows none without a customer', async () => {
    await completeSale(loyalty);
    expect(screen.queryByTestId('points-earned')).toBeNull();
  });
});

// The full-screen invoice: list prices, the totals rows and their conditions, the delivery
// block, the actions offered, and one print for two presses.
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cartLine, transaction } from '../../test/stateFixtures';
import type { Transaction } from '../../storage/types';
import { mountReports } from '../__fixtures__/reportHarness';
import { InvoiceView } from './InvoiceView';

const printInvoice = vi.fn();
const printKitchenOrder = vi.fn();
vi.mock('../../printing/printService', () => ({ printInvoice: (...a: unknown[]) => printInvoice(...a), printKitchenOrder: (...a: unknown[]) => printKitchenOrder(...a) }));
const exportInvoicePDF = vi.fn();
vi.mock('../../printing/pdfDocuments', () => ({ exportInvoicePDF: (...a: unknown[]) => exportInvoicePDF(...a) }));

type BridgeWindow = Window & { AndroidBridge?: Record<string, unknown> };
afterEach(() => {
  cleanup();
  delete (window as BridgeWindow).AndroidBridge;
  vi.clearAllMocks();
});

// A tier sale: list 10.000, tier 9.000, 2 units; an adjustment line of +5.000; change 0.
const TIER_SALE: Transaction = transaction('T-1', {
  orderNumber: 'ORD-100',
  timestamp: new Date(2026, 11, 15, 10, 30).getTime(),
  items: [
    cartLine('kopi', { productName: 'Kopi', price: 10_000, activePrice: 9_000, quantity: 2 }),
    cartLine('adj', { productName: 'Ongkos bungkus', price: 5_000, activePrice: 5_000, quantity: 1, isAdjustment: true }),
  ],
  total: 23_000,
  tenderedAmount: 23_000,
  change: 0,
});

const rows = () => Array.from(screen.getByTestId('invoice-totals').querySelectorAll('[data-row]')).map((row) => [row.getAttribute('data-row'), row.querySelector('dd')?.textContent?.replace(/\s/g, ' ')]);

describe('InvoiceView', () => {
  it('shows list prices, a subtotal over every line and no change row for change 0', () => {
    mountReports(<InvoiceView />, { selected: TIER_SALE });
    const lines = screen.getByTestId('invoice-lines');
    expect(lines).toHaveTextContent('2 × Rp 10.000');
    expect(lines).toHaveTextContent('Rp 20.000');
    expect(rows()).toEqual([
      ['subtotal', 'Rp 25.000'],
      ['total', 'Rp 23.000'],
      ['paid', 'Rp 23.000'],
    ]);
    expect(screen.getByText('Order ID: ORD-100')).toBeInTheDocument();
  });

  it('lists the charges, points and split parts under their conditions', () => {
    const sale = transaction('T-2', {
      items: [cartLine('a', { price: 50_000, quantity: 1 })],
      discount: 5_000,
      tax: 4_500,
      serviceCharge: 0,
      deliveryFee: 10_000,
      pointsRedeemed: 20,
      pointsDiscount: 2_000,
      pointsEarned: 3,
      total: 57_500,
      tenderedAmount: 60_000,
      change: 2_500,
      paymentMethod: 'cash',
      payments: [
        { methodId: 'cash', amount: 30_000 },
        { methodId: 'ovo-x', amount: 30_000, reference: 'R1' },
      ],
    });
    mountReports(<InvoiceView />, { selected: sale });
    expect(rows()).toEqual([
      ['subtotal', 'Rp 50.000'],
      ['discount', '-Rp 5.000'],
      ['tax', 'Rp 4.500'],
      ['fee', 'Rp 10.000'],
      ['points', '-Rp 2.000'],
      ['earned', '+3 PTS'],
      ['total', 'Rp 57.500'],
      ['paid', 'Rp 60.000'],
      ['change', 'Rp 2.500'],
      ['split', ''],
      ['part-0', 'Rp 30.000'],
      ['part-1', 'Rp 30.000'],
    ]);
    const totals = screen.getByTestId('invoice-totals');
    expect(totals).toHaveTextContent('Poin ditukarkan (20 PTS)');
    expect(totals).toHaveTextContent('cash Cash');
    expect(totals).toHaveTextContent('Ovo-x');
    // Not "split": the facts name the method, not the parts.
    expect(within(screen.getByTestId('invoice-facts')).queryByText('Split Payment')).toBeNull();
    expect(screen.getByTestId('invoice-facts')).toHaveTextContent('Cash');
  });

  it('shows the delivery block of an online order once, with the view’s mode label and coordinates', () => {
    const sale = transaction('T-3', {
      source: 'online',
      onlineOrderRef: 'W-77',
      onlineDeliveryMode: 'internal',
      onlineCustomerNote: 'Pagar hijau',
      onlineCustomerLat: -6.2,
      onlineCustomerLng: 106.816666,
      orderType: 'delivery',
      queueNumber: 7,
    });
    mountReports(<InvoiceView />, { selected: sale, settings: { locale: 'en' } });
    const block = screen.getByTestId('invoice-delivery');
    expect(block).toHaveTextContent('Online Delivery Information');
    expect(block).toHaveTextContent('Ref: #W-77');
    expect(block).toHaveTextContent('Method: Store Courier');
    expect(block).toHaveTextContent('-6.200000, 106.816666');
    expect(screen.getAllByText('Note: Pagar hijau')).toHaveLength(1);
    expect(screen.getByTestId('invoice-chips')).toHaveTextContent('DeliveryQueue #007');
  });

  it('sends a delivery to a shop courier and writes the dispatch onto the sale', () => {
    const open = vi.spyOn(window, 'open').mockImplementation(() => null);
    const sale = transaction('T-4', { orderType: 'delivery', onlineDeliveryMode: 'internal', onlineCustomerAddress: 'Jl. Melati 5' });
    const { probe } = mountReports(<InvoiceView />, {
      selected: sale,
      deliveryDrivers: [{ id: 'D1', name: 'Budi', whatsapp: '0812', isActive: true } as never],
    });
    fireEvent.click(within(screen.getByTestId('invoice-delivery')).getByRole('button', { name: 'Kirim Kurir' }));
    fireEvent.click(screen.getByRole('button', { name: 'WhatsApp Budi' }));
    expect(open).toHaveBeenCalled();
    expect(probe.patchTransaction).toHaveBeenCalledWith('T-4', {
      deliveryDispatchMethod: 'whatsapp',
      deliveryDriverName: 'Budi',
      deliveryDriverPhone: '0812',
      deliveryDispatchedAt: expect.any(Number),
      deliveryDispatchBy: 'Admin',
    });
  });

  it('offers the PDF only where the bridge has exportPdf and toasts its answer', async () => {
    const first = mountReports(<InvoiceView />, { selected: TIER_SALE });
    expect(screen.queryByRole('button', { name: 'Unduh' })).toBeNull();
    first.unmount();
    (window as BridgeWindow).AndroidBridge = { exportPdf: () => undefined };
    exportInvoicePDF.mockResolvedValue({ success: false, message: '' });
    const { probe } = mountReports(<InvoiceView />, { selected: TIER_SALE });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Unduh' })));
    expect(exportInvoicePDF).toHaveBeenCalledWith(TIER_SALE);
    expect(probe.toasts).toContainEqual({ message: 'Unduh invoice gagal', type: 'error' });
  });

  it('previews the receipt, prints once for two presses and closes on success', async () => {
    let answer: (value: { success: boolean; message: string }) => void = () => undefined;
    printInvoice.mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    mountReports(<InvoiceView />, { selected: TIER_SALE, settings: { name: 'Warung Uji' } });
    fireEvent.click(screen.getByRole('button', { name: 'Cetak' }));
    const preview = screen.getByRole('dialog', { name: 'Pratinjau Cetak' });
    expect(within(preview).getByTestId('receipt-preview')).toHaveTextContent('Warung Uji');
    expect(within(preview).queryByText('Cetak Dapur')).toBeNull();
    const print = within(preview).getByRole('button', { name: 'Cetak' });
    await act(async () => {
      fireEvent.click(print);
      fireEvent.click(print);
    });
    expect(printInvoice).toHaveBeenCalledTimes(1);
    expect(within(preview).getByRole('button', { name: 'Mencetak...' })).toBeDisabled();
    await act(async () => answer({ success: true, message: 'ok' }));
    expect(screen.queryByRole('dialog', { name: 'Pratinjau Cetak' })).toBeNull();
  });

  it('prints the kitchen ticket while dining and kitchen printing are on', async () => {
    printKitchenOrder.mockResolvedValue({ success: true, message: '' });
    const { probe } = mountReports(<InvoiceView />, { selected: TIER_SALE, settings: { diningEnabled: true, kitchenPrintConfig: { enabled: true } as never } });
    fireEvent.click(screen.getByRole('button', { name: 'Cetak' }));
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Cetak Dapur' })));
    expect(printKitchenOrder).toHaveBeenCalledWith(TIER_SALE);
    expect(probe.toasts).toContainEqual({ message: 'Tiket dapur terkirim', type: 'success' });
  });

  it('goes back to the history and shows the placeholder without a sale', () => {
    const { probe } = mountReports(<InvoiceView />, { selected: TIER_SALE });
    fireEvent.click(screen.getByRole('button', { name: 'Kembali' }));
    expect(probe.view).toBe('history');
    expect(screen.getByText('Tidak ada transaksi yang dipilih')).toBeInTheDocument();
  });
});

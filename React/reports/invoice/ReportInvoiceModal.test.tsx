// The report invoice dialog: tier prices, the adjustment row apart from the subtotal, the
// change row always, split rows for any sale with parts, the fee in the delivery block only,
// the report's mode labels, one print for two presses and the PDF only with the bridge's export.
import { act, cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cartLine, transaction } from '../../test/stateFixtures';
import type { Transaction } from '../../storage/types';
import { mountReports } from '../__fixtures__/reportHarness';
import { ReportInvoiceModal } from './ReportInvoiceModal';

const exportInvoicePDF = vi.fn();
vi.mock('../../printing/pdfDocuments', () => ({ exportInvoicePDF: (...a: unknown[]) => exportInvoicePDF(...a) }));

type BridgeWindow = Window & { AndroidBridge?: Record<string, unknown>; __SHOP_SETTINGS__?: unknown };
afterEach(() => {
  cleanup();
  delete (window as BridgeWindow).AndroidBridge;
});

// 2 × Kopi at list 10.000, tier 9.000; an adjustment line of +5.000; total 23.000; change 0.
const SALE: Transaction = transaction('T-9', {
  orderNumber: '',
  items: [
    cartLine('kopi', { productName: 'Kopi', price: 10_000, activePrice: 9_000, quantity: 2, discount: 10, discountType: 'percentage' }),
    cartLine('adj', { productName: 'Bungkus', price: 5_000, activePrice: 5_000, quantity: 1, isAdjustment: true }),
  ],
  total: 23_000,
  tenderedAmount: 25_000,
  change: 0,
});

const rows = () =>
  Array.from(screen.getByTestId('invoice-totals').querySelectorAll('[data-row]')).map((row) => [row.getAttribute('data-row'), row.querySelector('dd')?.textContent?.replace(/\s/g, ' ')]);

function mount(sale: Transaction, extra: { printing?: boolean; settings?: Record<string, unknown> } = {}) {
  const props = { onBack: vi.fn(), onClose: vi.fn(), setPrinting: vi.fn() };
  let answer: () => void = () => undefined;
  const service = { printInvoice: vi.fn(() => new Promise<{ success: boolean; message: string }>((resolve) => (answer = () => resolve({ success: true, message: '' })))), printKitchenOrder: vi.fn() };
  const mounted = mountReports(<ReportInvoiceModal sale={sale} printing={extra.printing ?? false} {...props} loadService={async () => service} />, {
    settings: { name: 'Warung', currencySymbol: 'Rp', ...extra.settings },
  });
  return { ...mounted, props, service, answer: () => answer() };
}

describe('ReportInvoiceModal', () => {
  it('shows tier prices, the adjustment apart from the subtotal and a change row of 0', () => {
    mount(SALE);
    expect(screen.getByText('ORD-9')).toBeInTheDocument();
    const lines = screen.getByTestId('invoice-lines');
    expect(lines).toHaveTextContent('2 × Rp 9.000');
    expect(lines).toHaveTextContent('-10%');
    expect(within(lines).getByText('Adjustment')).toBeInTheDocument();
    expect(rows()).toEqual([
      ['subtotal', 'Rp 20.000'],
      ['adjustment', '+Rp 5.000'],
      ['total', 'Rp 23.000'],
      ['paid', 'Rp 25.000'],
      ['change', 'Rp 0'],
    ]);
  });

  it('treats a sale with parts as split and keeps the delivery fee in the delivery block', () => {
    const sale = transaction('T-10', {
      orderType: 'delivery',
      onlineDeliveryMode: 'internal',
      deliveryFee: 8_000,
      paymentMethod: 'cash',
      payments: JSON.stringify([{ methodId: 'CASH', amount: 10_000 }, { methodId: 'card', amount: 5_000, reference: 'AB12' }]) as never,
      total: 15_000,
    });
    mount(sale, { settings: { locale: 'en' } });
    expect(screen.getByTestId('invoice-facts')).toHaveTextContent('Split PaymentCashIDR 10,000');
    expect(screen.getByTestId('invoice-facts')).toHaveTextContent('Card (AB12)');
    expect(rows().map(([key]) => key)).toEqual(['subtotal', 'total', 'paid', 'part-0', 'part-1', 'change']);
    const block = screen.getByTestId('invoice-delivery');
    expect(block).toHaveTextContent('Method: Internal Courier');
    expect(block).toHaveTextContent('Delivery Fee: IDR 8,000');
    expect(screen.getByTestId('invoice-chips')).toHaveTextContent('Delivery');
  });

  it('prints once for two presses with the report copy of the settings', async () => {
    const { service, answer } = mount(SALE);
    const print = screen.getByRole('button', { name: /Cetak/ });
    await act(async () => {
      fireEvent.click(print);
      fireEvent.click(print);
    });
    expect(service.printInvoice).toHaveBeenCalledTimes(1);
    expect((window as BridgeWindow).__SHOP_SETTINGS__).toEqual(expect.objectContaining({ name: 'Warung', locale: 'id' }));
    expect((window as BridgeWindow).__SHOP_SETTINGS__).not.toHaveProperty('currencySymbol');
    await act(async () => answer());
  });

  it('offers the PDF only with the bridge export and parts by back and close', async () => {
    const first = mount(SALE);
    expect(screen.queryByRole('button', { name: /PDF/ })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Kembali' }));
    fireEvent.click(screen.getByRole('button', { name: 'Tutup' }));
    expect(first.props.onBack).toHaveBeenCalledTimes(1);
    expect(first.props.onClose).toHaveBeenCalledTimes(1);
    cleanup();
    (window as BridgeWindow).AndroidBridge = { exportPdf: () => undefined };
    exportInvoicePDF.mockResolvedValue({ success: true, message: '' });
    mount(SALE);
    await act(async () => fireEvent.click(screen.getByRole('button', { name: /PDF/ })));
    expect(exportInvoicePDF).toHaveBeenCalledWith(SALE);
  });
});

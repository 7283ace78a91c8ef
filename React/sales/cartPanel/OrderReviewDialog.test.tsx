// The order review on its own: one row per line with its detail, note, quantity or "Amount",
// the signed adjustment, and the footer sums, in both languages.
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { cartLine } from '../../test/stateFixtures';
import { panelLines } from './cartPanelModel';
import { OrderReviewDialog } from './OrderReviewDialog';

afterEach(cleanup);

const money = (amount: number) => `Rp${amount}`;

const lines = panelLines(
  [
    cartLine('A', { productName: 'Kopi', variantLabel: ' Large ', quantity: 2, price: 12000, activePrice: 12000, note: '  tanpa gula ' }),
    cartLine('B', { productName: 'Roti', quantity: 1, price: 8000, activePrice: 8000, discount: 50, discountType: 'percentage' }),
    cartLine('ADJ-1', { productName: 'Tip', isAdjustment: true, adjustmentLabel: 'Tip', price: 500, activePrice: 500 }),
    cartLine('ADJ-2', { productName: 'Selisih', isAdjustment: true, adjustmentLabel: 'Selisih', price: -1200, activePrice: -1200 }),
  ],
  'Adjustment',
);

function open(locale = 'id', adjustmentTotal = -700) {
  const onClose = vi.fn();
  render(<OrderReviewDialog isOpen onClose={onClose} lines={lines} subtotal={28000} adjustmentTotal={adjustmentTotal} total={27300} locale={locale} formatCurrency={money} />);
  return { onClose };
}

const rows = () => within(screen.getByRole('list')).getAllByRole('listitem');

describe('OrderReviewDialog', () => {
  it('lists every line with its detail, note, quantity and total', () => {
    open();
    expect(screen.getByText('ORDER REKAP')).toBeInTheDocument();
    expect(screen.getByRole('dialog', { name: 'Ringkasan Pesanan' })).toBeInTheDocument();
    expect(screen.getByText('5 item')).toBeInTheDocument();
    expect(rows().map((row) => row.textContent)).toEqual([
      'KopiLargeNote: tanpa gula2xRp24000',
      'Roti1xRp4000',
      'Tip(Adjustment)Nominal+Rp500',
      'Selisih(Adjustment)Nominal-Rp1200',
    ]);
  });

  it('the footer shows the subtotal, the adjustment sum only when not 0, and the total', () => {
    open();
    const footer = screen.getByRole('button', { name: 'Tutup & Lanjutkan' }).parentElement as HTMLElement;
    expect(Array.from(footer.querySelectorAll('p')).map((row) => row.textContent)).toEqual(['SubtotalRp28000', 'Adjustment-Rp700', 'TotalRp27300']);
    cleanup();
    open('id', 0);
    const plain = screen.getByRole('button', { name: 'Tutup & Lanjutkan' }).parentElement as HTMLElement;
    expect(Array.from(plain.querySelectorAll('p')).map((row) => row.textContent)).toEqual(['SubtotalRp28000', 'TotalRp27300']);
  });

  it('speaks English', () => {
    open('en');
    expect(screen.getByText('ORDER REVIEW')).toBeInTheDocument();
    expect(screen.getByRole('dialog', { name: 'Purchase Summary' })).toBeInTheDocument();
    expect(screen.getByText('5 items')).toBeInTheDocument();
    expect(within(rows()[2]).getByText('Amount')).toBeInTheDocument();
  });

  it('closes by its button and its backdrop, not by a click inside', () => {
    const { onClose } = open();
    fireEvent.click(screen.getByRole('dialog'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Tutup & Lanjutkan' }));
    fireEvent.click(screen.getByRole('dialog').parentElement as HTMLElement);
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

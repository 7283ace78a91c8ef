// The item discount dialog against the provider's entries: what it applies (the clamped value and
// its type), that it reads the line as the cart holds it now, and its texts in English.
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { POSContextValue } from '../../core/provider/posContextValue';
import { POSContext } from '../../core/provider/usePOS';
import { createInitialState } from '../../core/state/initialState';
import type { CartLine } from '../../storage/types';
import { cartLine } from '../../test/stateFixtures';
import { ItemDiscountModal } from './ItemDiscountModal';

afterEach(cleanup);

function open(item: CartLine, cart: CartLine[] = [item], locale = 'id') {
  const actions = {
    applyItemDiscountAction: vi.fn(async () => undefined),
    removeItemDiscount: vi.fn(async () => undefined),
  };
  const onClose = vi.fn();
  const value = { state: { ...createInitialState(), cart }, locale, formatCurrency: (amount: number) => `Rp${amount}`, ...actions } as unknown as POSContextValue;
  render(
    <POSContext.Provider value={value}>
      <ItemDiscountModal isOpen onClose={onClose} item={item} />
    </POSContext.Provider>,
  );
  return { ...actions, onClose, dialog: within(screen.getByRole('dialog')) };
}

describe('ItemDiscountModal', () => {
  const cases: [string, 'Nominal' | 'Persentase', string, number, 'nominal' | 'percentage'][] = [
    ['an amount', 'Nominal', '2000', 2000, 'nominal'],
    ['an amount above the tier price, clamped', 'Nominal', '12000', 9000, 'nominal'],
    ['a percentage', 'Persentase', '12.5', 12.5, 'percentage'],
    ['a percentage above 100, clamped', 'Persentase', '300', 100, 'percentage'],
  ];
  it.each(cases)('applies %s', (_name, kind, typed, applied, type) => {
    const line = cartLine('A', { price: 10000, activePrice: 9000, quantity: 2 });
    const { applyItemDiscountAction, onClose, dialog } = open(line);
    fireEvent.click(dialog.getByRole('button', { name: kind }));
    fireEvent.change(dialog.getByRole('spinbutton'), { target: { value: typed } });
    fireEvent.click(dialog.getByRole('button', { name: 'Terapkan Diskon' }));
    expect(applyItemDiscountAction).toHaveBeenCalledWith('A', applied, type);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('shows the tier price with the list price struck, and previews with the quantity the cart holds now', () => {
    const opened = cartLine('A', { productName: 'Kopi', variantLabel: 'Large', price: 10000, activePrice: 9000, quantity: 2 });
    const { dialog } = open(opened, [{ ...opened, quantity: 5 }]);
    expect(dialog.getByText('Kopi • Large')).toBeInTheDocument();
    expect(dialog.getByText('Harga Qty')).toBeInTheDocument();
    expect(dialog.getByText('Rp10000').className).toMatch(/line-through/);
    fireEvent.change(dialog.getByRole('spinbutton'), { target: { value: '1000' } });
    expect(dialog.getByTestId('discount-preview').textContent).toBe('Harga AkhirRp8000× 5 = Rp40000');
  });

  it('speaks English, offers removal only for a discounted line', () => {
    const { dialog, removeItemDiscount, onClose } = open(cartLine('A', { discount: 500, discountType: 'nominal' }), undefined, 'en');
    expect(screen.getByRole('dialog', { name: 'Item Discount' })).toBeInTheDocument();
    expect(dialog.getByText('Price')).toBeInTheDocument();
    expect(dialog.getByRole('spinbutton', { name: 'Discount Value' })).toHaveProperty('value', '500');
    expect(dialog.getByText('Max Rp10000')).toBeInTheDocument();
    fireEvent.click(dialog.getByRole('button', { name: 'Remove Discount' }));
    expect(removeItemDiscount).toHaveBeenCalledWith('A');
    expect(onClose).toHaveBeenCalledTimes(1);
    cleanup();
    const plain = open(cartLine('B'), undefined, 'en');
    expect(plain.dialog.queryByRole('button', { name: 'Remove Discount' })).toBeNull();
    expect(plain.dialog.getByRole('button', { name: 'Apply Discount' })).toHaveProperty('disabled', true);
  });
});

// One cart line on its own: prices, struck prices and badges by case, the adjustment line, and
// which callbacks each control calls.
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { CartLine } from '../../storage/types';
import { cartLine } from '../../test/stateFixtures';
import { CartItem } from './CartItem';
import { panelLines } from './cartPanelModel';

afterEach(cleanup);

const money = (amount: number) => `Rp${amount}`;

function show(line: CartLine, options: { showDiscountButton?: boolean; locale?: string } = {}) {
  const callbacks = {
    onUpdateQuantity: vi.fn(),
    onSetQuantity: vi.fn(),
    onUpdateNote: vi.fn(),
    onRemove: vi.fn(),
    onApplyDiscount: vi.fn(),
  };
  const [item] = panelLines([line], 'Adjustment');
  render(
    <ul>
      <CartItem item={item} {...callbacks} showDiscountButton={options.showDiscountButton ?? true} locale={options.locale ?? 'id'} formatCurrency={money} />
    </ul>,
  );
  return callbacks;
}

const unitPrice = () => screen.getByTestId('line-unit-price');
const struck = () => unitPrice().nextElementSibling?.textContent ?? null;
const badges = () => Array.from(unitPrice().parentElement?.nextElementSibling?.children ?? []).map((badge) => badge.textContent);

describe('prices and badges', () => {
  const cases: [string, Partial<CartLine>, string, string | null, string[]][] = [
    ['list price only', { price: 10000, activePrice: 10000 }, 'Rp10000', null, []],
    ['a tier price', { price: 10000, activePrice: 9000 }, 'Rp9000', 'Rp10000', ['Harga Qty']],
    ['a tier price and 10 %', { price: 10000, activePrice: 9000, discount: 10, discountType: 'percentage' }, 'Rp8100', 'Rp9000', ['Harga Qty', '10%']],
    ['an amount off', { price: 10000, activePrice: 10000, discount: 1500, discountType: 'nominal' }, 'Rp8500', 'Rp10000', ['Rp1500']],
    ['below cost', { price: 10000, activePrice: 10000, cost: 9000, discount: 20, discountType: 'percentage' }, 'Rp8000', 'Rp10000', ['20%', 'Di Bawah Modal']],
    ['a tier price below cost', { price: 10000, activePrice: 9000, cost: 9500 }, 'Rp9000', 'Rp10000', ['Harga Qty', 'Di Bawah Modal']],
    ['exactly at cost', { price: 10000, activePrice: 10000, cost: 10000 }, 'Rp10000', null, []],
  ];
  it.each(cases)('%s', (_name, patch, price, struckPrice, expectedBadges) => {
    show(cartLine('A', patch));
    expect(unitPrice().textContent).toBe(price);
    expect(struck()).toBe(struckPrice);
    expect(badges()).toEqual(expectedBadges);
  });

  it('the line total is the discounted unit price times the quantity', () => {
    show(cartLine('A', { price: 10000, activePrice: 10000, quantity: 3, discount: 2000, discountType: 'nominal' }));
    expect(screen.getByText('Rp24000')).toBeInTheDocument();
  });
});

describe('controls', () => {
  it('"−" is disabled at 1; "+" and "−" send a step; remove and discount name the line', () => {
    const calls = show(cartLine('A', { quantity: 1 }));
    expect(screen.getByRole('button', { name: '-' })).toHaveProperty('disabled', true);
    fireEvent.click(screen.getByRole('button', { name: '+' }));
    expect(calls.onUpdateQuantity).toHaveBeenCalledWith('A', 1);
    fireEvent.click(screen.getByRole('button', { name: 'Terapkan Diskon' }));
    expect(calls.onApplyDiscount).toHaveBeenCalledWith('A');
    fireEvent.click(screen.getByRole('button', { name: 'Hapus' }));
    expect(calls.onRemove).toHaveBeenCalledWith('A');
    cleanup();
    const more = show(cartLine('B', { quantity: 4 }));
    fireEvent.click(screen.getByRole('button', { name: '-' }));
    expect(more.onUpdateQuantity).toHaveBeenCalledWith('B', -1);
  });

  it('a quantity typed as it already is sends nothing', () => {
    const calls = show(cartLine('A', { quantity: 2 }));
    const field = screen.getByRole('textbox', { name: 'Quantity' });
    fireEvent.change(field, { target: { value: ' 2' } });
    fireEvent.blur(field);
    expect(calls.onSetQuantity).not.toHaveBeenCalled();
    expect(field).toHaveProperty('value', '2');
  });

  it('a note left unchanged is not saved again', () => {
    const calls = show(cartLine('A', { note: 'pedas' }));
    fireEvent.click(screen.getByRole('button', { name: 'pedas' }));
    fireEvent.blur(screen.getByRole('textbox', { name: 'Tambah Catatan' }));
    expect(calls.onUpdateNote).not.toHaveBeenCalled();
    expect(screen.getByRole('button', { name: 'pedas' })).toBeInTheDocument();
  });

  it('without the permission there is no discount button; with a discount it reads "Discount"', () => {
    show(cartLine('A'), { showDiscountButton: false });
    expect(screen.queryByRole('button', { name: 'Terapkan Diskon' })).toBeNull();
    cleanup();
    show(cartLine('A', { discount: 5, discountType: 'percentage' }), { locale: 'en' });
    expect(screen.getByRole('button', { name: 'Discount' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Add Note' })).toBeInTheDocument();
  });
});

describe('an adjustment line', () => {
  const adjustment = (amount: number) => cartLine('ADJ', { productName: 'Selisih GoFood', isAdjustment: true, adjustmentLabel: 'Selisih GoFood', price: amount, activePrice: amount, cost: 999999 });

  it.each([
    [1200, '+Rp1200', /text-green/],
    [0, '+Rp0', /text-green/],
    [-1200, '-Rp1200', /text-red/],
  ])('%s shows "%s"', (amount, text, colour) => {
    show(adjustment(amount));
    expect(screen.getByText(text).className).toMatch(colour);
  });

  it('has its label, the word Adjustment and a remove button, and nothing else: no quantity, note, discount or below-cost badge', () => {
    const calls = show(adjustment(-500));
    expect(screen.getByText('Selisih GoFood')).toBeInTheDocument();
    expect(screen.getByText('(Adjustment)')).toBeInTheDocument();
    expect(screen.queryByRole('textbox')).toBeNull();
    expect(screen.queryByText('Di Bawah Modal')).toBeNull();
    expect(screen.getAllByRole('button').map((button) => button.getAttribute('aria-label'))).toEqual(['Hapus']);
    fireEvent.click(screen.getByRole('button', { name: 'Hapus' }));
    expect(calls.onRemove).toHaveBeenCalledWith('ADJ');
  });
});

// The variant picker on its own: the first choice, the stock texts, the quantity bounds and
// what the add button hands over.
import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { baseProduct, sku } from '../../test/stateFixtures';
import { VariantPickerModal } from './VariantPickerModal';

afterEach(cleanup);

const money = (amount: number) => `Rp${amount}`;

const TEH: BaseProduct = baseProduct('P-TEH', { name: 'teh tarik', category: 'c', hasVariants: true });

const small = sku('S-S', 'P-TEH', { variantLabel: 'Small', price: 8000, stock: 0 });
const medium = sku('S-M', 'P-TEH', { variantLabel: 'Medium', price: 10000, stock: 3 });
const large = sku('S-L', 'P-TEH', { variantLabel: 'Large', price: 12000, stock: 40 });

function open(skus: ProductSku[], patch: Partial<BaseProduct> = {}, locale = 'id') {
  const onAddToCart = vi.fn();
  const onClose = vi.fn();
  render(
    <VariantPickerModal isOpen onClose={onClose} onAddToCart={onAddToCart} product={{ ...TEH, ...patch, skus }} locale={locale} formatCurrency={money} />,
  );
  return { onAddToCart, onClose };
}

const option = (label: string) => screen.getAllByTestId('variant-option').find((element) => element.textContent?.startsWith(label)) as HTMLElement;
const plus = () => screen.getByRole('button', { name: '+' });
const minus = () => screen.getByRole('button', { name: '-' });
const quantity = () => screen.getByTestId('variant-quantity').textContent;
const addButton = (locale = 'id') => screen.getByRole('button', { name: new RegExp(locale === 'en' ? '^Add to Cart' : '^Tambah ke Keranjang') });

describe('opening', () => {
  it('is nothing while closed', () => {
    render(<VariantPickerModal isOpen={false} onClose={() => undefined} onAddToCart={() => undefined} product={{ ...TEH, skus: [medium] }} locale="id" formatCurrency={money} />);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('chooses the first available variant, shows the letter, the summed stock and every variant with its stock line', () => {
    open([small, medium, large]);
    const dialog = screen.getByRole('dialog', { name: 'teh tarik' });
    expect(within(dialog).getByText('T')).toBeInTheDocument();
    expect(within(dialog).getByText('Stok: 43')).toBeInTheDocument();
    expect(option('Small')).toHaveProperty('disabled', true);
    expect(within(option('Small')).getByText('Stok Habis').className).toMatch(/text-red/);
    expect(within(option('Medium')).getByText('3 Stok').className).toMatch(/text-orange/);
    expect(within(option('Large')).getByText('40 Stok').className).not.toMatch(/text-orange|text-red/);
    expect(option('Medium').getAttribute('aria-pressed')).toBe('true');
    expect(quantity()).toBe('1');
    expect(addButton().textContent).toBe('Tambah ke Keranjang • Rp10000');
  });

  const headers: [string, ProductSku[], string, string][] = [
    ['an unlimited variant makes the header ∞', [medium, sku('S-U', 'P-TEH', { variantLabel: 'Jumbo', stock: 0, isUnlimited: true })], 'id', 'Stok: ∞'],
    ['nothing available', [small, { ...medium, stock: 0 }], 'id', 'Stok Habis'],
    ['nothing available, English', [small], 'en', 'Out of Stock'],
  ];
  it.each(headers)('%s', (_name, skus, locale, header) => {
    open(skus, {}, locale);
    expect(screen.getByRole('heading', { name: 'teh tarik' }).nextElementSibling?.textContent).toBe(header);
  });

  it('without an available variant the first one is chosen and nothing can be added', () => {
    open([small, { ...medium, stock: 0 }]);
    expect(option('Small').getAttribute('aria-pressed')).toBe('true');
    expect(addButton()).toHaveProperty('disabled', true);
    expect(plus()).toHaveProperty('disabled', true);
  });

  it('an inactive product cannot be added even with stock', () => {
    open([medium], { isActive: false });
    expect(addButton()).toHaveProperty('disabled', true);
  });

  it('a variant without a label shows the product name', () => {
    open([{ ...medium, variantLabel: '' }]);
    expect(screen.getAllByText('teh tarik')).toHaveLength(2);
  });
});

describe('quantity', () => {
  it('stops at the chosen variant stock and at 1; choosing another variant starts again at 1', () => {
    open([small, medium, large]);
    expect(minus()).toHaveProperty('disabled', true);
    for (let i = 0; i < 5; i += 1) fireEvent.click(plus());
    expect(quantity()).toBe('3');
    expect(plus()).toHaveProperty('disabled', true);
    fireEvent.click(minus());
    expect(quantity()).toBe('2');
    fireEvent.click(option('Large'));
    expect(quantity()).toBe('1');
    fireEvent.click(plus());
    expect(addButton().textContent).toBe('Tambah ke Keranjang • Rp24000');
  });

  it('an unlimited variant has no upper bound', () => {
    open([sku('S-U', 'P-TEH', { variantLabel: 'Jumbo', stock: 0, isUnlimited: true })]);
    // One render for the whole burst; the step itself still applies the bound.
    act(() => {
      for (let i = 0; i < 1200; i += 1) fireEvent.click(plus());
    });
    expect(quantity()).toBe('1201');
    expect(plus()).toHaveProperty('disabled', false);
  });

  it('clicking a disabled variant does not choose it', () => {
    open([small, medium]);
    fireEvent.click(option('Small'));
    expect(option('Medium').getAttribute('aria-pressed')).toBe('true');
  });
});

describe('adding and closing', () => {
  it('hands over the chosen variant, the product and the quantity, then closes', () => {
    const { onAddToCart, onClose } = open([small, medium, large], {}, 'en');
    fireEvent.click(option('Large'));
    fireEvent.click(plus());
    fireEvent.click(plus());
    fireEvent.click(addButton('en'));
    expect(onAddToCart).toHaveBeenCalledTimes(1);
    const [chosen, product, count] = onAddToCart.mock.calls[0];
    expect(chosen).toMatchObject({ id: 'S-L' });
    expect(product).toMatchObject({ id: 'P-TEH' });
    expect(count).toBe(3);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('the backdrop and the close button close without adding; a click inside does not', () => {
    const { onAddToCart, onClose } = open([medium]);
    fireEvent.click(screen.getByRole('dialog'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    fireEvent.click(screen.getByRole('dialog').parentElement as HTMLElement);
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(onAddToCart).not.toHaveBeenCalled();
  });
});

// A product tile as the cashier sees it: the stock badge and its colour, the variant and OFF
// badges, the price text, and what a tap does (nothing, a warning, or the tile action).
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { baseProduct, sku } from '../../test/stateFixtures';
import { type BrowserProduct, buildCatalogue } from './browserProducts';
import { ProductCard } from './ProductCard';

afterEach(cleanup);

// A plain formatter: the tile's own texts are the subject, not the currency format.
const money = (amount: number) => `Rp${amount}`;

function product(name: string, skus: Partial<ProductSku>[], patch: Partial<BaseProduct> = {}): BrowserProduct {
  const base = baseProduct('P1', { name, category: 'c', hasVariants: skus.length > 1, ...patch });
  const rows = skus.map((fields, index) => sku(`S${index + 1}`, 'P1', fields));
  return buildCatalogue([base], rows).entries[0].product;
}

function show(item: BrowserProduct, layout: 'grid' | 'list', locale = 'id') {
  const onAdd = vi.fn();
  render(<ProductCard product={item} onAdd={onAdd} layout={layout} locale={locale} formatCurrency={money} />);
  return { onAdd, card: screen.getByTestId('product-card') };
}

describe('the grid tile', () => {
  const cases: [string, BrowserProduct, string, RegExp][] = [ // name, product, badge, colour
    ['plenty of stock', product('Kopi Susu', [{ stock: 12 }]), 'STOK: 12', /bg-gray-900/],
    ['five left is low', product('Kopi Susu', [{ stock: 5 }]), 'STOK: 5', /bg-orange/],
    ['six left is not low', product('Kopi Susu', [{ stock: 6 }]), 'STOK: 6', /bg-gray-900/],
    ['nothing left', product('Kopi Susu', [{ stock: 0 }]), 'HABIS', /bg-red/],
    ['an unlimited SKU', product('Kopi Susu', [{ stock: 0, isUnlimited: true }]), 'STOK: ∞', /bg-gray-900/],
    ['stock only on an inactive SKU', product('Kopi Susu', [{ stock: 0 }, { stock: 9, isActive: false }]), 'HABIS', /bg-red/],
  ];
  it.each(cases)('%s', (_name, item, badge, colour) => {
    show(item, 'grid');
    const shown = screen.getByText(badge);
    expect(shown.className).toMatch(colour);
  });

  it('shows the initials without an image, the variant count and the price range', () => {
    show(product('Es Teh Manis', [{ price: 8000 }, { price: 12000 }, { price: 10000 }]), 'grid');
    expect(screen.getByText('ET')).toBeInTheDocument();
    expect(screen.getByText('3 VAR')).toBeInTheDocument();
    expect(screen.getByText(`${money(8000)} - ${money(12000)}`)).toBeInTheDocument();
    expect(screen.queryByText('OFF')).toBeNull();
  });

  it('marks an inactive product OFF and shows one price when all are equal', () => {
    show(product('Roti', [{ price: 15000 }], { isActive: false }), 'grid');
    expect(screen.getByText('OFF')).toBeInTheDocument();
    expect(screen.getByText(money(15000))).toBeInTheDocument();
    expect(screen.queryByText(/VAR$/)).toBeNull();
  });

  it('shows "-" without a price', () => {
    show(product('Gratis', [{ price: 0 }]), 'grid');
    expect(screen.getByText('-')).toBeInTheDocument();
  });

  it('speaks English in an English shop', () => {
    show(product('Tea', [{ stock: 0 }]), 'grid', 'en');
    expect(screen.getByText('OUT')).toBeInTheDocument();
  });
});

describe('the list row', () => {
  const cases: [string, BrowserProduct, string, string][] = [
    ['in stock', product('Kopi', [{ stock: 7 }]), 'id', 'STOK 7'],
    ['unlimited, English', product('Kopi', [{ stock: 0, isUnlimited: true }]), 'en', 'STOCK ∞'],
    ['out of stock', product('Kopi', [{ stock: 0 }]), 'id', 'HABIS'],
    ['inactive with stock', product('Kopi', [{ stock: 7 }], { isActive: false }), 'id', 'OFF'],
    ['inactive and out of stock', product('Kopi', [{ stock: 0 }], { isActive: false }), 'en', 'OUT'],
  ];
  it.each(cases)('%s', (_name, item, locale, text) => {
    show(item, 'list', locale);
    expect(screen.getByText(text)).toBeInTheDocument();
  });

  it('puts the variant count under the stock', () => {
    show(product('Teh', [{ stock: 1 }, { stock: 2 }]), 'list');
    expect(screen.getByText('2 VAR')).toBeInTheDocument();
    expect(screen.getByText('STOK 3')).toBeInTheDocument();
  });
});

describe('a tap on the tile', () => {
  const toasts = () => {
    const seen: { message: string; type: string }[] = [];
    const listener = (event: Event) => seen.push((event as CustomEvent<{ message: string; type: string }>).detail);
    window.addEventListener('morvel-toast', listener);
    return { seen, stop: () => window.removeEventListener('morvel-toast', listener) };
  };

  it.each(['grid', 'list'] as const)('%s: an available product goes to the tile action', (layout) => {
    const item = product('Kopi', [{ stock: 3 }]);
    const { onAdd, card } = show(item, layout);
    fireEvent.click(card);
    expect(onAdd).toHaveBeenCalledTimes(1);
    expect(onAdd).toHaveBeenCalledWith(item);
  });

  it.each(['grid', 'list'] as const)('%s: an out-of-stock product does nothing, not even a toast', (layout) => {
    const listen = toasts();
    const { onAdd, card } = show(product('Kopi', [{ stock: 0 }]), layout);
    expect(card.getAttribute('aria-disabled')).toBe('true');
    fireEvent.click(card);
    listen.stop();
    expect(onAdd).not.toHaveBeenCalled();
    expect(listen.seen).toEqual([]);
  });

  it.each([
    ['id', 'Roti nonaktif'],
    ['en', 'Roti is inactive'],
  ])('an inactive product raises a warning (%s) instead of adding', (locale, message) => {
    const listen = toasts();
    const { onAdd, card } = show(product('Roti', [{ stock: 4 }], { isActive: false }), 'grid', locale);
    fireEvent.click(card);
    listen.stop();
    expect(onAdd).not.toHaveBeenCalled();
    expect(listen.seen).toEqual([{ message, type: 'warning' }]);
  });
});

import { describe, expect, it } from 'vitest';
import { render } from '@testing-library/react';
import { normalizePaymentMethodName, renderPaymentMethodIcon } from './paymentMethods';

describe('normalizePaymentMethodName', () => {
  it.each<[string | null | undefined, string]>([
    ['', '-'],
    ['   ', '-'],
    [null, '-'],
    ['cash', 'Cash'],
    [' Bayar Tunai ', 'Cash'],
    ['CASH/TUNAI', 'Cash'],
    ['tunai', 'Cash'],
    ['qr', 'QR PAY'],
    ['QRIS', 'QR PAY'],
    ['Pay by QR', 'QR PAY'],
    ['digital', 'QR PAY'],
    ['E-Wallet', 'QR PAY'],
    ['card', 'Card/Bank'],
    ['Credit Card', 'Card/Bank'],
    ['debit bca', 'Card/Bank'],
    ['bank', 'Card/Bank'],
    ['Bank Transfer', 'Bank transfer'],
    ['split', 'Split'],
    ['gopay', 'Gopay'],
    ['OVO', 'Ovo'],
  ])('%j → %s', (name, expected) => {
    expect(normalizePaymentMethodName(name)).toBe(expected);
  });
});

describe('renderPaymentMethodIcon', () => {
  const iconOf = (value: unknown, size?: number) => {
    const { container } = render(<>{renderPaymentMethodIcon(value, size)}</>);
    return container.firstElementChild as HTMLElement | SVGElement | null;
  };

  it.each<[unknown, string]>([
    ['cash', 'cash'],
    ['Tunai', 'cash'],
    ['card', 'card'],
    ['Debit BCA', 'card'],
    ['credit', 'card'],
    ['qr', 'phone'],
    ['digital', 'phone'],
    ['QRIS', 'phone'],
    ['bank transfer', 'phone'],
    ['e-wallet', 'phone'],
    ['split', 'split'],
    ['💳', 'glyph'],
    [42, 'glyph'],
  ])('%j draws the %s icon', (value, kind) => {
    const element = iconOf(value);
    expect(element?.getAttribute('data-icon')).toBe(kind);
    if (kind !== 'glyph') expect(element?.tagName.toLowerCase()).toBe('svg');
  });

  it('draws the icon at the given size, 18 by default', () => {
    expect(iconOf('cash')?.getAttribute('width')).toBe('18');
    expect(iconOf('card', 24)?.getAttribute('width')).toBe('24');
  });

  it('shows an emoji as its glyph', () => {
    expect(iconOf('🍜')?.textContent).toBe('🍜');
  });

  it('passes any other value through as it is', () => {
    expect(renderPaymentMethodIcon(null)).toBeNull();
    const custom = <b>x</b>;
    expect(renderPaymentMethodIcon(custom)).toBe(custom);
  });
});

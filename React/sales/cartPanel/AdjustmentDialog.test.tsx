// The adjustment dialog on its own: its texts in both languages, what it hands over (the label
// trimmed, the amount as a number) and how it closes.
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { AdjustmentDialog, readAdjustment } from './AdjustmentDialog';

afterEach(cleanup);

function open(locale = 'id') {
  const onClose = vi.fn();
  const onSubmit = vi.fn();
  render(<AdjustmentDialog isOpen onClose={onClose} onSubmit={onSubmit} locale={locale} />);
  return { onClose, onSubmit };
}

describe('AdjustmentDialog', () => {
  it.each([
    ['id', 'Keterangan Penyesuaian', 'Contoh: Selisih GoFood', 'Contoh: 1200 atau -1200', 'Bisa plus atau minus. Hanya untuk penyesuaian total.', 'Masukkan Adjustment'],
    ['en', 'Adjustment Label', 'Example: Uber Eats Adjustment', 'Example: 1200 or -1200', 'Can be positive or negative. Used only to adjust the transaction total.', 'Add Adjustment'],
  ])('speaks %s', (locale, label, labelHint, amountHint, hint, submit) => {
    open(locale);
    expect(screen.getByRole('dialog', { name: '+ Adjustment' })).toBeInTheDocument();
    expect(screen.getByText('Adjustment')).toBeInTheDocument();
    expect(screen.getByRole('textbox', { name: label })).toHaveProperty('placeholder', labelHint);
    expect(screen.getByPlaceholderText(amountHint).getAttribute('inputmode')).toBe('decimal');
    expect(screen.getByText(hint)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: submit })).toHaveProperty('disabled', true);
  });

  const amounts: [string, number][] = [
    ['1200', 1200],
    ['-1200', -1200],
    ['12.5', 12.5],
    [' -0.5 ', -0.5],
  ];
  it.each(amounts)('hands over "%s" as %s with the label trimmed, then closes and empties', (typed, amount) => {
    const { onClose, onSubmit } = open();
    fireEvent.change(screen.getByPlaceholderText('Contoh: Selisih GoFood'), { target: { value: '  Selisih GoFood  ' } });
    fireEvent.change(screen.getByPlaceholderText('Contoh: 1200 atau -1200'), { target: { value: typed } });
    fireEvent.click(screen.getByRole('button', { name: 'Masukkan Adjustment' }));
    expect(onSubmit).toHaveBeenCalledWith('Selisih GoFood', amount);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('the backdrop closes and empties the fields; a click inside does not close', () => {
    const onClose = vi.fn();
    const { rerender } = render(<AdjustmentDialog isOpen onClose={onClose} onSubmit={() => undefined} locale="id" />);
    fireEvent.change(screen.getByPlaceholderText('Contoh: Selisih GoFood'), { target: { value: 'Tip' } });
    fireEvent.click(screen.getByRole('dialog'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('dialog').parentElement as HTMLElement);
    expect(onClose).toHaveBeenCalledTimes(1);
    rerender(<AdjustmentDialog isOpen={false} onClose={onClose} onSubmit={() => undefined} locale="id" />);
    expect(screen.queryByRole('dialog')).toBeNull();
    rerender(<AdjustmentDialog isOpen onClose={onClose} onSubmit={() => undefined} locale="id" />);
    expect(screen.getByPlaceholderText('Contoh: Selisih GoFood')).toHaveProperty('value', '');
  });
});

describe('readAdjustment', () => {
  const cases: [string, string, string, ReturnType<typeof readAdjustment>][] = [
    [' ', '10', 'en', { warning: 'Adjustment label is required' }],
    ['Tip', 'x', 'en', { warning: 'Adjustment amount is required' }],
    ['Tip', '1e400', 'id', { warning: 'Nominal adjustment harus diisi' }],
    ['Tip', '0', 'id', { warning: 'Nominal adjustment harus diisi' }],
    [' Tip ', '-3', 'id', { label: 'Tip', amount: -3 }],
  ];
  it.each(cases)('label %j, amount %j (%s)', (label, amount, locale, expected) => {
    expect(readAdjustment(label, amount, locale)).toEqual(expected);
  });
});

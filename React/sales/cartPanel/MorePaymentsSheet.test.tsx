// The more-payments sheet on its own: its texts, the chosen tile, and choosing or dismissing.
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MorePaymentsSheet } from './MorePaymentsSheet';

afterEach(cleanup);

const METHODS = [
  { id: 'ovo', name: 'OVO', icon: '🟣' },
  { id: 'split', name: 'Split', icon: '✂️' },
];

function open(locale = 'id', activeId = 'split') {
  const onChoose = vi.fn();
  const onClose = vi.fn();
  render(<MorePaymentsSheet methods={METHODS} activeId={activeId} onChoose={onChoose} onClose={onClose} locale={locale} />);
  return { onChoose, onClose };
}

describe('MorePaymentsSheet', () => {
  it.each([
    ['id', 'Pembayaran', 'Metode Lainnya'],
    ['en', 'Payments', 'More Payments'],
  ])('speaks %s and marks the chosen method', (locale, small, title) => {
    open(locale);
    const sheet = within(screen.getByRole('dialog', { name: title }));
    expect(sheet.getByText(small)).toBeInTheDocument();
    expect(sheet.getAllByRole('button').map((tile) => [tile.textContent, tile.getAttribute('aria-pressed')])).toEqual([
      ['🟣OVO', 'false'],
      ['✂️Split', 'true'],
    ]);
  });

  it('choosing a method sets it and closes', () => {
    const { onChoose, onClose } = open();
    fireEvent.click(screen.getByRole('button', { name: /OVO/ }));
    expect(onChoose).toHaveBeenCalledWith('ovo');
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('the backdrop closes without choosing; a click inside does nothing', () => {
    const { onChoose, onClose } = open();
    fireEvent.click(screen.getByRole('dialog'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('dialog').parentElement as HTMLElement);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(onChoose).not.toHaveBeenCalled();
  });
});

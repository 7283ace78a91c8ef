import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { InventoryMovement } from '../../storage/types';
import { LedgerTab } from './LedgerTab';

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

/** The window is `width` pixels wide for every media query. */
function windowWidth(width: number) {
  vi.stubGlobal('matchMedia', (query: string) => {
    const max = /max-width:\s*(\d+)px/.exec(query);
    const min = /min-width:\s*(\d+)px/.exec(query);
    return {
      matches: (!max || width <= Number(max[1])) && (!min || width >= Number(min[1])),
      media: query,
      addEventListener: () => undefined,
      removeEventListener: () => undefined,
    };
  });
}

const movement = (id: string, qtyChange: number, type: string, createdBy: string): InventoryMovement => ({
  id, skuId: `SKU-${id}`, productId: 'P-1', productName: `Tea ${id}`, variantLabel: 'Large', qtyChange, type, reference: 'S-1', createdAt: Date.UTC(2026, 0, 5, 3, 0), createdBy,
} as InventoryMovement);
const movements = [movement('1', 3, 'stock_opname', 'Sari'), movement('2', -2, 'sale', ''), movement('3', 0, 'odd_type', 'Budi')];

describe('the stock ledger', () => {
  it.each([
    [375, 'cards', 'movement-card'],
    [639, 'cards', 'movement-card'],
    [640, 'a table', 'movement-row'],
    [1280, 'a table', 'movement-row'],
  ])('at %i px wide shows %s', (width, _, testId) => {
    windowWidth(width);
    render(<LedgerTab movements={movements} locale="en" />);
    const lines = screen.getAllByTestId(testId).map((line) => line.textContent ?? '');
    const expected = [
      ['Tea 1 Large', '+3', 'Stock Opname', 'Sari'],
      ['Tea 2 Large', '-2', 'Sale', '-'],
      ['Tea 3 Large', '0', 'odd_type', 'Budi'],
    ];
    expect(lines).toHaveLength(expected.length);
    lines.forEach((text, index) => {
      for (const part of expected[index]) expect(text).toContain(part);
    });
    expect(screen.queryAllByRole('table')).toHaveLength(testId === 'movement-row' ? 1 : 0);
    expect(screen.queryAllByTestId(testId === 'movement-row' ? 'movement-card' : 'movement-row')).toEqual([]);
  });

  it('filters by type on a narrow screen too', () => {
    windowWidth(375);
    render(<LedgerTab movements={movements} locale="en" />);
    fireEvent.click(screen.getByRole('button', { name: 'Sale' }));
    expect(screen.getAllByTestId('movement-card').map((card) => within(card).getByText(/^Tea/).textContent)).toEqual(['Tea 2 Large']);
  });
});

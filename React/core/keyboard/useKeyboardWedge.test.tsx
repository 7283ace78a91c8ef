import { act, cleanup, fireEvent, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { type KeyboardWedgeOptions, useKeyboardWedge } from './useKeyboardWedge';
import type { BarcodeLookupResult } from './wedgeToast';

/** Types `text` into the document with `gapMs` between keys, then optionally Enter; answers whether Enter passed. */
function type(text: string, gapMs: number, enter = true, target: Element = document.body): boolean {
  for (const [i, key] of [...text].entries()) {
    if (i > 0) act(() => vi.advanceTimersByTime(gapMs));
    fireEvent.keyDown(target, { key });
  }
  if (!enter) return true;
  act(() => vi.advanceTimersByTime(gapMs));
  return fireEvent.keyDown(target, { key: 'Enter' });
}

async function settle() {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(0);
  });
}

function mount(overrides: Partial<KeyboardWedgeOptions> = {}, answer: BarcodeLookupResult = 'added') {
  const options: KeyboardWedgeOptions = {
    active: true,
    lookupBarcode: vi.fn(() => answer),
    locale: 'id',
    showToast: vi.fn(),
    searchQuery: '',
    setSearchQuery: vi.fn(),
    ...overrides,
  };
  const hook = renderHook((props: KeyboardWedgeOptions) => useKeyboardWedge(props), { initialProps: options });
  return { options, hook };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('keyboard-wedge reader', () => {
  it('a fast 13-digit burst and Enter is looked up and its Enter withheld', async () => {
    const { options } = mount();
    const passed = type('8991234567890', 10);
    expect(passed).toBe(false);
    await settle();
    expect(options.lookupBarcode).toHaveBeenCalledWith('8991234567890');
    expect(options.showToast).toHaveBeenCalledWith('✅ Barcode "8991234567890" ditambahkan ke keranjang', 'success');
  });

  it.each([
    ['the same digits typed at a normal pace', '8991234567890', 150],
    ['keys 60 ms apart (each starts a new buffer)', '8991234567890', 60],
    ['a 3-character burst', '899', 10],
  ])('%s: nothing is looked up and Enter passes', async (_name, text, gap) => {
    const { options } = mount();
    expect(type(text, gap)).toBe(true);
    await settle();
    expect(options.lookupBarcode).not.toHaveBeenCalled();
    expect(options.showToast).not.toHaveBeenCalled();
  });

  it('a pause over 100 ms splits a burst and forgets the first part', async () => {
    const { options } = mount();
    type('1234', 10, false);
    act(() => vi.advanceTimersByTime(150));
    expect(type('5678', 10)).toBe(false);
    await settle();
    expect(options.lookupBarcode).toHaveBeenCalledTimes(1);
    expect(options.lookupBarcode).toHaveBeenCalledWith('5678');
  });

  it('a burst typed into a text field still counts, and the characters are not held back', async () => {
    const { options } = mount({ searchQuery: 'ABC123' }, 'added');
    const input = document.createElement('input');
    document.body.appendChild(input);
    let reached = 0;
    input.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') reached += 1;
    });
    expect(type('ABC123', 5, true, input)).toBe(false);
    await settle();
    expect(reached).toBe(6);
    expect(options.lookupBarcode).toHaveBeenCalledWith('ABC123');
    expect(options.setSearchQuery).toHaveBeenCalledWith('');
    input.remove();
  });

  it.each([
    ['added', 'success', '✅ Barcode "4006381333931" added to cart'],
    ['searched', 'success', '🔍 Barcode "4006381333931" found in list'],
    [false, 'error', '❌ Barcode "4006381333931" not found'],
  ] as const)('answer %s shows a %s toast "%s" and clears the search text', async (answer, type_, message) => {
    const { options } = mount({ locale: 'en', searchQuery: '4006381333931' }, answer);
    type('4006381333931', 5);
    await settle();
    expect(options.showToast).toHaveBeenCalledWith(message, type_);
    expect(options.setSearchQuery).toHaveBeenLastCalledWith('');
  });

  it('clears the search text after the lookup even when the burst reached the box after the last render', async () => {
    // The hook last saw an empty search text; the burst's own characters went into the box since.
    const { options } = mount({ searchQuery: '' }, false);
    type('4006381333931', 5);
    await settle();
    expect(options.setSearchQuery).toHaveBeenCalledWith('');
  });

  it('an async lookup that fails shows the not-found toast', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { options } = mount({ lookupBarcode: vi.fn(async () => Promise.reject(new Error('db'))) });
    type('12345', 5);
    await settle();
    expect(options.showToast).toHaveBeenCalledWith('❌ Barcode "12345" tidak ditemukan', 'error');
  });

  it('shift and other non-character keys inside a burst change nothing', async () => {
    const { options } = mount();
    fireEvent.keyDown(document.body, { key: 'Shift' });
    type('AB12', 5, false);
    fireEvent.keyDown(document.body, { key: 'ArrowLeft' });
    act(() => vi.advanceTimersByTime(5));
    expect(fireEvent.keyDown(document.body, { key: 'Enter' })).toBe(false);
    await settle();
    expect(options.lookupBarcode).toHaveBeenCalledWith('AB12');
  });

  it.each([
    ['inactive (nobody logged in, scanner open, attendance)', { active: false }],
    ['no barcode lookup wired', { lookupBarcode: null }],
  ])('is off when %s', async (_name, overrides) => {
    const { options } = mount(overrides as Partial<KeyboardWedgeOptions>);
    expect(type('8991234567890', 5)).toBe(true);
    await settle();
    if (options.lookupBarcode) expect(options.lookupBarcode).not.toHaveBeenCalled();
    expect(options.showToast).not.toHaveBeenCalled();
  });

  it('stops reading when it turns inactive', async () => {
    const { options, hook } = mount();
    hook.rerender({ ...options, active: false });
    expect(type('8991234567890', 5)).toBe(true);
    await settle();
    expect(options.lookupBarcode).not.toHaveBeenCalled();
  });
});

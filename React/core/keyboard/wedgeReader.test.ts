import { describe, expect, it, vi } from 'vitest';
import { createWedgeReader, keyPressTime } from './wedgeReader';

interface Press {
  key: string;
  /** When the key was pressed (event clock, ms). */
  pressedAt: number;
  /** When the page handled it (ms); the press time when absent. */
  handledAt?: number;
}

/** Feeds the presses to a fresh reader; answers the codes read and which Enters were withheld. */
function read(presses: Press[]) {
  let clock = 0;
  const codes: string[] = [];
  const reader = createWedgeReader((code) => codes.push(code), () => clock, 0);
  const withheld: boolean[] = [];
  for (const press of presses) {
    clock = press.handledAt ?? press.pressedAt;
    const preventDefault = vi.fn();
    reader.handleKey({ key: press.key, timeStamp: press.pressedAt, preventDefault, stopPropagation: vi.fn() });
    if (press.key === 'Enter') withheld.push(preventDefault.mock.calls.length > 0);
  }
  return { codes, withheld, buffer: reader.buffer() };
}

/** A burst: each character `gap` ms after the one before, from `start`, then Enter. */
function burst(text: string, gap: number, start = 1000, enterGap = gap): Press[] {
  const keys = [...text].map((key, i) => ({ key, pressedAt: start + i * gap }));
  return [...keys, { key: 'Enter', pressedAt: start + (text.length - 1) * gap + enterGap }];
}

describe('wedge reader timing', () => {
  it.each([
    ['a 13-digit scan 8 ms apart', burst('8991234567890', 8), ['8991234567890']],
    ['the same digits typed 120 ms apart', burst('8991234567890', 120), []],
    ['keys 50 ms apart (not under the gap)', burst('12345678', 50), []],
    ['a 3-character burst', burst('899', 5), []],
    ['Enter 80 ms after the last character (before the clear)', burst('12345', 5, 1000, 80), ['12345']],
    ['Enter 100 ms after the last character (cleared)', burst('12345', 5, 1000, 100), []],
  ])('%s', (_name, presses, codes) => {
    const result = read(presses);
    expect(result.codes).toEqual(codes);
    expect(result.withheld).toEqual([codes.length > 0]);
    expect(result.buffer).toBe('');
  });

  it('a scan whose keys the busy page handles late still reads as one burst', () => {
    // Pressed 8 ms apart; the page handles each one 90 ms after the one before.
    const presses = burst('8991234567890', 8).map((press, i) => ({ ...press, handledAt: 5000 + i * 90 }));
    expect(read(presses).codes).toEqual(['8991234567890']);
  });

  it('a pause over 100 ms splits a burst and forgets the first part', () => {
    const presses = [...burst('1234', 5).slice(0, 4), ...burst('5678', 5, 1200)];
    expect(read(presses).codes).toEqual(['5678']);
  });

  it('a scan that starts shortly after a stray key keeps its first characters', () => {
    const presses = [{ key: 'x', pressedAt: 1000 }, ...burst('12345678', 5, 1070)];
    expect(read(presses).codes).toEqual(['12345678']);
  });

  it.each([
    ['an event clock relative to the time origin', 250.5, 1_700_000_000_250.5],
    ['an event stamp already in epoch ms', 1_700_000_000_999, 1_700_000_000_999],
    ['no stamp', undefined, 42],
    ['a zero stamp', 0, 42],
  ])('key time from %s', (_name, stamp, expected) => {
    expect(keyPressTime(stamp, () => 42, 1_700_000_000_000)).toBe(expected);
  });
});

import { afterEach, describe, expect, it, vi } from 'vitest';
import { generateId } from './ids';

describe('generateId', () => {
  afterEach(() => vi.restoreAllMocks());

  it.each(['U', 'T', 'D', 'E', 'B', 'L', 'C', 'P', 'tr', 'SUP', 'CU', 'DRV', 'SH', 'CM', 'ADJ', 'AR', 'TB'])(
    'has the shape %s-<ms>-<base36>',
    (prefix) => {
      const before = Date.now();
      const id = generateId(prefix);
      const match = new RegExp(`^${prefix}-(\\d+)-([0-9a-z]{1,9})$`).exec(id);
      expect(match, id).not.toBeNull();
      const ms = Number(match?.[1]);
      expect(ms).toBeGreaterThanOrEqual(before);
      expect(ms).toBeLessThanOrEqual(Date.now());
    },
  );

  it('uses the prefix "id" by default', () => {
    expect(generateId()).toMatch(/^id-\d+-[0-9a-z]{1,9}$/);
  });

  it.each([
    // [random number, expected tail]
    [0.5, 'i'],
    [0.123456789, '4fzzzxjyl'],
    [0.999999999, 'zzzzzxtmw'],
  ])('takes at most nine base-36 characters of %s', (random, tail) => {
    vi.spyOn(Math, 'random').mockReturnValue(random);
    vi.spyOn(Date, 'now').mockReturnValue(1700000000000);
    expect(generateId('T')).toBe(`T-1700000000000-${tail}`);
  });

  it('gives distinct ids in one millisecond', () => {
    vi.spyOn(Date, 'now').mockReturnValue(1700000000000);
    const ids = new Set(Array.from({ length: 2000 }, () => generateId('T')));
    expect(ids.size).toBe(2000);
  });
});

import { createHash } from 'node:crypto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { hashPin, sha256Hex } from './pinHash';
import { sha256, toHex } from './sha256';

const encoder = new TextEncoder();
const ownHex = (text: string): string => toHex(sha256(encoder.encode(text)));
const nodeHex = (bytes: Uint8Array): string => createHash('sha256').update(bytes).digest('hex');

// Published test vectors (FIPS 180-2 examples and the usual extras).
const VECTORS: [string, string][] = [
  ['', 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855'],
  ['abc', 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad'],
  ['abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq', '248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1'],
  ['The quick brown fox jumps over the lazy dog', 'd7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592'],
  ['a'.repeat(1_000_000), 'cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0'],
];

describe('SHA-256', () => {
  it.each(VECTORS.map(([text, hex]) => [text.length > 60 ? `${text.length} × "a"` : JSON.stringify(text), text, hex]))(
    'our own digest of %s',
    (_label, text, hex) => {
      expect(ownHex(text)).toBe(hex);
    },
  );

  it.each(VECTORS.slice(0, 4))('the built-in digest of %j gives the same text', async (text, hex) => {
    expect(globalThis.crypto?.subtle).toBeDefined();
    await expect(sha256Hex(text)).resolves.toBe(hex);
    await expect(sha256Hex(text, undefined)).resolves.toBe(hex);
  });

  it('agrees with an independent implementation on every padding boundary', () => {
    // Lengths around 55/56/64 bytes and their multiples exercise the one- and two-block padding.
    for (let length = 0; length <= 200; length += 1) {
      const bytes = new Uint8Array(length).map((_v, i) => (i * 131 + length) & 0xff);
      expect(toHex(sha256(bytes)), `length ${length}`).toBe(nodeHex(bytes));
    }
  });

  it.each(['1234', 'é', 'ñandú 🍜', '\u0000\u00ff', '日本語のテキスト'])('hashes the UTF-8 bytes of %j', async (text) => {
    const expected = nodeHex(encoder.encode(text));
    expect(ownHex(text)).toBe(expected);
    await expect(sha256Hex(text)).resolves.toBe(expected);
  });
});

describe('hashPin', () => {
  afterEach(() => vi.unstubAllGlobals());

  // Salt "morvel-pos-salt-v1" followed by the PIN.
  const PINS: [string, string][] = [
    ['1234', '0ddde2377e2afeca7e93b60bc42b37919486ab7bb2dde1bc9091718a5c64fb6f'],
    ['0000', 'c1fc1fb0654e437ea5737e680f5de29b0110c3f5e4a913821c964ba4960d91fc'],
    ['123456', '0fbb451a1fbbab3f509fa9595924c02035b54a264f54719d51ddf54e1c64490a'],
    ['', '68e35c1b008429902f441ea9285fb7faa448988302dbe68c740c7ad658c289cf'],
  ];

  it.each(PINS)('PIN %j with the built-in digest', async (pin, hex) => {
    await expect(hashPin(pin)).resolves.toBe(hex);
  });

  it.each(PINS)('PIN %j without crypto.subtle gives the same digest', async (pin, hex) => {
    vi.stubGlobal('crypto', { getRandomValues: globalThis.crypto.getRandomValues.bind(globalThis.crypto) });
    expect(globalThis.crypto.subtle).toBeUndefined();
    await expect(hashPin(pin)).resolves.toBe(hex);
  });

  it('falls back to our own digest when the built-in one refuses', async () => {
    const refusing = { digest: vi.fn().mockRejectedValue(new DOMException('insecure', 'SecurityError')) };
    await expect(sha256Hex('morvel-pos-salt-v11234', refusing)).resolves.toBe(PINS[0][1]);
    expect(refusing.digest).toHaveBeenCalledOnce();
  });

  it('is 64 lower-case hex characters, stable per PIN and distinct between PINs', async () => {
    const hashes = await Promise.all(['1111', '1112', '2111', '1111'].map(hashPin));
    for (const hash of hashes) expect(hash).toMatch(/^[0-9a-f]{64}$/);
    expect(hashes[0]).toBe(hashes[3]);
    expect(new Set(hashes).size).toBe(3);
  });

  it('salts the PIN: the hash is not the plain digest of the PIN', async () => {
    expect(await hashPin('1234')).not.toBe(nodeHex(encoder.encode('1234')));
  });
});

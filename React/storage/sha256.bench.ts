// Our own SHA-256 against the page's built-in digest: a PIN hash and a large input.
// Run: npx vitest bench --run React/storage/sha256.bench.ts
import { bench, describe } from 'vitest';
import { sha256 } from './sha256';

const pin = new TextEncoder().encode('morvel-pos-salt-v11234');
const megabyte = new Uint8Array(1 << 20).map((_v, i) => i & 0xff);

describe('SHA-256 of a salted PIN (22 bytes)', () => {
  bench('own implementation', () => {
    sha256(pin);
  });
  bench('crypto.subtle', async () => {
    await crypto.subtle.digest('SHA-256', pin);
  });
});

describe('SHA-256 of 1 MiB', () => {
  bench('own implementation', () => {
    sha256(megabyte);
  }, { iterations: 20 });
  bench('crypto.subtle', async () => {
    await crypto.subtle.digest('SHA-256', megabyte);
  }, { iterations: 20 });
});

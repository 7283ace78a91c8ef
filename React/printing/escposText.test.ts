import { describe, expect, it } from 'vitest';
import { bufferToBase64, combineBuffers, textToEscPosBuffer } from './escposText';

describe('byte helpers', () => {
  it.each([
    ['ASCII', 'Total 25.000\n', [...Buffer.from('Total 25.000\n')]],
    ['UTF-8 letters', 'Café ✓', [0x43, 0x61, 0x66, 0xc3, 0xa9, 0x20, 0xe2, 0x9c, 0x93]],
    ['empty', '', []],
  ])('textToEscPosBuffer of %s', (_name, text, bytes) => {
    expect([...textToEscPosBuffer(text)]).toEqual(bytes);
  });

  it('combineBuffers keeps the order and every byte', () => {
    const joined = combineBuffers(Uint8Array.of(1, 2), new Uint8Array(0), Uint8Array.of(3), Uint8Array.of(4, 5, 6));
    expect([...joined]).toEqual([1, 2, 3, 4, 5, 6]);
    expect(combineBuffers().length).toBe(0);
  });

  it.each([0, 1, 2, 3, 255, 0x8000, 0x8001, 200_000])('bufferToBase64 of %i bytes is standard base64', (length) => {
    const bytes = new Uint8Array(length);
    for (let i = 0; i < length; i += 1) bytes[i] = (i * 37 + 11) & 0xff;
    const encoded = bufferToBase64(bytes);
    expect(encoded).toBe(Buffer.from(bytes).toString('base64'));
  });
});

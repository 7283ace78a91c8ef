// Byte helpers of the print layer: text to bytes, joining byte blocks, base64 for the bridge.

const encoder = new TextEncoder();

/** The UTF-8 bytes of the text. */
export function textToEscPosBuffer(text: string): Uint8Array {
  return encoder.encode(text);
}

/** One byte array holding the arguments in order. */
export function combineBuffers(...buffers: Uint8Array[]): Uint8Array {
  let length = 0;
  for (const buffer of buffers) length += buffer.length;
  const combined = new Uint8Array(length);
  let offset = 0;
  for (const buffer of buffers) {
    combined.set(buffer, offset);
    offset += buffer.length;
  }
  return combined;
}

// btoa takes a "binary string"; building it in slices keeps large rasters off the call stack.
const CHUNK = 0x8000;

/** Standard base64 (with padding) of the bytes. */
export function bufferToBase64(bytes: Uint8Array): string {
  let binary = '';
  for (let start = 0; start < bytes.length; start += CHUNK) {
    binary += String.fromCharCode(...bytes.subarray(start, start + CHUNK));
  }
  return btoa(binary);
}

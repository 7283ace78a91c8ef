// A small decoder of the ESC/POS streams the page emits, for tests: alignment, the drawer
// kick, GS v 0 rasters back to pixels, and text. Anything else is refused, so a stray command
// in a job fails the test that decodes it.

export type EscPosItem =
  | { kind: 'align'; value: number }
  | { kind: 'drawer'; pin: number; on: number; off: number }
  | { kind: 'raster'; mode: number; width: number; height: number; rowBytes: number; rows: Uint8Array }
  | { kind: 'text'; text: string };

const ESC = 0x1b;
const GS = 0x1d;

function need(bytes: Uint8Array, at: number, count: number, what: string): void {
  if (at + count > bytes.length) throw new Error(`ESC/POS: ${what} at byte ${at} is cut short`);
}

export function decodeEscPos(input: Uint8Array | ArrayLike<number>): EscPosItem[] {
  const bytes = input instanceof Uint8Array ? input : Uint8Array.from(input);
  const items: EscPosItem[] = [];
  let text: number[] = [];
  const flush = () => {
    if (text.length) items.push({ kind: 'text', text: new TextDecoder('utf-8', { fatal: true }).decode(Uint8Array.from(text)) });
    text = [];
  };
  for (let at = 0; at < bytes.length; ) {
    const byte = bytes[at];
    if (byte === ESC) {
      flush();
      need(bytes, at, 2, 'ESC');
      const command = bytes[at + 1];
      if (command === 0x61) {
        need(bytes, at, 3, 'ESC a');
        items.push({ kind: 'align', value: bytes[at + 2] });
        at += 3;
      } else if (command === 0x70) {
        need(bytes, at, 5, 'ESC p');
        items.push({ kind: 'drawer', pin: bytes[at + 2], on: bytes[at + 3], off: bytes[at + 4] });
        at += 5;
      } else {
        throw new Error(`ESC/POS: unknown command ESC 0x${command.toString(16)} at byte ${at}`);
      }
    } else if (byte === GS) {
      flush();
      need(bytes, at, 8, 'GS v 0');
      if (bytes[at + 1] !== 0x76 || bytes[at + 2] !== 0x30) {
        throw new Error(`ESC/POS: unknown command GS 0x${bytes[at + 1].toString(16)} at byte ${at}`);
      }
      const mode = bytes[at + 3];
      const rowBytes = bytes[at + 4] | (bytes[at + 5] << 8);
      const height = bytes[at + 6] | (bytes[at + 7] << 8);
      need(bytes, at + 8, rowBytes * height, 'raster data');
      const rows = bytes.slice(at + 8, at + 8 + rowBytes * height);
      items.push({ kind: 'raster', mode, width: rowBytes * 8, height, rowBytes, rows });
      at += 8 + rowBytes * height;
    } else if (byte < 0x20 && byte !== 0x0a) {
      throw new Error(`ESC/POS: control byte 0x${byte.toString(16)} in text at byte ${at}`);
    } else {
      text.push(byte);
      at += 1;
    }
  }
  flush();
  return items;
}

type Raster = Extract<EscPosItem, { kind: 'raster' }>;

/** Whether the dot at (x, y) of a raster is black. */
export function rasterDot(raster: Raster, x: number, y: number): boolean {
  return (raster.rows[y * raster.rowBytes + (x >> 3)] & (0x80 >> (x & 7))) !== 0;
}

/** The raster as a binary PBM image: GS v 0 rows are already PBM's packing (MSB first, 1 = black). */
export function rasterToPbm(raster: Raster): Uint8Array {
  const header = new TextEncoder().encode(`P4\n${raster.width} ${raster.height}\n`);
  const image = new Uint8Array(header.length + raster.rows.length);
  image.set(header, 0);
  image.set(raster.rows, header.length);
  return image;
}

/** The raster as text rows of "#" and ".", for readable assertions on small images. */
export function rasterToText(raster: Raster): string[] {
  const lines: string[] = [];
  for (let y = 0; y < raster.height; y += 1) {
    let line = '';
    for (let x = 0; x < raster.width; x += 1) line += rasterDot(raster, x, y) ? '#' : '.';
    lines.push(line);
  }
  return lines;
}

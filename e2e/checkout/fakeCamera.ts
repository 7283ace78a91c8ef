// A camera picture for Chromium's fake capture device: an EAN-13 barcode drawn from its digits
// (an encoder of the test's own, independent of the page's), written as a YUV4MPEG2 (.y4m) file
// for --use-file-for-fake-video-capture.
import { writeFile } from 'node:fs/promises';

const L_CODES = ['0001101', '0011001', '0010011', '0111101', '0100011', '0110001', '0101111', '0111011', '0110111', '0001011'];
const R_CODES = L_CODES.map((code) => [...code].map((bit) => (bit === '0' ? '1' : '0')).join(''));
const G_CODES = R_CODES.map((code) => [...code].reverse().join(''));
// Which of the six left digits use the G set, chosen by the first digit.
const PARITY = ['LLLLLL', 'LLGLGG', 'LLGGLG', 'LLGGGL', 'LGLLGG', 'LGGLLG', 'LGGGLL', 'LGLGLG', 'LGLGGL', 'LGGLGL'];

export function ean13CheckDigit(first12: string): number {
  const sum = [...first12].reduce((total, digit, index) => total + Number(digit) * (index % 2 === 0 ? 1 : 3), 0);
  return (10 - (sum % 10)) % 10;
}

/** The 95 modules of an EAN-13 symbol, "1" for a bar. */
export function ean13Modules(code: string): string {
  if (!/^\d{13}$/.test(code)) throw new Error(`not 13 digits: ${code}`);
  if (ean13CheckDigit(code.slice(0, 12)) !== Number(code[12])) throw new Error(`wrong check digit: ${code}`);
  const digits = [...code].map(Number);
  const parity = PARITY[digits[0]];
  const left = digits.slice(1, 7).map((digit, index) => (parity[index] === 'L' ? L_CODES : G_CODES)[digit]).join('');
  const right = digits.slice(7).map((digit) => R_CODES[digit]).join('');
  return `101${left}01010${right}101`;
}

export interface Frame {
  width: number;
  height: number;
  /** One byte of luma per pixel, row by row. */
  luma: Uint8Array;
}

/** A white picture with the symbol in the middle: `module` pixels per module, quiet zones around. */
export function barcodeFrame(code: string, width = 1280, height = 720, module = 6): Frame {
  const modules = ean13Modules(code);
  const luma = new Uint8Array(width * height).fill(235);
  const barsWidth = modules.length * module;
  const left = Math.floor((width - barsWidth) / 2);
  const top = Math.floor(height * 0.2);
  const bottom = Math.floor(height * 0.8);
  for (let y = top; y < bottom; y += 1) {
    for (let m = 0; m < modules.length; m += 1) {
      if (modules[m] !== '1') continue;
      luma.fill(16, y * width + left + m * module, y * width + left + (m + 1) * module);
    }
  }
  return { width, height, luma };
}

/** YUV4MPEG2 with 4:2:0 chroma: the luma plane, then grey chroma planes, per frame. */
export function y4mVideo(frame: Frame, frames = 3): Buffer {
  const { width, height, luma } = frame;
  const chroma = Buffer.alloc((width / 2) * (height / 2) * 2, 128);
  const header = Buffer.from(`YUV4MPEG2 W${width} H${height} F10:1 Ip A1:1 C420jpeg\n`, 'ascii');
  const parts: Buffer[] = [header];
  for (let i = 0; i < frames; i += 1) parts.push(Buffer.from('FRAME\n', 'ascii'), Buffer.from(luma), chroma);
  return Buffer.concat(parts);
}

/** A plain greymap (PGM) of the frame, for an outside decoder. */
export function pgmImage(frame: Frame): Buffer {
  return Buffer.concat([Buffer.from(`P5\n${frame.width} ${frame.height}\n255\n`, 'ascii'), Buffer.from(frame.luma)]);
}

export async function writeBarcodeVideo(path: string, code: string): Promise<void> {
  await writeFile(path, y4mVideo(barcodeFrame(code)));
}

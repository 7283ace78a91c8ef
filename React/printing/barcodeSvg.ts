// Barcode label images as SVG: EAN-13 and EAN-8 for 12/13 and 7/8 digit codes, Code 128
// (code set B) for anything else. The product form shows the image; labels print its raster.

export type Symbology = 'ean13' | 'ean8' | 'code128';

// ---- EAN -------------------------------------------------------------------------------

// Code sets of the EAN standard, digits 0 to 9. R is L inverted; G is R reversed.
const EAN_L = ['0001101', '0011001', '0010011', '0111101', '0100011', '0110001', '0101111', '0111011', '0110111', '0001011'];
const EAN_R = EAN_L.map((code) => [...code].map((bit) => (bit === '1' ? '0' : '1')).join(''));
const EAN_G = EAN_R.map((code) => [...code].reverse().join(''));
// The first digit of an EAN-13 sets the code sets of digits 2 to 7.
const EAN13_PARITY = ['LLLLLL', 'LLGLGG', 'LLGGLG', 'LLGGGL', 'LGLLGG', 'LGGLLG', 'LGGGLL', 'LGLGLG', 'LGLGGL', 'LGGLGL'];

/** The symbology a code (trimmed) is drawn in. */
export function symbologyOf(code: string): Symbology {
  const trimmed = code.trim();
  if (/^\d{12,13}$/.test(trimmed)) return 'ean13';
  if (/^\d{7,8}$/.test(trimmed)) return 'ean8';
  return 'code128';
}

/** The EAN check digit of 12 or 7 data digits: weights 3 and 1 from the rightmost digit. */
export function eanCheckDigit(data: string): number {
  let sum = 0;
  for (let i = 0; i < data.length; i += 1) {
    const fromRight = data.length - 1 - i;
    sum += Number(data[i]) * (fromRight % 2 === 0 ? 3 : 1);
  }
  return (10 - (sum % 10)) % 10;
}

/** 12 or 7 digits get their check digit; 13 or 8 digits are used as given. */
export function completeEan(digits: string): string {
  return digits.length === 12 || digits.length === 7 ? digits + eanCheckDigit(digits) : digits;
}

/** The 95 modules of an EAN-13 (1 = bar). */
export function ean13Modules(code: string): string {
  const digits = [...code].map(Number);
  const parity = EAN13_PARITY[digits[0]];
  let modules = '101';
  for (let i = 1; i <= 6; i += 1) modules += (parity[i - 1] === 'L' ? EAN_L : EAN_G)[digits[i]];
  modules += '01010';
  for (let i = 7; i <= 12; i += 1) modules += EAN_R[digits[i]];
  return modules + '101';
}

/** The 67 modules of an EAN-8. */
export function ean8Modules(code: string): string {
  const digits = [...code].map(Number);
  let modules = '101';
  for (let i = 0; i < 4; i += 1) modules += EAN_L[digits[i]];
  modules += '01010';
  for (let i = 4; i < 8; i += 1) modules += EAN_R[digits[i]];
  return modules + '101';
}

// ---- Code 128 --------------------------------------------------------------------------

// Element widths (bar, space, bar, space, bar, space) of the values 0 to 106; 106 (Stop) has
// a seventh, the final bar.
const CODE128_PATTERNS = [
  '212222', '222122', '222221', '121223', '121322', '131222', '122213', '122312', '132212', '221213',
  '221312', '231212', '112232', '122132', '122231', '113222', '123122', '123221', '223211', '221132',
  '221231', '213212', '223112', '312131', '311222', '321122', '321221', '312212', '322112', '322211',
  '212123', '212321', '232121', '111323', '131123', '131321', '112313', '132113', '132311', '211313',
  '231113', '231311', '112133', '112331', '132131', '113123', '113321', '133121', '313121', '211331',
  '231131', '213113', '213311', '213131', '311123', '311321', '331121', '312113', '312311', '332111',
  '314111', '221411', '431111', '111224', '111422', '121124', '121421', '141122', '141221', '112214',
  '112412', '122114', '122411', '142112', '142211', '241211', '221114', '413111', '241112', '134111',
  '111242', '121142', '121241', '114212', '124112', '124211', '411212', '421112', '421211', '212141',
  '214121', '412121', '111143', '111341', '131141', '114113', '114311', '411113', '411311', '113141',
  '114131', '311141', '411131', '211412', '211214', '211232', '2331112',
];
const START_B = 104;
const STOP = 106;

/** True when code set B can carry every character (code points 32 to 127). */
export function isCode128Encodable(text: string): boolean {
  return [...text].every((char) => {
    const point = char.codePointAt(0) ?? 0;
    return point >= 32 && point <= 127;
  });
}

/** Start B, the characters (code point − 32), the check value, Stop. */
export function code128Values(text: string): number[] {
  if (!isCode128Encodable(text)) throw new Error(`Code 128 set B cannot encode ${JSON.stringify(text)}`);
  const data = [...text].map((char) => (char.codePointAt(0) ?? 32) - 32);
  const check = data.reduce((sum, value, index) => sum + value * (index + 1), START_B) % 103;
  return [START_B, ...data, check, STOP];
}

/** The element widths of the symbol, bar first. */
export function code128Widths(values: number[]): number[] {
  return values.flatMap((value) => [...CODE128_PATTERNS[value]].map(Number));
}

// ---- SVG -------------------------------------------------------------------------------

const BAR_TOP = 20;
const FILL = '#111';

export function escapeXml(text: string): string {
  return text.replace(/[&<>"']/g, (char) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' })[char] ?? char);
}

// Three decimals keep 3.4-pixel modules free of floating-point noise in the attributes.
function num(value: number): string {
  return String(Math.round(value * 1000) / 1000);
}

const STYLE = [
  '.ean-digit{font-family:"OCR-B","Courier New",monospace;font-size:22px;fill:#111}',
  '.barcode-code{font-family:"OCR-B","Courier New",monospace;font-size:22px;font-weight:700;fill:#111;letter-spacing:2px}',
  '.barcode-label{font-family:"Arial",sans-serif;font-size:18px;font-weight:700;fill:#222;letter-spacing:0.8px}',
  '.barcode-caption{font-family:"Arial",sans-serif;font-size:11px;font-weight:700;fill:#666;letter-spacing:1.4px}',
].join('');

interface Drawing {
  width: number;
  /** Baseline of the digits or the code under the bars. */
  textBaseline: number;
  parts: string[];
}

function bar(x: number, width: number, height: number, m: number): string {
  return `<rect x="${num(x)}" y="${BAR_TOP}" width="${num(width)}" height="${height}" rx="${num(m / 2)}" fill="${FILL}"/>`;
}

function frame(x: number, width: number, height: number): string {
  return `<rect x="${num(x)}" y="12" width="${num(width)}" height="${height}" rx="8" fill="none" stroke="#000" stroke-opacity="0.08" stroke-width="1"/>`;
}

function text(content: string, x: number, y: number, className: string): string {
  return `<text x="${num(x)}" y="${num(y)}" text-anchor="middle" class="${className}">${escapeXml(content)}</text>`;
}

interface EanGeometry {
  m: number;
  quiet: number;
  guards: [number, number][];
  digits: [string, number][];
}

function drawEan(modules: string, geometry: EanGeometry): Drawing {
  const { m, quiet, guards } = geometry;
  const isGuard = (index: number) => guards.some(([from, to]) => index >= from && index <= to);
  const parts = [frame((quiet - 2) * m, (modules.length + 4) * m, 144 + 10)];
  for (let start = 0; start < modules.length; ) {
    if (modules[start] !== '1') {
      start += 1;
      continue;
    }
    let end = start;
    let guard = false;
    while (end < modules.length && modules[end] === '1') {
      guard ||= isGuard(end);
      end += 1;
    }
    parts.push(bar((quiet + start) * m, (end - start) * m, guard ? 144 : 126, m));
    start = end;
  }
  const textBaseline = BAR_TOP + 144 + 15;
  for (const [digits, offset] of geometry.digits) parts.push(text(digits, quiet * m + offset * m, textBaseline, 'ean-digit'));
  return { width: (modules.length + 2 * quiet) * m, textBaseline, parts };
}

function drawEan13(code: string): Drawing {
  return drawEan(ean13Modules(code), {
    m: 3,
    quiet: 11,
    guards: [[0, 2], [45, 49], [92, 94]],
    digits: [[code.slice(0, 1), -8], [code.slice(1, 4), 14], [code.slice(4, 7), 35], [code.slice(7, 10), 60.5], [code.slice(10, 13), 81.5]],
  });
}

function drawEan8(code: string): Drawing {
  return drawEan(ean8Modules(code), {
    m: 3.4,
    quiet: 10,
    guards: [[0, 2], [31, 35], [64, 66]],
    digits: [[code.slice(0, 4), 14], [code.slice(4, 8), 45]],
  });
}

function drawCode128(code: string): Drawing {
  const m = 3.2;
  const widths = isCode128Encodable(code) ? code128Widths(code128Values(code)) : [];
  const modules = widths.reduce((sum, w) => sum + w, 0);
  const width = (modules + 24) * m;
  const parts = [frame(10 * m, modules * m + 4 * m, 136 + 10)];
  let x = 12 * m;
  widths.forEach((w, index) => {
    if (index % 2 === 0) parts.push(bar(x, w * m, 136, m));
    x += w * m;
  });
  const textBaseline = BAR_TOP + 136 + 17;
  parts.push(text(code, width / 2, textBaseline, 'barcode-code'));
  parts.push(text('CODE 128', width / 2, BAR_TOP - 2, 'barcode-caption'));
  return { width, textBaseline, parts };
}

/**
 * The barcode image of a code, with the label in upper case under it when one is given. A code
 * that code set B cannot carry is drawn without bars (check `isCode128Encodable` before printing).
 */
export function generateBarcodeSvg(code: string, label?: string): string {
  const trimmed = code.trim();
  const symbology = symbologyOf(trimmed);
  const drawing =
    symbology === 'ean13' ? drawEan13(completeEan(trimmed)) : symbology === 'ean8' ? drawEan8(completeEan(trimmed)) : drawCode128(trimmed);
  const hasLabel = typeof label === 'string' && label.trim() !== '';
  const labelBaseline = drawing.textBaseline + 28;
  const height = hasLabel ? labelBaseline + 22 : drawing.textBaseline + 8;
  const width = num(drawing.width);
  const parts = [...drawing.parts];
  if (hasLabel) parts.push(text((label as string).toUpperCase(), drawing.width / 2, labelBaseline, 'barcode-label'));
  return [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">`,
    `<style>${STYLE}</style>`,
    `<rect x="0" y="0" width="${width}" height="${height}" fill="#fff"/>`,
    ...parts,
    '</svg>',
  ].join('');
}

/** The image as a data URL, base64 of its UTF-8 bytes. */
export function barcodeSvgDataUrl(svg: string): string {
  const bytes = new TextEncoder().encode(svg);
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return `data:image/svg+xml;base64,${btoa(binary)}`;
}

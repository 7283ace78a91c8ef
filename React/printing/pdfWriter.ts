// A small PDF 1.4 writer for A4 pages: one page holding a JPEG picture (the invoice capture),
// or as many pages as needed of plain text lines in Helvetica (text reports). The whole file
// is built in memory; every object's byte offset is recorded for the cross-reference table.

export const A4_WIDTH = 595.28;
export const A4_HEIGHT = 841.89;
export const PAGE_MARGIN = 28;
export const FONT_SIZE = 11;
export const LINE_HEIGHT = 15;
export const LINES_PER_PAGE = Math.max(1, Math.floor((A4_HEIGHT - 2 * PAGE_MARGIN) / LINE_HEIGHT) - 1);

const encoder = new TextEncoder();

/** Escapes a text for a PDF string in parentheses. */
export function escapePdfText(text: string): string {
  return text.replace(/\\/g, '\\\\').replace(/\(/g, '\\(').replace(/\)/g, '\\)');
}

const fixed2 = (n: number): string => n.toFixed(2);

// Helvetica's built-in encoding has no accented letters, so page text goes out in WinAnsi
// (the font says so): "Café" then reads as Café rather than as its UTF-8 bytes "CafÃ©".
// Characters WinAnsi lacks print as "?".
const WIN_ANSI_HIGH: Readonly<Record<number, number>> = {
  0x20ac: 0x80, 0x201a: 0x82, 0x0192: 0x83, 0x201e: 0x84, 0x2026: 0x85, 0x2020: 0x86, 0x2021: 0x87,
  0x02c6: 0x88, 0x2030: 0x89, 0x0160: 0x8a, 0x2039: 0x8b, 0x0152: 0x8c, 0x017d: 0x8e, 0x2018: 0x91,
  0x2019: 0x92, 0x201c: 0x93, 0x201d: 0x94, 0x2022: 0x95, 0x2013: 0x96, 0x2014: 0x97, 0x02dc: 0x98,
  0x2122: 0x99, 0x0161: 0x9a, 0x203a: 0x9b, 0x0153: 0x9c, 0x017e: 0x9e, 0x0178: 0x9f,
};

export function winAnsiBytes(text: string): Uint8Array {
  const out: number[] = [];
  for (const char of text) {
    const code = char.codePointAt(0) ?? 0x3f;
    if (code < 0x80 || (code >= 0xa0 && code <= 0xff)) out.push(code);
    else out.push(WIN_ANSI_HIGH[code] ?? 0x3f);
  }
  return Uint8Array.from(out);
}

const isAscii = (text: string): boolean => /^[\x00-\x7f]*$/.test(text);

/** A PDF text string: "(escaped)" for ASCII, else UTF-16BE with its byte-order mark, in hex. */
function pdfTextString(text: string): string {
  if (isAscii(text)) return `(${escapePdfText(text)})`;
  let hex = 'FEFF';
  for (let i = 0; i < text.length; i += 1) hex += text.charCodeAt(i).toString(16).padStart(4, '0').toUpperCase();
  return `<${hex}>`;
}

type ObjectBody = string | { dictionary: string; stream: Uint8Array };

class PdfFile {
  private readonly chunks: Uint8Array[] = [];
  private length = 0;
  private readonly offsets: number[] = [];

  constructor() {
    this.text('%PDF-1.4\n%\u00ff\u00ff\u00ff\u00ff\n');
  }

  private bytes(chunk: Uint8Array): void {
    this.chunks.push(chunk);
    this.length += chunk.length;
  }

  private text(value: string): void {
    this.bytes(encoder.encode(value));
  }

  /** Appends object number (offsets.length + 1). */
  add(body: ObjectBody): void {
    this.offsets.push(this.length);
    this.text(`${this.offsets.length} 0 obj\n`);
    if (typeof body === 'string') {
      this.text(body);
    } else {
      this.text(`${body.dictionary}\nstream\n`);
      this.bytes(body.stream);
      this.text('\nendstream');
    }
    this.text('\nendobj\n');
  }

  finish(infoObject: number): Uint8Array {
    const xref = this.length;
    const size = this.offsets.length + 1;
    let table = `xref\n0 ${size}\n0000000000 65535 f \n`;
    for (const offset of this.offsets) table += `${String(offset).padStart(10, '0')} 00000 n \n`;
    table += `trailer\n<< /Size ${size} /Root 1 0 R /Info ${infoObject} 0 R >>\nstartxref\n${xref}\n%%EOF`;
    this.text(table);
    const out = new Uint8Array(this.length);
    let at = 0;
    for (const chunk of this.chunks) {
      out.set(chunk, at);
      at += chunk.length;
    }
    return out;
  }
}

const infoDictionary = (title: string): string => `<< /Producer (Morvel POS) /Title ${pdfTextString(title)} >>`;
const mediaBox = `/MediaBox [0 0 ${fixed2(A4_WIDTH)} ${fixed2(A4_HEIGHT)}]`;

export interface ImagePlacement {
  width: number;
  height: number;
  x: number;
  y: number;
}

/** The picture across the width inside the margins, or the full inner height when that is taller; centred, from the top. */
export function placeImage(imageWidth: number, imageHeight: number): ImagePlacement {
  const innerWidth = A4_WIDTH - 2 * PAGE_MARGIN;
  const innerHeight = A4_HEIGHT - 2 * PAGE_MARGIN;
  const proportion = imageHeight / Math.max(1, imageWidth);
  let width = innerWidth;
  let height = width * proportion;
  if (height > innerHeight) {
    height = innerHeight;
    width = height / Math.max(proportion, 0.0001);
  }
  return { width, height, x: (A4_WIDTH - width) / 2, y: A4_HEIGHT - PAGE_MARGIN - height };
}

export interface ImagePdfInput {
  jpegBytes: Uint8Array;
  imageWidth: number;
  imageHeight: number;
  title: string;
}

export function buildImagePdf({ jpegBytes, imageWidth, imageHeight, title }: ImagePdfInput): Uint8Array {
  const pdf = new PdfFile();
  const place = placeImage(imageWidth, imageHeight);
  const content = encoder.encode(
    `q\n${fixed2(place.width)} 0 0 ${fixed2(place.height)} ${fixed2(place.x)} ${fixed2(place.y)} cm\n/Im0 Do\nQ`,
  );
  pdf.add('<< /Type /Catalog /Pages 2 0 R >>');
  pdf.add('<< /Type /Pages /Kids [3 0 R] /Count 1 >>');
  pdf.add(`<< /Type /Page /Parent 2 0 R ${mediaBox} /Resources << /XObject << /Im0 4 0 R >> >> /Contents 5 0 R >>`);
  pdf.add({
    dictionary: `<< /Type /XObject /Subtype /Image /Width ${Math.round(imageWidth)} /Height ${Math.round(imageHeight)} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length ${jpegBytes.length} >>`,
    stream: jpegBytes,
  });
  pdf.add({ dictionary: `<< /Length ${content.length} >>`, stream: content });
  pdf.add(infoDictionary(title));
  return pdf.finish(6);
}

export interface TextPdfInput {
  title: string;
  lines: readonly string[];
}

function pageContent(lines: readonly string[]): Uint8Array {
  const parts = ['BT', `/F1 ${FONT_SIZE} Tf`, `${fixed2(PAGE_MARGIN)} ${fixed2(A4_HEIGHT - PAGE_MARGIN - FONT_SIZE)} Td`];
  lines.forEach((text, index) => {
    if (index > 0) parts.push(`0 -${LINE_HEIGHT} Td`);
    parts.push(`(${escapePdfText(text)}) Tj`);
  });
  parts.push('ET');
  return winAnsiBytes(parts.join('\n'));
}

export function buildTextPdf({ title, lines }: TextPdfInput): Uint8Array {
  const all = lines.length > 0 ? lines.map((line) => String(line ?? '')) : [''];
  const pages: string[][] = [];
  for (let i = 0; i < all.length; i += LINES_PER_PAGE) pages.push(all.slice(i, i + LINES_PER_PAGE));
  const font = 3 + 2 * pages.length;
  const pdf = new PdfFile();
  pdf.add('<< /Type /Catalog /Pages 2 0 R >>');
  const kids = pages.map((_, k) => `${3 + 2 * k} 0 R`).join(' ');
  pdf.add(`<< /Type /Pages /Kids [${kids}] /Count ${pages.length} >>`);
  pages.forEach((page, k) => {
    pdf.add(`<< /Type /Page /Parent 2 0 R ${mediaBox} /Resources << /Font << /F1 ${font} 0 R >> >> /Contents ${4 + 2 * k} 0 R >>`);
    const content = pageContent(page);
    pdf.add({ dictionary: `<< /Length ${content.length} >>`, stream: content });
  });
  pdf.add('<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>');
  pdf.add(infoDictionary(title));
  return pdf.finish(font + 1);
}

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

const infoDictionary = (title: string): string => `<< /Producer (Morvel POS) /Title (${escapePdfText(title)}) >>`;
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
  return encoder.encode(parts.join('\n'));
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
  pdf.add('<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>');
  pdf.add(infoDictionary(title));
  return pdf.finish(font + 1);
}

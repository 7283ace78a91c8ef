// The PDF files the page hands out: text reports and the invoice captured from its view.
import { buildImagePdf, buildTextPdf } from './pdfWriter';
import { bufferToBase64 } from './escposText';
import { withRgbColours } from './okColour';

export interface DocumentAnswer {
  success: boolean;
  message: string;
}

type ShareFile = (fileName: string, contentType: string, base64: string) => unknown;

interface FileWindow {
  AndroidBridge?: { shareFile?: ShareFile };
}

// The bridge's file helper saves the bytes as a download in the shell; NativeBridge wraps the
// printing methods only, so this is the one other reader of window.AndroidBridge.
function bridgeShareFile(): ShareFile | undefined {
  const bridge = (window as unknown as FileWindow).AndroidBridge;
  const method = bridge?.shareFile;
  return typeof method === 'function' ? method.bind(bridge) : undefined;
}

async function blobBytes(blob: Blob): Promise<Uint8Array> {
  if (typeof blob.arrayBuffer === 'function') return new Uint8Array(await blob.arrayBuffer());
  // jsdom's Blob lacks arrayBuffer in some versions; FileReader is everywhere.
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error);
    reader.readAsArrayBuffer(blob);
  });
}

/** Hands the file to the bridge's `shareFile`, else downloads it through a temporary link. */
export async function deliverPdf({ blob, filename }: { blob: Blob; filename: string }): Promise<DocumentAnswer> {
  const share = bridgeShareFile();
  if (share) {
    share(filename, 'application/pdf', bufferToBase64(await blobBytes(blob)));
  } else {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = filename;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    URL.revokeObjectURL(url);
  }
  return { success: true, message: 'PDF downloaded' };
}

const pdfBlob = (bytes: Uint8Array): Blob => new Blob([bytes as BlobPart], { type: 'application/pdf' });

const errorMessage = (error: unknown, fallback: string): string =>
  error instanceof Error && error.message ? error.message : fallback;

/** A text report as a PDF (the title alone when there are no lines). */
export async function exportTextPdf(filename: string, title: string, lines: readonly string[]): Promise<DocumentAnswer> {
  try {
    const bytes = buildTextPdf({ title, lines: lines.length > 0 ? lines : [title] });
    return await deliverPdf({ blob: pdfBlob(bytes), filename });
  } catch (error) {
    return { success: false, message: errorMessage(error, 'Failed to export PDF') };
  }
}

/** A text safe for a file name: runs of other characters and of "-" become one "-", none at the ends. */
export function fileNameSlug(text: string): string {
  return text.replace(/[^A-Za-z0-9_-]+/g, '-').replace(/-+/g, '-').replace(/^-+|-+$/g, '');
}

export interface AttendancePdfInput {
  /** The report's period as the screen names it (a period key or a date range). */
  dateRange?: string | null;
  title: string;
  lines: readonly string[];
}

/** The attendance report as a text PDF named after its period ("all" when it names none). */
export function exportAttendanceReportPDF({ dateRange, title, lines }: AttendancePdfInput): Promise<DocumentAnswer> {
  const period = fileNameSlug(String(dateRange ?? '')) || 'all';
  return exportTextPdf(`attendance-report-${period}.pdf`, title, lines);
}

// ---- invoice capture ---------------------------------------------------------------------

const COLOUR_PROPERTIES = [
  'color', 'background-color', 'border-top-color', 'border-right-color', 'border-bottom-color', 'border-left-color',
  'outline-color', 'text-decoration-color', 'caret-color', 'fill', 'stroke', 'box-shadow', 'text-shadow',
] as const;

/**
 * Writes each source element's computed colours on its clone (paired in document order), every
 * OKLCH and OKLab colour as rgb(): the capture library cannot read those notations, and the
 * browser's computed style and canvas may both answer them unchanged.
 */
export function copyComputedColours(source: Element, clone: Element): void {
  const sources = [source, ...Array.from(source.querySelectorAll('*'))];
  const clones = [clone, ...Array.from(clone.querySelectorAll('*'))];
  const view = source.ownerDocument.defaultView ?? window;
  sources.forEach((element, index) => {
    const target = clones[index] as HTMLElement | SVGElement | undefined;
    if (!target || !('style' in target)) return;
    const computed = view.getComputedStyle(element);
    for (const property of COLOUR_PROPERTIES) {
      const value = computed.getPropertyValue(property);
      if (value) target.style.setProperty(property, withRgbColours(value));
    }
  });
}

export const INVOICE_ROOT_SELECTOR = '[data-invoice-export-root="true"]';

interface InvoiceSale {
  id?: string;
  orderNumber?: string;
}

function canvasJpegBytes(canvas: HTMLCanvasElement): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    canvas.toBlob(
      (blob) => {
        if (!blob) {
          reject(new Error('The invoice capture could not be encoded'));
          return;
        }
        blobBytes(blob).then(resolve, reject);
      },
      'image/jpeg',
      0.92,
    );
  });
}

/** Captures the invoice view (html2canvas at scale 2) into a one-page image PDF and delivers it. */
export async function exportInvoicePdfFromView(sale: InvoiceSale | null | undefined): Promise<DocumentAnswer> {
  const root = document.querySelector<HTMLElement>(INVOICE_ROOT_SELECTOR);
  if (!root) return { success: false, message: 'Invoice view not ready for PDF export' };
  // The capture library is large and only the invoice PDF needs it: it loads on first use.
  const { default: html2canvas } = await import('html2canvas');
  const canvas = await html2canvas(root, {
    scale: 2,
    backgroundColor: '#ffffff',
    logging: false,
    useCORS: true,
    windowWidth: Math.ceil(root.scrollWidth || root.clientWidth || 1024),
    scrollX: 0,
    scrollY: 0,
    onclone: (_document, clonedRoot) => copyComputedColours(root, clonedRoot),
  });
  const jpegBytes = await canvasJpegBytes(canvas);
  const title = sale?.orderNumber || sale?.id || 'Invoice';
  const pdf = buildImagePdf({ jpegBytes, imageWidth: canvas.width, imageHeight: canvas.height, title });
  const slug = fileNameSlug(String(sale?.orderNumber || sale?.id || 'download')) || 'download';
  return deliverPdf({ blob: pdfBlob(pdf), filename: `invoice-${slug}.pdf` });
}

/** The invoice as a PDF; never rejects. */
export async function exportInvoicePDF(sale: InvoiceSale | null | undefined): Promise<DocumentAnswer> {
  try {
    return await exportInvoicePdfFromView(sale);
  } catch (error) {
    console.error('[PDF] Windows export failed:', error);
    return { success: false, message: errorMessage(error, 'Windows PDF export failed') };
  }
}

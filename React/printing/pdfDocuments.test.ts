// Delivering PDF files and capturing the invoice view. The capture library is replaced by a
// stand-in that answers a real JPEG, so the file handed out is checked by poppler like any other.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const capture = vi.hoisted(() => ({ calls: [] as { element: Element; options: Record<string, unknown> }[], fail: null as Error | null }));

vi.mock('html2canvas', () => ({
  default: async (element: Element, options: Record<string, unknown>) => {
    capture.calls.push({ element, options });
    if (capture.fail) throw capture.fail;
    const jpeg = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '__fixtures__', 'wide-capture.jpg'));
    return {
      width: 300,
      height: 120,
      toBlob: (done: (blob: Blob | null) => void, type: string, quality: number) => {
        capture.calls[capture.calls.length - 1].options.__encoding = { type, quality };
        done(new Blob([jpeg], { type: 'image/jpeg' }));
      },
    };
  },
}));

import {
  copyComputedColours,
  deliverPdf,
  exportAttendanceReportPDF,
  exportInvoicePDF,
  exportTextPdf,
  fileNameSlug,
} from './pdfDocuments';

// Outside readers and first renders are slow on a loaded machine; no test here measures time.
vi.setConfig({ testTimeout: 30_000 });

const work = mkdtempSync(join(tmpdir(), 'morvel-pdfdoc-'));
afterAll(() => rmSync(work, { recursive: true, force: true }));

interface Shared {
  name: string;
  type: string;
  base64: string;
}

let shared: Shared[];

function installShareFile(): void {
  shared = [];
  (window as unknown as { AndroidBridge: unknown }).AndroidBridge = {
    shareFile(name: string, type: string, base64: string) {
      shared.push({ name, type, base64 });
    },
  };
}

function sharedPdfInfo(index = 0): string {
  const file = join(work, `shared-${index}-${Date.now()}.pdf`);
  writeFileSync(file, Buffer.from(shared[index].base64, 'base64'));
  return execFileSync('pdfinfo', [file], { encoding: 'utf8' }) + execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' });
}

beforeEach(() => {
  capture.calls = [];
  capture.fail = null;
});

afterEach(() => {
  delete (window as unknown as { AndroidBridge?: unknown }).AndroidBridge;
  document.body.innerHTML = '';
});

describe('deliverPdf', () => {
  it('hands the bytes to the bridge as base64 with the PDF type', async () => {
    installShareFile();
    const bytes = new Uint8Array([0x25, 0x50, 0x44, 0x46, 0xff, 0x00]);
    const answer = await deliverPdf({ blob: new Blob([bytes]), filename: 'a.pdf' });
    expect(answer).toEqual({ success: true, message: 'PDF downloaded' });
    expect(shared).toEqual([{ name: 'a.pdf', type: 'application/pdf', base64: Buffer.from(bytes).toString('base64') }]);
  });

  it('without the bridge: clicks a temporary download link, then removes it and revokes its URL', async () => {
    const created = vi.fn(() => 'blob:pdf-1');
    const revoked = vi.fn();
    Object.assign(URL, { createObjectURL: created, revokeObjectURL: revoked });
    const clicks: { download: string; href: string; attached: boolean }[] = [];
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicks.push({ download: this.download, href: this.href, attached: document.body.contains(this) });
    });
    const answer = await deliverPdf({ blob: new Blob(['x']), filename: 'report.pdf' });
    expect(answer.success).toBe(true);
    expect(clicks).toEqual([{ download: 'report.pdf', href: 'blob:pdf-1', attached: true }]);
    expect(document.querySelectorAll('a')).toHaveLength(0);
    expect(revoked).toHaveBeenCalledWith('blob:pdf-1');
    click.mockRestore();
  });
});

describe('exportTextPdf', () => {
  it('delivers a readable text PDF under the file name', async () => {
    installShareFile();
    const answer = await exportTextPdf('attendance-report-2026-12-01-2026-12-15.pdf', 'Attendance', ['Sari 08:00 17:00', 'Budi 09:00 18:00']);
    expect(answer).toEqual({ success: true, message: 'PDF downloaded' });
    expect(shared[0].name).toBe('attendance-report-2026-12-01-2026-12-15.pdf');
    const read = sharedPdfInfo();
    expect(read).toMatch(/Title:\s+Attendance/);
    expect(read).toContain('Sari 08:00 17:00');
  });

  it('no lines: a page holding the title', async () => {
    installShareFile();
    await exportTextPdf('empty.pdf', 'Nothing to show', []);
    expect(sharedPdfInfo()).toContain('Nothing to show');
  });

  it('an error becomes a failure answer', async () => {
    (window as unknown as { AndroidBridge: unknown }).AndroidBridge = {
      shareFile() {
        throw new Error('disk full');
      },
    };
    expect(await exportTextPdf('x.pdf', 'x', ['y'])).toEqual({ success: false, message: 'disk full' });
  });
});

describe('exportAttendanceReportPDF', () => {
  it.each<[string, string | null | undefined, string]>([
    ['a range joined by an arrow', '2026-12-01 → 2026-12-15', 'attendance-report-2026-12-01-2026-12-15.pdf'],
    ['a period key', 'month', 'attendance-report-month.pdf'],
    ['no period', undefined, 'attendance-report-all.pdf'],
    ['nothing left after the slug', ' // ', 'attendance-report-all.pdf'],
  ])('%s', async (_name, dateRange, fileName) => {
    installShareFile();
    const answer = await exportAttendanceReportPDF({ dateRange, title: 'Attendance & Timesheet', lines: ['Sari 8.0 h'] });
    expect(answer).toEqual({ success: true, message: 'PDF downloaded' });
    expect(shared.map((file) => file.name)).toEqual([fileName]);
    const read = sharedPdfInfo();
    expect(read).toMatch(/Title:\s+Attendance & Timesheet/);
    expect(read).toContain('Sari 8.0 h');
  });
});

describe('fileNameSlug', () => {
  it.each([
    ['2026-12-01 → 2026-12-15', '2026-12-01-2026-12-15'],
    ['ORD-1765807509000', 'ORD-1765807509000'],
    ['  --a//b__c--  ', 'a-b__c'],
    ['***', ''],
  ])('%s → %s', (text, slug) => {
    expect(fileNameSlug(text)).toBe(slug);
  });
});

describe('exportInvoicePDF', () => {
  function invoiceRoot(): HTMLElement {
    document.body.innerHTML = '<div data-invoice-export-root="true" style="color: red"><p>Total</p><svg><path /></svg></div>';
    return document.querySelector('[data-invoice-export-root]') as HTMLElement;
  }

  it('without the marked element: not ready, nothing captured', async () => {
    installShareFile();
    expect(await exportInvoicePDF({ orderNumber: 'ORD-1' })).toEqual({ success: false, message: 'Invoice view not ready for PDF export' });
    expect(capture.calls).toHaveLength(0);
    expect(shared).toHaveLength(0);
  });

  it('captures at scale 2 on white and delivers invoice-<order number>.pdf holding the JPEG', async () => {
    installShareFile();
    const root = invoiceRoot();
    const answer = await exportInvoicePDF({ id: 'tx-1', orderNumber: 'ORD-1765807509000' });
    expect(answer).toEqual({ success: true, message: 'PDF downloaded' });
    expect(capture.calls).toHaveLength(1);
    const { element, options } = capture.calls[0];
    expect(element).toBe(root);
    expect(options).toMatchObject({ scale: 2, backgroundColor: '#ffffff', logging: false, useCORS: true, windowWidth: 1024, scrollX: 0, scrollY: 0 });
    expect(options.__encoding).toEqual({ type: 'image/jpeg', quality: 0.92 });
    expect(shared[0].name).toBe('invoice-ORD-1765807509000.pdf');
    expect(sharedPdfInfo()).toMatch(/Title:\s+ORD-1765807509000[\s\S]*Pages:\s+1/);
  });

  it.each([
    [{ id: 'tx/7' }, 'invoice-tx-7.pdf'],
    [{}, 'invoice-download.pdf'],
    [{ orderNumber: '###' }, 'invoice-download.pdf'],
  ])('file name for %o is %s', async (sale, name) => {
    installShareFile();
    invoiceRoot();
    await exportInvoicePDF(sale);
    expect(shared[0].name).toBe(name);
  });

  it('a capture failure is answered, not thrown', async () => {
    installShareFile();
    invoiceRoot();
    capture.fail = new Error('tainted canvas');
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(await exportInvoicePDF({ orderNumber: 'ORD-2' })).toEqual({ success: false, message: 'tainted canvas' });
    expect(errors).toHaveBeenCalledWith('[PDF] Windows export failed:', capture.fail);
  });
});

describe('colour fix-up of the capture clone', () => {
  it('copies computed colours onto the clone, OKLCH and OKLab written as rgb() without asking the canvas', () => {
    const getContext = vi.spyOn(HTMLCanvasElement.prototype, 'getContext');
    document.body.innerHTML =
      '<div id="src" style="color: oklch(0.62796 0.25768 29.23)"><span style="background-color: rgb(1, 2, 3); border-top-color: oklab(0.45201 -0.03246 -0.31153 / 0.5)">x</span></div>';
    const source = document.getElementById('src') as HTMLElement;
    const clone = source.cloneNode(true) as HTMLElement;
    clone.removeAttribute('style');
    (clone.firstElementChild as HTMLElement).removeAttribute('style');
    copyComputedColours(source, clone);
    expect(clone.style.getPropertyValue('color')).toBe('rgb(255, 0, 0)');
    const span = clone.firstElementChild as HTMLElement;
    expect(span.style.getPropertyValue('background-color')).toBe('rgb(1, 2, 3)');
    expect(span.style.getPropertyValue('border-top-color')).toBe('rgba(0, 0, 255, 0.5)');
    expect(getContext).not.toHaveBeenCalled();
  });
});

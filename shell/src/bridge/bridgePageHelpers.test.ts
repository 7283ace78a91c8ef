import { describe, expect, it, vi } from 'vitest';
import { openBridgePage, settle, type BridgeWindow } from './bridgeTestPage';

interface Download {
  href: string;
  download: string;
  attached: boolean;
  blob: Blob;
}

function captureDownloads(window: BridgeWindow) {
  const downloads: Download[] = [];
  const revoked: string[] = [];
  const blobs = new Map<string, Blob>();
  let next = 0;
  Object.assign(window.URL, {
    createObjectURL: (blob: Blob) => {
      const url = `blob:http://localhost/${++next}`;
      blobs.set(url, blob);
      return url;
    },
    revokeObjectURL: (url: string) => revoked.push(url),
  });
  window.HTMLAnchorElement.prototype.click = function (this: HTMLAnchorElement) {
    downloads.push({ href: this.href, download: this.download, attached: this.isConnected, blob: blobs.get(this.href)! });
  };
  return { downloads, revoked };
}

describe('shareFile', () => {
  const files: [string, string | undefined, string | undefined, string | undefined, string, string, number[]][] = [
    ['a named PDF', 'invoice.pdf', 'application/pdf', 'JVBERi0xLjQ=', 'invoice.pdf', 'application/pdf', [...Buffer.from('%PDF-1.4')]],
    ['a file without a name', undefined, 'text/csv', 'YSxiDQox', 'download.bin', 'text/csv', [0x61, 0x2c, 0x62, 0x0d, 0x0a, 0x31]],
    ['an empty name and no content', '', 'application/octet-stream', undefined, 'download.bin', 'application/octet-stream', []],
    ['bytes above 0x7f', 'raw.bin', 'application/octet-stream', '/wCA', 'raw.bin', 'application/octet-stream', [0xff, 0x00, 0x80]],
  ];

  it.each(files)('saves %s as a download', async (_name, fileName, type, base64, expectedName, expectedType, bytes) => {
    const page = await openBridgePage();
    const { downloads, revoked } = captureDownloads(page.window);

    page.bridge.shareFile(fileName, type, base64);

    expect(downloads).toHaveLength(1);
    const [download] = downloads;
    expect(download.download).toBe(expectedName);
    expect(download.attached).toBe(true);
    expect(download.blob.type).toBe(expectedType);
    expect([...new Uint8Array(await download.blob.arrayBuffer())]).toEqual(bytes);
    expect(page.window.document.querySelectorAll('a')).toHaveLength(0);
    expect(revoked).toEqual([download.href]);
  });

  it('throws on invalid base64 and leaves nothing behind', async () => {
    const page = await openBridgePage();
    const { downloads } = captureDownloads(page.window);
    expect(() => page.bridge.shareFile('x.bin', 'application/octet-stream', '***')).toThrow();
    expect(downloads).toEqual([]);
    expect(page.window.document.querySelectorAll('a')).toHaveLength(0);
  });
});

describe('links and the print dialog', () => {
  it.each(['openExternalUrl', 'openUrl'] as const)('%s asks for a new window', async (method) => {
    const page = await openBridgePage();
    const open = vi.fn(() => null);
    page.window.open = open;
    page.bridge[method]('https://wa.me/628123?text=Halo');
    expect(open).toHaveBeenCalledWith('https://wa.me/628123?text=Halo', '_blank');
  });

  it('opens the print dialog for exportPdf and survives a web view without one', async () => {
    const page = await openBridgePage();
    const print = vi.fn();
    page.window.print = print;
    page.bridge.exportPdf('ignored');
    expect(print).toHaveBeenCalledTimes(1);

    page.window.print = () => {
      throw new Error('printing disabled');
    };
    expect(() => page.bridge.exportPdf()).not.toThrow();
    expect(page.logTexts('error')).toContain('[WindowsBridge] print dialog failed: Error: printing disabled');
  });
});

describe('scrollbar style', () => {
  it('adds the style element to the head', async () => {
    const page = await openBridgePage();
    const style = page.window.document.getElementById('windows-bridge-css');
    expect(style?.parentElement).toBe(page.window.document.head);
    const sheet = (style as HTMLStyleElement).sheet!;
    const selectors = [...sheet.cssRules].map((rule) => (rule as CSSStyleRule).selectorText.replace(/,\s*/g, ', '));
    expect(selectors).toEqual([
      '::-webkit-scrollbar',
      '::-webkit-scrollbar-track',
      '::-webkit-scrollbar-corner',
      '::-webkit-scrollbar-thumb',
      '::-webkit-scrollbar-thumb:hover',
      '.custom-scrollbar, .custom-scrollbar:hover, .custom-scrollbar:focus-within, .custom-scrollbar:active',
      '.no-scrollbar, .scrollbar-hide',
      '.no-scrollbar::-webkit-scrollbar, .scrollbar-hide::-webkit-scrollbar',
    ]);
    const hidden = sheet.cssRules[7] as CSSStyleRule;
    expect(hidden.style.getPropertyValue('display')).toBe('none');
    expect(hidden.style.getPropertyPriority('display')).toBe('important');
  });

  it('waits for the document content when there is no head yet', async () => {
    let headWhenEvaluated: unknown = 'unset';
    const page = await openBridgePage({
      prepare: (window) => {
        const document = window.document;
        document.head.remove();
        // The parser's head arrives before the content-loaded event.
        document.addEventListener('DOMContentLoaded', () => {
          headWhenEvaluated = document.getElementById('windows-bridge-css');
          document.documentElement.prepend(document.createElement('head'));
        });
      },
    });
    await settle();
    const document = page.window.document;
    expect(headWhenEvaluated).toBeNull();
    expect(document.getElementById('windows-bridge-css')?.parentElement).toBe(document.head);
  });
});

describe('sideways wheel', () => {
  interface Box {
    scrollWidth: number;
    clientWidth: number;
    scrollHeight: number;
    clientHeight: number;
  }
  const strip: Box = { scrollWidth: 900, clientWidth: 300, scrollHeight: 40, clientHeight: 40 };
  type Delta = { deltaX: number; deltaY: number };
  const mouse: Delta = { deltaX: 0, deltaY: 120 };
  // Expected scrollLeft after the wheel (it starts at 10), and whether the event was cancelled.
  const cases: [string, string, Box, Delta, number, boolean][] = [
    ['a category strip that only overflows sideways', 'no-scrollbar', strip, mouse, 130, true],
    ['a strip with scrollbar-hide', 'scrollbar-hide', strip, mouse, 130, true],
    ['a strip 2 px taller than its box', 'no-scrollbar', { ...strip, scrollHeight: 42 }, mouse, 130, true],
    ['a no-scrollbar list that overflows downwards', 'no-scrollbar', { ...strip, scrollHeight: 43 }, mouse, 10, false],
    ['a strip that does not overflow sideways', 'no-scrollbar', { ...strip, scrollWidth: 300 }, mouse, 10, false],
    ['an element without either class', 'overflow-x-auto', strip, mouse, 10, false],
    // Sideways wheels scroll the strip natively; cancelling them would stop the strip.
    ['a strip with a sideways swipe (Shift+wheel)', 'no-scrollbar', strip, { deltaX: 120, deltaY: 0 }, 10, false],
    ['a strip with a mostly sideways touchpad swipe', 'no-scrollbar', strip, { deltaX: 40, deltaY: 3 }, 10, false],
    ['a strip with a mostly vertical touchpad swipe', 'no-scrollbar', strip, { deltaX: 3, deltaY: 40 }, 50, true],
  ];

  it.each(cases)('wheel over %s', async (_name, className, box, delta, scrollLeft, cancelled) => {
    const page = await openBridgePage();
    const document = page.window.document;
    const element = document.createElement('div');
    element.className = className;
    const child = document.createElement('button');
    element.append(child);
    document.body.append(element);
    for (const [key, value] of Object.entries(box)) Object.defineProperty(element, key, { value, configurable: true });
    element.scrollLeft = 10;

    const event = new page.window.WheelEvent('wheel', { ...delta, bubbles: true, cancelable: true });
    child.dispatchEvent(event);

    expect(element.scrollLeft).toBe(scrollLeft);
    expect(event.defaultPrevented).toBe(cancelled);
  });
});

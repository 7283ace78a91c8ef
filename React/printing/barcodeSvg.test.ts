import { describe, expect, it } from 'vitest';
import {
  barcodeSvgDataUrl,
  code128Values,
  code128Widths,
  completeEan,
  ean13Modules,
  ean8Modules,
  eanCheckDigit,
  escapeXml,
  generateBarcodeSvg,
  isCode128Encodable,
  symbologyOf,
} from './barcodeSvg';

function parse(svg: string): Document {
  const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
  expect(doc.getElementsByTagName('parsererror')).toHaveLength(0);
  return doc;
}

const attr = (element: Element, name: string) => Number(element.getAttribute(name));
const bars = (doc: Document) => [...doc.querySelectorAll('rect[fill="#111"]')];
const texts = (doc: Document, className: string) =>
  [...doc.querySelectorAll(`text.${className}`)].map((node) => [node.textContent, attr(node, 'x'), attr(node, 'y')]);

/** The modules (1 = bar) the bars of an image cover, read back from the rectangles. */
function modulesFromBars(doc: Document, m: number, quiet: number, count: number): string {
  const modules = Array<string>(count).fill('0');
  for (const rect of bars(doc)) {
    const first = Math.round(attr(rect, 'x') / m) - quiet;
    const length = Math.round(attr(rect, 'width') / m);
    for (let i = first; i < first + length; i += 1) modules[i] = '1';
  }
  return modules.join('');
}

describe('symbology and check digits', () => {
  it.each([
    ['590123412345', 'ean13'],
    ['5901234123457', 'ean13'],
    ['  9638507 ', 'ean8'],
    ['96385074', 'ean8'],
    ['12345', 'code128'],
    ['123456789', 'code128'],
    ['12345678901234', 'code128'],
    ['ABC-123', 'code128'],
    ['59012341234a', 'code128'],
  ])('%j is drawn as %s', (code, symbology) => {
    expect(symbologyOf(code)).toBe(symbology);
  });

  it.each([
    ['590123412345', 7],
    ['400638133393', 1],
    ['001234567890', 5],
    ['000000000000', 0],
    ['9638507', 4],
    ['7351353', 7],
    ['5512345', 7],
  ])('check digit of %s is %i', (data, digit) => {
    expect(eanCheckDigit(data)).toBe(digit);
    expect(completeEan(data)).toBe(data + digit);
  });

  it('13 and 8 digit codes are used as given, check digit untested', () => {
    expect(completeEan('5901234123450')).toBe('5901234123450');
    expect(completeEan('96385070')).toBe('96385070');
  });
});

describe('EAN modules', () => {
  // Code sets of the standard, written out independently of the module's own tables.
  const L = ['0001101', '0011001', '0010011', '0111101', '0100011', '0110001', '0101111', '0111011', '0110111', '0001011'];
  const G = ['0100111', '0110011', '0011011', '0100001', '0011101', '0111001', '0000101', '0010001', '0001001', '0010111'];
  const R = ['1110010', '1100110', '1101100', '1000010', '1011100', '1001110', '1010000', '1000100', '1001000', '1110100'];

  it('5901234123457: first digit 5 gives the sets L G G L L G', () => {
    const code = '5901234123457';
    const sets = [L, G, G, L, L, G];
    const expected =
      '101' + [...code.slice(1, 7)].map((d, i) => sets[i][Number(d)]).join('') + '01010' + [...code.slice(7)].map((d) => R[Number(d)]).join('') + '101';
    expect(ean13Modules(code)).toBe(expected);
    expect(expected).toHaveLength(95);
  });

  it('first digit 0 uses set L throughout the left half', () => {
    const code = '0012345678905';
    expect(ean13Modules(code).slice(3, 45)).toBe([...code.slice(1, 7)].map((d) => L[Number(d)]).join(''));
  });

  it('96385074: L on the left, R on the right', () => {
    const code = '96385074';
    expect(ean8Modules(code)).toBe(
      '101' + [...code.slice(0, 4)].map((d) => L[Number(d)]).join('') + '01010' + [...code.slice(4)].map((d) => R[Number(d)]).join('') + '101',
    );
  });
});

describe('Code 128 set B', () => {
  it('ABC-123: start B, the characters, check value 70, stop', () => {
    expect(code128Values('ABC-123')).toEqual([104, 33, 34, 35, 13, 17, 18, 19, 70, 106]);
  });

  it.each([
    ['a space', ' ', [104, 0, 104 % 103, 106]],
    ['DEL', '\u007f', [104, 95, (104 + 95) % 103, 106]],
    ['empty', '', [104, 1, 106]],
    ['12345', '12345', [104, 17, 18, 19, 20, 21, (104 + 17 + 36 + 57 + 80 + 105) % 103, 106]],
  ])('%s', (_name, text, values) => {
    expect(code128Values(text)).toEqual(values);
  });

  it('every value is 11 modules (stop 13), three bars and three spaces', () => {
    const values = Array.from({ length: 107 }, (_unused, value) => value);
    for (const value of values) {
      const widths = code128Widths([value]);
      expect(widths.reduce((a, b) => a + b, 0)).toBe(value === 106 ? 13 : 11);
      expect(widths).toHaveLength(value === 106 ? 7 : 6);
      // Bars (even places) of a Code 128 symbol always add up to an even module count.
      expect(widths.filter((_w, i) => i % 2 === 0).reduce((a, b) => a + b, 0) % 2).toBe(0);
    }
    expect(new Set(values.map((value) => code128Widths([value]).join(''))).size).toBe(107);
  });

  it.each([
    ['Café', false],
    ['line\nfeed', false],
    ['tab\t', false],
    ['~ {} | ` \u007f', true],
  ])('%j encodable: %s', (text, encodable) => {
    expect(isCode128Encodable(text)).toBe(encodable);
    if (!encodable) expect(() => code128Values(text)).toThrow('cannot encode');
  });
});

describe('barcode images', () => {
  it('EAN-13 geometry: 351 wide, guards taller, digit groups under the bars', () => {
    const doc = parse(generateBarcodeSvg(' 590123412345 '));
    const svg = doc.documentElement;
    expect(svg.namespaceURI).toBe('http://www.w3.org/2000/svg');
    expect([attr(svg, 'width'), attr(svg, 'height'), svg.getAttribute('viewBox')]).toEqual([351, 187, '0 0 351 187']);
    expect(modulesFromBars(doc, 3, 11, 95)).toBe(ean13Modules('5901234123457'));
    const first = bars(doc)[0];
    expect([attr(first, 'x'), attr(first, 'y'), attr(first, 'width'), attr(first, 'height'), attr(first, 'rx')]).toEqual([33, 20, 3, 144, 1.5]);
    const heights = new Set(bars(doc).map((rect) => attr(rect, 'height')));
    expect([...heights].sort()).toEqual([126, 144]);
    expect(texts(doc, 'ean-digit')).toEqual([
      ['5', 9, 179],
      ['901', 75, 179],
      ['234', 138, 179],
      ['123', 214.5, 179],
      ['457', 277.5, 179],
    ]);
    const frame = doc.querySelector('rect[fill="none"]');
    expect(frame && [attr(frame, 'x'), attr(frame, 'y'), attr(frame, 'width'), attr(frame, 'height'), attr(frame, 'rx')]).toEqual([27, 12, 297, 154, 8]);
    expect(frame?.getAttribute('stroke-opacity')).toBe('0.08');
    expect(doc.querySelector('rect[fill="#fff"]')?.getAttribute('width')).toBe('351');
  });

  it('EAN-8 geometry: module 3.4, two digit groups', () => {
    const doc = parse(generateBarcodeSvg('9638507', 'Gula'));
    const svg = doc.documentElement;
    expect([attr(svg, 'width'), attr(svg, 'height')]).toEqual([295.8, 229]);
    expect(modulesFromBars(doc, 3.4, 10, 67)).toBe(ean8Modules('96385074'));
    expect(texts(doc, 'ean-digit')).toEqual([
      ['9638', 81.6, 179],
      ['5074', 187, 179],
    ]);
    expect(texts(doc, 'barcode-label')).toEqual([['GULA', 147.9, 207]]);
    // A guard bar spans modules 64-66 only at the right edge: 1 module wide, guard height.
    const last = bars(doc).at(-1);
    expect(last && [attr(last, 'x'), attr(last, 'height')]).toEqual([(10 + 66) * 3.4, 144]);
  });

  it('Code 128 geometry: bars from the element widths, the code and the caption', () => {
    const doc = parse(generateBarcodeSvg('ABC-123'));
    const svg = doc.documentElement;
    // 9 symbols of 11 modules and a stop of 13: 112 modules, 24 of quiet zone.
    expect([attr(svg, 'width'), attr(svg, 'height')]).toEqual([435.2, 181]);
    const widths = code128Widths(code128Values('ABC-123'));
    const expectedBars: number[][] = [];
    let x = 12;
    widths.forEach((w, i) => {
      if (i % 2 === 0) expectedBars.push([Math.round(x * 3.2 * 1000) / 1000, Math.round(w * 3.2 * 1000) / 1000]);
      x += w;
    });
    expect(bars(doc).map((rect) => [attr(rect, 'x'), attr(rect, 'width')])).toEqual(expectedBars);
    expect(new Set(bars(doc).map((rect) => attr(rect, 'height')))).toEqual(new Set([136]));
    expect(texts(doc, 'barcode-code')).toEqual([['ABC-123', 217.6, 173]]);
    expect(texts(doc, 'barcode-caption')).toEqual([['CODE 128', 217.6, 18]]);
    const frame = doc.querySelector('rect[fill="none"]');
    expect(frame && [attr(frame, 'x'), attr(frame, 'width'), attr(frame, 'height')]).toEqual([32, 371.2, 146]);
  });

  it('label and code texts are escaped, the label in upper case', () => {
    const svg = generateBarcodeSvg(`A&B<'">`, 'Kopi & "Teh" <Susu>');
    expect(svg).toContain('KOPI &amp; &quot;TEH&quot; &lt;SUSU&gt;');
    expect(svg).toContain('A&amp;B&lt;&apos;&quot;&gt;');
    const doc = parse(svg);
    expect(doc.querySelector('text.barcode-label')?.textContent).toBe('KOPI & "TEH" <SUSU>');
    expect(doc.querySelector('text.barcode-code')?.textContent).toBe(`A&B<'">`);
  });

  it.each([
    ['&', '&amp;'],
    ['<>', '&lt;&gt;'],
    [`"'`, '&quot;&apos;'],
    ['plain', 'plain'],
  ])('escapeXml(%j)', (input, output) => {
    expect(escapeXml(input)).toBe(output);
  });

  it('a blank label adds no line', () => {
    const doc = parse(generateBarcodeSvg('ABC-123', '  '));
    expect(doc.querySelector('text.barcode-label')).toBeNull();
    expect(attr(doc.documentElement, 'height')).toBe(181);
  });

  it('a code that set B cannot carry draws no bars', () => {
    const doc = parse(generateBarcodeSvg('Café'));
    expect(bars(doc)).toHaveLength(0);
  });

  it('the data URL holds the UTF-8 bytes of the image', () => {
    const svg = generateBarcodeSvg('ABC-123', 'Kopi ✓');
    const url = barcodeSvgDataUrl(svg);
    expect(url.startsWith('data:image/svg+xml;base64,')).toBe(true);
    expect(Buffer.from(url.slice('data:image/svg+xml;base64,'.length), 'base64').toString('utf8')).toBe(svg);
  });
});

// The shop's brand colour laid over the purple scale of the stylesheet: one style element that
// redefines --color-purple-50 … --color-purple-950 at the lightness steps below.

export const BRAND_STYLE_ID = 'morvel-brand-css';

/** Shade → lightness in %. */
export const BRAND_LIGHTNESS: ReadonlyArray<readonly [shade: number, lightness: number]> = [
  [50, 96],
  [100, 92],
  [200, 84],
  [300, 74],
  [400, 62],
  [500, 50],
  [600, 42],
  [700, 34],
  [800, 26],
  [900, 18],
  [950, 12],
];

export interface HueSaturation {
  /** Degrees, 0 to 359, rounded. */
  hue: number;
  /** Percent, rounded. */
  saturation: number;
}

/** "#rgb" or "#rrggbb" (digits doubled for three) to RGB 0..255; null for any other form. */
function parseHex(color: string): [number, number, number] | null {
  const match = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(color.trim());
  if (!match) return null;
  const digits = match[1].length === 3 ? [...match[1]].map((d) => d + d).join('') : match[1];
  return [0, 2, 4].map((at) => parseInt(digits.slice(at, at + 2), 16)) as [number, number, number];
}

/** The standard RGB-to-HSL hue and saturation; any colour not written in hex is grey (0, 0). */
export function brandHueSaturation(color: string): HueSaturation {
  const rgb = parseHex(color);
  if (!rgb) return { hue: 0, saturation: 0 };
  const [r, g, b] = rgb.map((v) => v / 255);
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const lightness = (max + min) / 2;
  const delta = max - min;
  if (delta === 0) return { hue: 0, saturation: 0 };
  const saturation = delta / (1 - Math.abs(2 * lightness - 1));
  let hue: number;
  if (max === r) hue = ((g - b) / delta) % 6;
  else if (max === g) hue = (b - r) / delta + 2;
  else hue = (r - g) / delta + 4;
  hue *= 60;
  if (hue < 0) hue += 360;
  return { hue: Math.round(hue) % 360, saturation: Math.round(saturation * 100) };
}

/** The style text for a brand colour; empty for no colour (the stock palette applies). */
export function brandPaletteCss(themeColor: string | null | undefined): string {
  if (!themeColor) return '';
  const { hue, saturation } = brandHueSaturation(themeColor);
  const lines = BRAND_LIGHTNESS.map(([shade, lightness]) => `  --color-purple-${shade}: hsl(${hue}, ${saturation}%, ${lightness}%);`);
  return [':root {', ...lines, '}'].join('\n');
}

/** Finds or creates the brand style element in the head and fills it for the colour. */
export function applyBrandPalette(doc: Document, themeColor: string | null | undefined): HTMLStyleElement {
  let element = doc.getElementById(BRAND_STYLE_ID) as HTMLStyleElement | null;
  if (!element) {
    element = doc.createElement('style');
    element.id = BRAND_STYLE_ID;
    doc.head.appendChild(element);
  }
  element.textContent = brandPaletteCss(themeColor);
  return element;
}

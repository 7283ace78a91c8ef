// OKLCH and OKLab colours written as sRGB. The stylesheet's palette is OKLCH, its opacity
// modifiers mix in OKLab, and a browser may answer both unchanged from its computed style and
// its canvas, while the page-capture library reads only rgb() and its older forms. The
// conversion is the published OKLab one (Björn Ottosson), clipped to the sRGB range.

/** One number of a colour function: plain, a percentage of `percentScale`, or "none" (0). */
function component(token: string, percentScale: number): number | null {
  if (/^none$/i.test(token)) return 0;
  const percent = /^([+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?)%$/i.exec(token);
  if (percent) return (Number(percent[1]) / 100) * percentScale;
  if (!/^[+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i.test(token)) return null;
  return Number(token);
}

const TURN_DEGREES: Record<string, number> = { deg: 1, grad: 0.9, rad: 180 / Math.PI, turn: 360 };

/** A hue in degrees: a plain number, or one with an angle unit. */
function hue(token: string): number | null {
  if (/^none$/i.test(token)) return 0;
  const match = /^([+-]?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?)(deg|grad|rad|turn)?$/i.exec(token);
  if (!match) return null;
  return Number(match[1]) * TURN_DEGREES[(match[2] ?? 'deg').toLowerCase()];
}

interface Parsed {
  values: string[];
  alpha: number;
}

/** The three channels and the alpha of "name(a b c / alpha)"; null for any other form. */
function parseArguments(inner: string): Parsed | null {
  const [channels, alphaText, extra] = inner.split('/');
  if (extra !== undefined) return null;
  const values = channels.trim().split(/\s+/);
  if (values.length !== 3) return null;
  let alpha = 1;
  if (alphaText !== undefined) {
    const read = component(alphaText.trim(), 1);
    if (read === null) return null;
    alpha = read;
  }
  return { values, alpha: Math.min(1, Math.max(0, alpha)) };
}

function toSrgbChannel(linear: number): number {
  const value = linear <= 0.0031308 ? 12.92 * linear : 1.055 * Math.pow(linear, 1 / 2.4) - 0.055;
  return Math.round(Math.min(1, Math.max(0, value)) * 255);
}

/** OKLab (L 0 … 1) as sRGB channels 0 … 255. */
export function oklabToRgb(lightness: number, a: number, b: number): [number, number, number] {
  const l = (lightness + 0.3963377774 * a + 0.2158037573 * b) ** 3;
  const m = (lightness - 0.1055613458 * a - 0.0638541728 * b) ** 3;
  const s = (lightness - 0.0894841775 * a - 1.291485548 * b) ** 3;
  return [
    toSrgbChannel(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
    toSrgbChannel(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
    toSrgbChannel(-0.0041960863 * l - 0.7034186147 * m + 1.707614701 * s),
  ];
}

function rgbText([r, g, b]: [number, number, number], alpha: number): string {
  if (alpha >= 1) return `rgb(${r}, ${g}, ${b})`;
  return `rgba(${r}, ${g}, ${b}, ${Number(alpha.toFixed(4))})`;
}

/** One "oklch(…)" or "oklab(…)" as rgb()/rgba() text; null when it is not a form read here. */
export function okColourToRgb(colour: string): string | null {
  const match = /^\s*(oklch|oklab)\(([^()]*)\)\s*$/i.exec(colour);
  if (!match) return null;
  const parsed = parseArguments(match[2]);
  if (!parsed) return null;
  const [first, second, third] = parsed.values;
  const lightness = component(first, 1);
  if (lightness === null) return null;
  if (match[1].toLowerCase() === 'oklab') {
    const a = component(second, 0.4);
    const b = component(third, 0.4);
    if (a === null || b === null) return null;
    return rgbText(oklabToRgb(lightness, a, b), parsed.alpha);
  }
  const chroma = component(second, 0.4);
  const angle = hue(third);
  if (chroma === null || angle === null) return null;
  const radians = (angle * Math.PI) / 180;
  const c = Math.max(0, chroma);
  return rgbText(oklabToRgb(lightness, c * Math.cos(radians), c * Math.sin(radians)), parsed.alpha);
}

/**
 * A style value with every OKLCH and OKLab colour in it written as rgb()/rgba(). A shadow holds
 * its colours among lengths, so each colour inside the value is converted on its own; one that
 * cannot be read stays as it was.
 */
export function withRgbColours(value: string): string {
  if (!/okl(?:ch|ab)\(/i.test(value)) return value;
  return value.replace(/okl(?:ch|ab)\([^()]*\)/gi, (colour) => okColourToRgb(colour) ?? colour);
}

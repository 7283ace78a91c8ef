import { afterEach, describe, expect, it } from 'vitest';
import { applyBrandPalette, BRAND_STYLE_ID, brandHueSaturation, brandPaletteCss } from './brandPalette';
import { applyDarkMode, isDarkTheme, nextThemeMode } from './darkMode';

afterEach(() => {
  document.getElementById(BRAND_STYLE_ID)?.remove();
  document.documentElement.classList.remove('dark');
});

describe('brand palette', () => {
  it.each([
    ['#16a34a', 142, 76],
    ['#9333ea', 271, 81],
    ['#f00', 0, 100],
    ['#0000FF', 240, 100],
    ['#0f0', 120, 100],
    ['#808080', 0, 0],
    ['#e11d48', 347, 77],
    // Any other form reads as grey.
    ['rgb(22, 163, 74)', 0, 0],
    ['#16a34', 0, 0],
    ['green', 0, 0],
  ])('%s has hue %i and saturation %i', (color, hue, saturation) => {
    expect(brandHueSaturation(color)).toEqual({ hue, saturation });
  });

  it('writes every shade of the scale for #16a34a, purple-600 at hsl(142, 76%, 42%)', () => {
    expect(brandPaletteCss('#16a34a')).toBe(
      [
        ':root {',
        '  --color-purple-50: hsl(142, 76%, 96%);',
        '  --color-purple-100: hsl(142, 76%, 92%);',
        '  --color-purple-200: hsl(142, 76%, 84%);',
        '  --color-purple-300: hsl(142, 76%, 74%);',
        '  --color-purple-400: hsl(142, 76%, 62%);',
        '  --color-purple-500: hsl(142, 76%, 50%);',
        '  --color-purple-600: hsl(142, 76%, 42%);',
        '  --color-purple-700: hsl(142, 76%, 34%);',
        '  --color-purple-800: hsl(142, 76%, 26%);',
        '  --color-purple-900: hsl(142, 76%, 18%);',
        '  --color-purple-950: hsl(142, 76%, 12%);',
        '}',
      ].join('\n'),
    );
  });

  it('keeps one style element in the head and empties it when the colour is cleared', () => {
    applyBrandPalette(document, '#16a34a');
    applyBrandPalette(document, '#e11d48');
    const elements = document.head.querySelectorAll(`#${BRAND_STYLE_ID}`);
    expect(elements).toHaveLength(1);
    expect(elements[0].textContent).toContain('--color-purple-600: hsl(347, 77%, 42%);');
    applyBrandPalette(document, '');
    expect(document.getElementById(BRAND_STYLE_ID)?.textContent).toBe('');
  });
});

describe('dark mode', () => {
  it.each([
    ['dark', false, false, true],
    ['dark', true, false, true],
    ['light', true, false, false],
    ['system', true, false, true],
    ['system', false, false, false],
    [undefined, true, false, true],
    [undefined, false, false, false],
    // The first-run wizard is always light.
    ['dark', true, true, false],
    ['system', true, true, false],
  ] as const)('mode %s, system dark %s, wizard %s → dark %s', (mode, systemDark, wizard, expected) => {
    expect(isDarkTheme(mode, systemDark, wizard)).toBe(expected);
  });

  it('puts and removes the class "dark" on the document element', () => {
    applyDarkMode(document, true);
    expect(document.documentElement).toHaveClass('dark');
    applyDarkMode(document, false);
    expect(document.documentElement).not.toHaveClass('dark');
  });
});

describe('theme button', () => {
  it.each([
    ['light', false, 'dark'],
    ['dark', true, 'light'],
    ['system', false, 'dark'],
    ['system', true, 'light'],
    [undefined, false, 'dark'],
    [undefined, true, 'light'],
  ] as const)('mode %s shown dark %s saves %s', (mode, shown, expected) => {
    expect(nextThemeMode(mode, shown)).toBe(expected);
  });
});

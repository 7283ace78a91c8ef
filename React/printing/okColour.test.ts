import { describe, expect, it } from 'vitest';
import { okColourToRgb, withRgbColours } from './okColour';

describe('okColourToRgb', () => {
  // Reference points of the OKLab space: the sRGB primaries, white, black and a grey.
  it.each([
    ['sRGB red in OKLab', 'oklab(0.62796 0.22486 0.12585)', 'rgb(255, 0, 0)'],
    ['sRGB green in OKLab', 'oklab(0.86644 -0.23389 0.1795)', 'rgb(0, 255, 0)'],
    ['sRGB blue in OKLab', 'oklab(0.45201 -0.03246 -0.31153)', 'rgb(0, 0, 255)'],
    ['sRGB red in OKLCH', 'oklch(0.62796 0.25768 29.23)', 'rgb(255, 0, 0)'],
    ['white, lightness as a percentage', 'oklch(100% 0 0)', 'rgb(255, 255, 255)'],
    ['black', 'OKLCH(0 0 0)', 'rgb(0, 0, 0)'],
    ['a neutral grey: no hue', 'oklch(0.5 0 none)', 'rgb(99, 99, 99)'],
    ['chroma as a percentage of 0.4', 'oklch(0.62796 64.42% 29.23)', 'rgb(255, 0, 0)'],
    ['a hue in turns', 'oklch(0.62796 0.25768 0.0811944turn)', 'rgb(255, 0, 0)'],
    ['alpha as a number', 'oklch(1 0 0 / 0.25)', 'rgba(255, 255, 255, 0.25)'],
    ['alpha as a percentage', 'oklab(0 0 0 / 40%)', 'rgba(0, 0, 0, 0.4)'],
    ['alpha 1 is plain rgb', 'oklab(0 0 0 / 1)', 'rgb(0, 0, 0)'],
  ])('%s: %s → %s', (_name, colour, rgb) => {
    expect(okColourToRgb(colour)).toBe(rgb);
  });

  it('a colour outside sRGB is clipped into it: the channels that fall below 0 become 0', () => {
    const channels = /^rgb\((\d+), (\d+), (\d+)\)$/.exec(okColourToRgb('oklch(0.7 0.4 150)') ?? '')?.slice(1).map(Number);
    expect(channels?.[0]).toBe(0);
    expect(channels?.[2]).toBe(0);
    expect(channels?.[1]).toBeGreaterThan(150);
    expect(channels?.[1]).toBeLessThanOrEqual(255);
  });

  it.each([['oklch(var(--x) 0 0)'], ['oklch(0.5 0.1)'], ['oklch(from red l c h)'], ['oklab(0.5 0 0 / 1 / 2)'], ['rgb(1, 2, 3)']])('%s is not read', (colour) => {
    expect(okColourToRgb(colour)).toBeNull();
  });
});

describe('withRgbColours', () => {
  it.each([
    ['a shadow keeps its lengths around the converted colour', 'oklch(1 0 0) 0px 0px 0px 2px', 'rgb(255, 255, 255) 0px 0px 0px 2px'],
    [
      'every OKLCH and OKLab colour of a shadow list is converted',
      'oklch(0 0 0 / 0.1) 0px 1px 3px 0px, rgb(0, 0, 0) 0px 1px 2px 0px, oklab(1 0 0) 1px 1px',
      'rgba(0, 0, 0, 0.1) 0px 1px 3px 0px, rgb(0, 0, 0) 0px 1px 2px 0px, rgb(255, 255, 255) 1px 1px',
    ],
    ['a colour it cannot read stays', 'oklch(var(--a) 0 0) 1px 1px', 'oklch(var(--a) 0 0) 1px 1px'],
    ['other notations pass unchanged', 'rgb(1, 2, 3)', 'rgb(1, 2, 3)'],
  ])('%s', (_name, value, expected) => {
    expect(withRgbColours(value)).toBe(expected);
  });
});

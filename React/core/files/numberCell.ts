// The one reader of number cells of imported files. A cell is a plain decimal number (an
// optional sign, digits with an optional point, an optional exponent) whose value is finite;
// hexadecimal, "Infinity", an overflowing "1e309" or any other text is not a number, although
// `Number` would read some of them.
const DECIMAL = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$/;

/** The value of a trimmed cell, or null when the cell is empty or not a finite decimal number. */
export function readNumberCell(text: string): number | null {
  if (!DECIMAL.test(text)) return null;
  const value = Number(text);
  // -0 reads as 0, so a stored amount never shows as "-0".
  return Number.isFinite(value) ? value + 0 : null;
}

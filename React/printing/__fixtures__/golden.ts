// Golden-text comparison for printed documents. UPDATE_GOLDEN=1 rewrites the files after a
// deliberate layout change; a missing file is written once and fails, so it is read before use.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect } from 'vitest';

export function matchGolden(dir: string, name: string, text: string): void {
  const file = join(dir, `${name}.txt`);
  if (process.env.UPDATE_GOLDEN === '1' || !existsSync(file)) {
    mkdirSync(dir, { recursive: true });
    writeFileSync(file, text);
    if (process.env.UPDATE_GOLDEN !== '1') throw new Error(`golden text ${name} was missing and has been written: read it, then run again`);
  }
  expect(text).toBe(readFileSync(file, 'utf8'));
}

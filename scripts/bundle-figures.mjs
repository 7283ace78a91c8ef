// Brotli figures of React/dist, printed by scripts/bench-bundle. Compresses like the shell's
// embedder (shell/tools/web_embedder.cpp): maximum quality, default window, text mode for text.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, relative } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const DIST = 'React/dist';
const TEXT = new Set(['.html', '.js', '.mjs', '.css', '.json', '.svg', '.txt', '.map', '.webmanifest']);
// The WebAssembly barcode decoder stands in for a built-in detector the window lacks; the target
// leaves it out.
const DECODER = /zxing|\.wasm$/i;

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [relative(DIST, path)];
  });
}

function brotli(path) {
  const bytes = readFileSync(join(DIST, path));
  const mode = TEXT.has(extname(path)) ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC;
  return brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_DEFAULT_WINDOW,
      [constants.BROTLI_PARAM_MODE]: mode,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }).length;
}

const all = files(DIST).filter((path) => !path.startsWith('.vite/'));
const sizes = new Map(all.map((path) => [path, brotli(path)]));

// The first screen: index.html, the entry chunk, its static imports (transitively) and their CSS.
const manifest = JSON.parse(readFileSync(join(DIST, '.vite/manifest.json'), 'utf8'));
const first = new Set(['index.html']);
const visit = (key) => {
  const chunk = manifest[key];
  if (!chunk || first.has(chunk.file)) return;
  first.add(chunk.file);
  for (const css of chunk.css ?? []) first.add(css);
  for (const next of chunk.imports ?? []) visit(next);
};
for (const [key, chunk] of Object.entries(manifest)) if (chunk.isEntry) visit(key);

const sum = (paths) => paths.reduce((total, path) => total + (sizes.get(path) ?? 0), 0);
const bytes = (n) => n.toLocaleString('en-US').padStart(11);
console.log('Brotli bytes per file (* = first screen):');
for (const path of [...all].sort((a, b) => sizes.get(b) - sizes.get(a))) {
  console.log(`  ${first.has(path) ? '*' : ' '} ${bytes(sizes.get(path))}  ${path}`);
}
const decoder = all.filter((path) => DECODER.test(path));
console.log(`\nfirst screen loads             ${bytes(sum([...first]))}  (${first.size} files)`);
console.log(`all of it                      ${bytes(sum(all))}  (${all.length} files)`);
console.log(`all less the barcode decoder   ${bytes(sum(all.filter((p) => !decoder.includes(p))))}  (target under 527,500)`);
console.log(`the barcode decoder            ${bytes(sum(decoder))}  (${decoder.join(', ') || 'none'})`);

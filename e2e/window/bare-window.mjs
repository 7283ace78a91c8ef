// The yardstick of the start-up figures: a bare WebKitGTK window (build/bare-webview) loading a
// one-line page. It prints the page's timings on stdout once loaded.
import { spawn } from 'node:child_process';

export const BARE_BINARY = process.env.BARE_WEBVIEW ?? `${process.env.BUILD_DIR ?? 'build'}/bare-webview`;

/** Starts the bare window; `timings` resolves with the page's timings as it printed them. */
export function startBareWindow({ env = {} } = {}) {
  const startedAt = Date.now();
  const child = spawn(BARE_BINARY, [], { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve(code ?? signal)));
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const timings = new Promise((resolve, reject) => {
    let stdout = '';
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      const line = /^bare-webview (\{.*\})$/m.exec(stdout);
      if (line) resolve(JSON.parse(line[1]));
    });
    child.on('exit', () => reject(new Error(`the bare window ended before its page loaded: ${stderr}`)));
  });
  return { child, exited, startedAt, timings };
}

// A small WebDriver client for WebKitWebDriver (W3C WebDriver over HTTP, with fetch), enough
// to drive the shell's own window: sessions attached to a running shell, scripts, and the
// driver process itself.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

export const WEBDRIVER_BINARY = process.env.MORVEL_WEBDRIVER ?? '/usr/bin/WebKitWebDriver';

/** A free TCP port on the loopback interface. */
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Polls `check` every 100 ms until it answers something truthy, which it returns. */
export async function until(check, what, timeoutMs = 10_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

class WebDriverError extends Error {
  constructor(method, path, value) {
    super(`${method} ${path}: ${value?.error ?? 'error'}: ${value?.message ?? ''}`);
    this.value = value;
  }
}

export class WebDriver {
  /** Starts WebKitWebDriver on a free port and waits until it answers. */
  static async start() {
    const port = await freePort();
    const child = spawn(WEBDRIVER_BINARY, [`--port=${port}`], {
      stdio: ['ignore', 'ignore', 'inherit'],
    });
    const driver = new WebDriver(child, `http://127.0.0.1:${port}`);
    const deadline = Date.now() + 10_000;
    for (;;) {
      try {
        const status = await driver.request('GET', '/status');
        if (status?.ready !== false) return driver;
      } catch (error) {
        if (Date.now() > deadline) {
          child.kill();
          throw new Error(`WebKitWebDriver did not start: ${error.message}`);
        }
      }
      await sleep(100);
    }
  }

  constructor(child, base) {
    this.child = child;
    this.base = base;
  }

  async request(method, path, body, timeoutMs = 60_000) {
    const response = await fetch(this.base + path, {
      method,
      headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    });
    const json = await response.json();
    if (!response.ok) throw new WebDriverError(method, path, json.value);
    return json.value;
  }

  /**
   * Opens a session on a shell already running with --automation and
   * WEBKIT_INSPECTOR_SERVER=address; retries while the shell is still starting.
   */
  async attach(address, timeoutMs = 20_000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      try {
        const value = await this.request('POST', '/session', {
          capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { targetAddress: address } } },
        }, Math.max(1_000, deadline - Date.now()));
        return new Session(this, value.sessionId, value.capabilities);
      } catch (error) {
        if (Date.now() > deadline) throw error;
        await sleep(200);
      }
    }
  }

  async stop() {
    if (this.child.exitCode !== null) return;
    const exited = new Promise((resolve) => this.child.once('exit', resolve));
    this.child.kill('SIGTERM');
    await exited;
  }
}

export class Session {
  constructor(driver, id, capabilities) {
    this.driver = driver;
    this.id = id;
    this.capabilities = capabilities;
  }

  /** Runs `body` (a function body; its arguments are `args`) and returns its result. */
  execute(body, args = []) {
    return this.driver.request('POST', `/session/${this.id}/execute/sync`, { script: body, args });
  }

  /** Runs an async function given as source text, `async (...args) => ...`. */
  run(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      const args = Array.prototype.slice.call(arguments, 0, arguments.length - 1);
      Promise.resolve().then(() => (${fn})(...args)).then(
        (value) => done({ ok: true, value }),
        (error) => done({ ok: false, error: String(error && error.message), isError: error instanceof Error }));`;
    return this.driver
      .request('POST', `/session/${this.id}/execute/async`, { script, args })
      .then((outcome) => {
        if (!outcome.ok) throw new Error(`page script failed: ${outcome.error}`);
        return outcome.value;
      });
  }

  /** Calls the framework's internal invoke function: {ok, value} or {ok:false, error, isError}. */
  invoke(command, args) {
    const script = `const done = arguments[arguments.length - 1];
      const [command, args, kind] = arguments;
      const internals = window.__MORVEL_INTERNALS__;
      const call = kind === 'none' ? internals.invoke(command)
        : internals.invoke(command, kind === 'bytes' ? new Uint8Array(args) : args);
      call.then(
        (value) => done({ ok: true, value }),
        (error) => done({ ok: false, error: error && error.message, isError: error instanceof Error }));`;
    const kind = args === undefined ? 'none' : args instanceof Uint8Array ? 'bytes' : 'value';
    return this.driver.request('POST', `/session/${this.id}/execute/async`, {
      script,
      args: [command, kind === 'bytes' ? Array.from(args) : args ?? null, kind],
    });
  }

  /** Polls `fn` in the page until it answers a truthy value. */
  async waitFor(fn, what, timeoutMs = 15_000) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
      try {
        const value = await this.run(fn);
        if (value) return value;
      } catch {
        // The page may be between documents (a reload); try again.
      }
      if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await sleep(100);
    }
  }

  async end() {
    await this.driver.request('DELETE', `/session/${this.id}`);
  }
}

// A fresh jsdom page with the bridge script evaluated in it, for the bridge's unit tests.
// The framework's internal invoke function is a recorded fake that answers like the shell;
// timers and Date.now run on a manual clock so that the 30-second printer cache and the
// scanner's frame timer can be stepped through.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { JSDOM, VirtualConsole, type DOMWindow } from 'jsdom';
import type { AndroidBridge } from './bridgeApi';

export const BRIDGE_SCRIPT = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'bridge.js'), 'utf8');

export type { AndroidBridge };

export type BridgeWindow = DOMWindow & {
  AndroidBridge?: AndroidBridge;
  __MORVEL_INTERNALS__?: { invoke(cmd: string, args: unknown): Promise<string> };
  __SHOP_SETTINGS__?: unknown;
  onPrintResult?: (result: unknown) => void;
  onPairedDevices?: (result: unknown) => void;
  onBarcodeScanned?: (result: unknown) => void;
  BarcodeDetector?: unknown;
};

export type CommandArgs = Record<string, unknown>;
// Answers one call: a text (or a promise of one) resolves it; a throw or rejection rejects it
// with an Error carrying the thrown text, as the shell's channel does.
export type FakeCommand = (args: CommandArgs) => string | Promise<string>;

export interface RecordedCall {
  cmd: string;
  args: CommandArgs;
}

export const TEST_DEVICE_ID = 'WIN-0C1D2E3F-4A5B-4C6D-8E7F-001122334455';

export function deviceInfo(deviceId: string): Record<string, unknown> {
  return {
    appVersion: '1.0.0', brand: 'Morvel', deviceId, deviceName: 'TILL-1',
    manufacturer: 'Microsoft', model: 'Windows', osVersion: 'windows', platform: 'windows', sdk: 0,
  };
}

export function printerEntry(name: string): Record<string, unknown> {
  return { address: name, bonded: true, driverName: 'Generic', name, portName: 'cups', type: 'windows-printer' };
}

export function printerList(...names: string[]): string {
  return JSON.stringify({ devices: names.map(printerEntry), success: true });
}

// The shell's answers where the tests do not say otherwise (the fixed Bluetooth answers, an
// empty printer list, a device id).
export const SHELL_ANSWERS: Record<string, FakeCommand> = {
  get_device_info: () => JSON.stringify(deviceInfo(TEST_DEVICE_ID)),
  bluetooth_get_state: () => '{"enabled":true,"permission":true,"state":"powered_on","success":true,"supported":true}',
  bluetooth_start_scan: () => '{"devices":[],"scanning":true,"success":true}',
  bluetooth_connect: (args) =>
    JSON.stringify({ address: args.identifier, connected: true, ready: true, success: true }),
  bluetooth_disconnect: () => '{"success":true}',
  bluetooth_get_connection: () => '{"connected":false,"success":true}',
  list_printers: () => '{"devices":[],"success":true}',
};

export class ManualClock {
  now = 1_750_000_000_000;
  private timers = new Map<number, { at: number; run: () => void }>();
  private nextId = 1;

  readonly setTimeout = (run: () => void, delay = 0): number => {
    const id = this.nextId++;
    this.timers.set(id, { at: this.now + Math.max(0, delay), run });
    return id;
  };

  readonly clearTimeout = (id: number | undefined): void => {
    if (id !== undefined) this.timers.delete(id);
  };

  get pendingTimers(): number {
    return this.timers.size;
  }

  // Moves time on, running each timer that falls due, earliest first.
  advance(ms: number): void {
    const target = this.now + ms;
    for (;;) {
      let due: [number, { at: number; run: () => void }] | undefined;
      for (const entry of this.timers) {
        if (entry[1].at <= target && (!due || entry[1].at < due[1].at)) due = entry;
      }
      if (!due) break;
      this.timers.delete(due[0]);
      this.now = due[1].at;
      due[1].run();
    }
    this.now = target;
  }
}

export interface Deferred<T> {
  promise: Promise<T>;
  resolve(value: T): void;
  reject(error: unknown): void;
}

export function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

export interface LogLine {
  level: 'log' | 'info' | 'warn' | 'error';
  text: string;
}

export interface PageOptions {
  commands?: Record<string, FakeCommand>;
  storage?: Record<string, string>;
  // Runs before the script is evaluated (to add page functions such as BarcodeDetector).
  prepare?: (window: BridgeWindow) => void;
  // false: no framework invoke function at all.
  withInvoke?: boolean;
}

export interface BridgePage {
  window: BridgeWindow;
  bridge: AndroidBridge;
  clock: ManualClock;
  calls: RecordedCall[];
  logs: LogLine[];
  callsTo(cmd: string): CommandArgs[];
  logTexts(level?: LogLine['level']): string[];
  evaluate(): void;
  setCommand(cmd: string, fake: FakeCommand): void;
}

function describe(value: unknown): string {
  if (value instanceof Error || (typeof value === 'object' && value !== null && 'message' in value)) {
    return String(value);
  }
  if (typeof value === 'object' && value !== null) return JSON.stringify(value);
  return String(value);
}

// Lets every pending promise chain of the page run to its end.
export async function settle(): Promise<void> {
  for (let i = 0; i < 3; i += 1) await new Promise<void>((resolve) => setImmediate(resolve));
}

export async function openBridgePage(options: PageOptions = {}): Promise<BridgePage> {
  const calls: RecordedCall[] = [];
  const logs: LogLine[] = [];
  // Errors thrown inside the page's listeners and jsdom's own complaints land here.
  const virtualConsole = new VirtualConsole().on('jsdomError', (error) => {
    logs.push({ level: 'error', text: `[jsdom] ${error.message}` });
  });
  const dom = new JSDOM('<!doctype html><html><head></head><body></body></html>', {
    url: 'http://localhost/',
    runScripts: 'outside-only',
    pretendToBeVisual: true,
    virtualConsole,
  });
  const window = dom.window as BridgeWindow;
  const clock = new ManualClock();
  const commands = new Map<string, FakeCommand>(Object.entries({ ...SHELL_ANSWERS, ...options.commands }));

  window.setTimeout = clock.setTimeout as unknown as typeof window.setTimeout;
  window.clearTimeout = clock.clearTimeout as unknown as typeof window.clearTimeout;
  window.Date.now = () => clock.now;

  const record = (level: LogLine['level']) => (...args: unknown[]) => {
    logs.push({ level, text: args.map(describe).join(' ') });
  };
  Object.defineProperty(window, 'console', {
    value: { log: record('log'), info: record('info'), warn: record('warn'), error: record('error') },
    configurable: true,
  });

  if (options.withInvoke !== false) {
    window.__MORVEL_INTERNALS__ = {
      invoke(cmd: string, args: unknown): Promise<string> {
        const copied = JSON.parse(JSON.stringify(args ?? null)) as CommandArgs;
        calls.push({ cmd, args: copied });
        const fake = commands.get(cmd);
        if (!fake) return Promise.reject(new window.Error(`Command ${cmd} not found`));
        return Promise.resolve()
          .then(() => fake(copied))
          .catch((error: unknown) => {
            throw new window.Error(error instanceof Error ? error.message : String(error));
          });
      },
    };
  }

  for (const [key, value] of Object.entries(options.storage ?? {})) window.localStorage.setItem(key, value);
  options.prepare?.(window);

  const page: BridgePage = {
    window,
    get bridge(): AndroidBridge {
      if (!window.AndroidBridge) throw new Error('the bridge script did not define window.AndroidBridge');
      return window.AndroidBridge;
    },
    clock,
    calls,
    logs,
    callsTo: (cmd) => calls.filter((call) => call.cmd === cmd).map((call) => call.args),
    logTexts: (level) => logs.filter((line) => !level || line.level === level).map((line) => line.text),
    evaluate: () => {
      window.eval(BRIDGE_SCRIPT);
    },
    setCommand: (cmd, fake) => {
      commands.set(cmd, fake);
    },
  };
  page.evaluate();
  await settle();
  return page;
}

// Listens to one window event of the page and keeps each detail.
export function recordEvents(window: BridgeWindow, name: string): unknown[] {
  const details: unknown[] = [];
  window.addEventListener(name, (event) => details.push((event as CustomEvent).detail));
  return details;
}

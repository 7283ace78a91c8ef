// The real bridge script (shell/src/bridge/bridge.js) in the test page, over a recorded fake
// of the shell's commands: the print layer's tests then see exactly what the page sees in the
// shell, down to the order in which `onPrintResult` and the print promise answer.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const BRIDGE_SCRIPT = readFileSync(
  join(dirname(fileURLToPath(import.meta.url)), '../../shell/src/bridge/bridge.js'),
  'utf8',
);

export type CommandArgs = Record<string, unknown>;
/** Answers one command: a text resolves the call; a throw or a rejection rejects it. */
export type ShellCommand = (args: CommandArgs) => string | Promise<string>;

export interface ShellCall {
  cmd: string;
  args: CommandArgs;
}

export interface PrintShell {
  calls: ShellCall[];
  /** The payloads the bridge handed to `native_print`, parsed. */
  nativeJobs(): Record<string, unknown>[];
  /** The arguments of every `print_network` call. */
  networkJobs(): CommandArgs[];
  answer(cmd: string, command: ShellCommand): void;
  uninstall(): void;
}

export const NATIVE_PRINT_OK = (args: CommandArgs): string => {
  const job = JSON.parse(String(args.payloadJson)) as Record<string, unknown>;
  return JSON.stringify({
    bytesLen: String(job.data ?? '').length,
    interface: job.interface ?? '',
    message: 'Print job sent',
    mode: 'raw',
    payloadType: job.type,
    success: true,
  });
};

const DEFAULT_COMMANDS: Record<string, ShellCommand> = {
  get_device_info: () =>
    JSON.stringify({
      appVersion: '1.0.0', brand: 'Morvel', deviceId: 'WIN-TEST-0001', deviceName: 'TILL-1',
      manufacturer: 'Microsoft', model: 'Windows', osVersion: 'windows', platform: 'windows', sdk: 0,
    }),
  bluetooth_get_state: () => '{"enabled":true,"permission":true,"state":"powered_on","success":true,"supported":true}',
  bluetooth_start_scan: () => '{"devices":[],"scanning":true,"success":true}',
  bluetooth_get_connection: () => '{"connected":false,"success":true}',
  bluetooth_disconnect: () => '{"success":true}',
  list_printers: () => '{"devices":[],"success":true}',
  native_print: NATIVE_PRINT_OK,
  print_network: () => '{"success":true}',
  test_network_printer: () => '{"success":true}',
};

interface ShellWindow {
  AndroidBridge?: unknown;
  __MORVEL_INTERNALS__?: { invoke(cmd: string, args: unknown): Promise<string> };
  onPrintResult?: unknown;
  __SHOP_SETTINGS__?: unknown;
}

/** Installs the fake shell and evaluates the bridge script in this test's window. */
export function installPrintShell(commands: Record<string, ShellCommand> = {}): PrintShell {
  const table: Record<string, ShellCommand> = { ...DEFAULT_COMMANDS, ...commands };
  const calls: ShellCall[] = [];
  const host = window as unknown as ShellWindow;
  delete host.AndroidBridge;
  host.__MORVEL_INTERNALS__ = {
    invoke(cmd, args) {
      const call = { cmd, args: (args ?? {}) as CommandArgs };
      calls.push(call);
      const command = table[cmd];
      if (!command) return Promise.reject(new Error(`Command ${cmd} not found`));
      try {
        return Promise.resolve(command(call.args));
      } catch (error) {
        return Promise.reject(error instanceof Error ? error : new Error(String(error)));
      }
    },
  };
  // Indirect eval: the script runs as a classic script of this window, as the shell runs it.
  (0, eval)(BRIDGE_SCRIPT);
  return {
    calls,
    nativeJobs: () =>
      calls.filter((call) => call.cmd === 'native_print').map((call) => JSON.parse(String(call.args.payloadJson)) as Record<string, unknown>),
    networkJobs: () => calls.filter((call) => call.cmd === 'print_network').map((call) => call.args),
    answer(cmd, command) {
      table[cmd] = command;
    },
    uninstall() {
      delete host.AndroidBridge;
      delete host.__MORVEL_INTERNALS__;
      delete host.onPrintResult;
      delete host.__SHOP_SETTINGS__;
      window.localStorage.clear();
    },
  };
}

/** Lets every pending promise callback run (the fake shell answers within a few turns). */
export async function settle(turns = 20): Promise<void> {
  for (let i = 0; i < turns; i += 1) await Promise.resolve();
}

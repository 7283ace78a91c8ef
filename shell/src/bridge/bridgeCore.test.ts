import { describe, expect, it } from 'vitest';
import {
  TEST_DEVICE_ID,
  deferred,
  deviceInfo,
  openBridgePage,
  settle,
  type FakeCommand,
} from './bridgeTestPage';
import { BRIDGE_METHODS } from './bridgeApi';

const FALLBACK_DEVICE_INFO = {
  platform: 'windows',
  deviceId: 'WIN-UNKNOWN',
  deviceName: 'WINDOWS DEVICE',
  appVersion: '1.0.0',
  osVersion: 'windows',
  brand: 'Morvel',
  model: 'Windows',
  manufacturer: 'Microsoft',
  sdk: 0,
};

describe('bridge start-up', () => {
  it('defines one bridge per document: a second evaluation changes nothing', async () => {
    const page = await openBridgePage();
    const first = page.bridge;
    const callsAfterFirst = page.calls.length;

    page.evaluate();
    await settle();

    expect(page.window.AndroidBridge).toBe(first);
    expect(page.calls).toHaveLength(callsAfterFirst);
    expect(page.window.document.querySelectorAll('#windows-bridge-css')).toHaveLength(1);
  });

  it('leaves a bridge the page already has alone and starts nothing', async () => {
    const existing = { ping: () => 'mine' };
    const page = await openBridgePage({
      prepare: (window) => {
        Object.assign(window, { AndroidBridge: existing });
      },
    });
    expect(page.window.AndroidBridge).toBe(existing);
    expect(page.calls).toEqual([]);
    expect(page.window.document.getElementById('windows-bridge-css')).toBeNull();
  });

  it('adds nothing to the window but AndroidBridge', async () => {
    let before: string[] = [];
    const page = await openBridgePage({
      prepare: (window) => {
        before = Object.getOwnPropertyNames(window);
      },
    });
    const added = Object.getOwnPropertyNames(page.window).filter((name) => !before.includes(name));
    expect(added).toEqual(['AndroidBridge']);
  });

  it('offers exactly the methods of the bridge, all functions', async () => {
    const page = await openBridgePage();
    const bridge = page.bridge as unknown as Record<string, unknown>;
    expect(Object.keys(bridge)).toEqual([...BRIDGE_METHODS]);
    expect(BRIDGE_METHODS.filter((name) => typeof bridge[name] !== 'function')).toEqual([]);
  });

  it('starts the device, Bluetooth and printer loads with empty argument objects', async () => {
    const page = await openBridgePage();
    expect(page.calls).toEqual([
      { cmd: 'get_device_info', args: {} },
      { cmd: 'bluetooth_get_state', args: {} },
      { cmd: 'list_printers', args: {} },
    ]);
  });

  it('answers ping and logs toasts with the bridge tag', async () => {
    const page = await openBridgePage();
    expect(page.bridge.ping()).toBe('pong');
    page.bridge.showToast('Struk dicetak');
    expect(page.logTexts('log')).toContain('[WindowsBridge][Toast] Struk dicetak');
  });
});

describe('the invoke function', () => {
  it('rejects every command when the framework offers no invoke function', async () => {
    const page = await openBridgePage({ withInvoke: false });
    await expect(page.bridge.sqliteQuery('SELECT 1')).rejects.toThrow(
      "[WindowsBridge] The framework's invoke function is not available",
    );
    expect(page.bridge.getDeviceId()).toBe('WIN-UNKNOWN');
    expect(page.logTexts('error').some((line) => line.startsWith('[WindowsBridge] get_device_info failed:'))).toBe(true);
  });

  it('turns an invoke function that throws into a rejected promise', async () => {
    const page = await openBridgePage({
      prepare: (window) => {
        window.__MORVEL_INTERNALS__ = {
          invoke: () => {
            throw new window.Error('channel closed');
          },
        };
      },
    });
    const call = page.bridge.sqliteExec('SELECT 1');
    expect(call).toBeInstanceOf(page.window.Promise);
    await expect(call).rejects.toThrow('channel closed');
  });

  it("prefers the framework's global script object when there is one", async () => {
    const viaGlobal: string[] = [];
    const page = await openBridgePage({
      prepare: (window) => {
        Object.assign(window, {
          __MORVEL__: {
            core: {
              invoke: (cmd: string) => {
                viaGlobal.push(cmd);
                return Promise.resolve('{"success":true}');
              },
            },
          },
        });
      },
    });
    expect(viaGlobal).toEqual(['get_device_info', 'bluetooth_get_state', 'list_printers']);
    expect(page.calls).toEqual([]);
  });
});

describe('device information', () => {
  it('answers the fallback until get_device_info answers, then the shell id', async () => {
    const answer = deferred<string>();
    const page = await openBridgePage({ commands: { get_device_info: () => answer.promise } });

    expect(page.bridge.getDeviceId()).toBe('WIN-UNKNOWN');
    expect(JSON.parse(page.bridge.getDeviceInfo())).toEqual(FALLBACK_DEVICE_INFO);

    answer.resolve(JSON.stringify(deviceInfo(TEST_DEVICE_ID)));
    await settle();

    expect(page.bridge.getDeviceId()).toBe(TEST_DEVICE_ID);
    expect(JSON.parse(page.bridge.getDeviceInfo())).toEqual(deviceInfo(TEST_DEVICE_ID));
  });

  const keepsFallback: [string, FakeCommand, boolean][] = [
    ['rejected (data folder not writable)', () => {
      throw new Error('Failed to create app data dir: Permission denied');
    }, true],
    ['not JSON', () => 'WIN-1234', true],
    ['an empty deviceId', () => JSON.stringify(deviceInfo('')), false],
    ['no deviceId', () => '{"platform":"windows"}', false],
  ];

  it.each(keepsFallback)('keeps the fallback for good when the answer is %s', async (_name, fake, logged) => {
    const page = await openBridgePage({ commands: { get_device_info: fake } });
    expect(page.bridge.getDeviceId()).toBe('WIN-UNKNOWN');
    expect(JSON.parse(page.bridge.getDeviceInfo())).toEqual(FALLBACK_DEVICE_INFO);
    const failures = page.logTexts('error').filter((line) => line.startsWith('[WindowsBridge] get_device_info failed:'));
    expect(failures).toHaveLength(logged ? 1 : 0);
  });

  it('logs the rejection text of a failed get_device_info', async () => {
    const page = await openBridgePage({
      commands: {
        get_device_info: () => {
          throw new Error('Failed to read device id: invalid UTF-8');
        },
      },
    });
    expect(page.logTexts('error')).toContain(
      '[WindowsBridge] get_device_info failed: Error: Failed to read device id: invalid UTF-8',
    );
  });
});

describe('Bluetooth state', () => {
  const cases: [string, FakeCommand, [boolean, boolean, boolean]][] = [
    ['the fixed shell answer', () => '{"enabled":true,"permission":true,"state":"powered_on","success":true,"supported":true}', [true, true, true]],
    ['everything refused', () => '{"enabled":false,"permission":false,"success":true,"supported":false}', [false, false, false]],
    ['success false (ignored)', () => '{"enabled":false,"permission":false,"success":false,"supported":false}', [true, true, true]],
    ['an unreadable answer (ignored)', () => 'not json', [true, true, true]],
    ['no success key, enabled not exactly true', () => '{"enabled":"yes"}', [true, false, true]],
    ['a rejection (ignored)', () => {
      throw new Error('boom');
    }, [true, true, true]],
  ];

  it.each(cases)('reads %s', async (_name, fake, [supported, enabled, permission]) => {
    const page = await openBridgePage({ commands: { bluetooth_get_state: fake } });
    expect([
      page.bridge.isBluetoothSupported(),
      page.bridge.isBluetoothEnabled(),
      page.bridge.hasBluetoothPermission(),
    ]).toEqual([supported, enabled, permission]);
  });

  it('logs a rejected bluetooth_get_state', async () => {
    const page = await openBridgePage({
      commands: {
        bluetooth_get_state: () => {
          throw new Error('Command bluetooth_get_state not found');
        },
      },
    });
    expect(page.logTexts('error')).toContain(
      '[WindowsBridge] bluetooth_get_state failed: Error: Command bluetooth_get_state not found',
    );
  });
});

describe('SQL methods', () => {
  // Answers with keys out of order and odd spacing prove the text is passed on untouched.
  const answer = '{"rows":[{"b":1, "a":"ü"}],"success":true}';
  type Call = (page: Awaited<ReturnType<typeof openBridgePage>>) => Promise<string>;
  const cases: [string, Call, string, Record<string, unknown>][] = [
    ['sqliteExec', (p) => p.bridge.sqliteExec('INSERT INTO t VALUES (?)', '[1]'), 'sqlite_exec',
      { sql: 'INSERT INTO t VALUES (?)', paramsJson: '[1]' }],
    ['sqliteExec without params', (p) => p.bridge.sqliteExec('DELETE FROM t'), 'sqlite_exec', { sql: 'DELETE FROM t' }],
    ['sqliteQuery', (p) => p.bridge.sqliteQuery('SELECT * FROM t WHERE id = ?', '["a"]'), 'sqlite_query',
      { sql: 'SELECT * FROM t WHERE id = ?', paramsJson: '["a"]' }],
    ['sqliteBatchExec', (p) => p.bridge.sqliteBatchExec('[{"sql":"SELECT 1","params":[]}]'), 'sqlite_batch_exec',
      { statementsJson: '[{"sql":"SELECT 1","params":[]}]' }],
  ];

  it.each(cases)('%s passes its arguments and answer through unchanged', async (_name, call, cmd, args) => {
    const page = await openBridgePage({ commands: { [cmd]: () => answer } });
    await expect(call(page)).resolves.toBe(answer);
    expect(page.callsTo(cmd)).toEqual([args]);
  });

  it.each(cases)('%s passes a rejection on with its text', async (_name, call, cmd) => {
    const page = await openBridgePage({
      commands: {
        [cmd]: () => {
          throw new Error(`invalid args \`sql\` for command \`${cmd}\`: command ${cmd} missing required key sql`);
        },
      },
    });
    await expect(call(page)).rejects.toThrow(`invalid args \`sql\` for command \`${cmd}\``);
  });
});

// The bridge in the real window (run by scripts/test.d/40-window inside xvfb-run with
// openbox): the page-load hook gives the page window.AndroidBridge with every method, the id
// of device_id.txt, the SQL answers unchanged; shareFile lands in the user's download folder
// under names that never replace a file, and openExternalUrl hands the address to the
// desktop's default handler instead of opening a window.
import assert from 'node:assert/strict';
import { chmod, mkdir, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { closeWindow, findWindow, startShell, within } from './shell.mjs';
import { WebDriver, freePort, until } from './webdriver.mjs';

const IDENTIFIER = 'com.morvel.pos.desktop';
const METHODS = [
  'getDeviceInfo', 'getDeviceId', 'ping', 'showToast', 'isBluetoothSupported', 'isBluetoothEnabled',
  'hasBluetoothPermission', 'getPairedDevices', 'connectPrinter', 'disconnectPrinter', 'isPrinterConnected',
  'getConnectedPrinter', 'getLastConnectedPrinter', 'testNetworkPrinter', 'printNetwork', 'print',
  'openCashDrawer', 'sqliteExec', 'sqliteQuery', 'sqliteBatchExec', 'exportPdf', 'shareFile',
  'openExternalUrl', 'openUrl', 'openBarcodeScanner',
];

let driver;
let root;

before(async () => {
  driver = await WebDriver.start();
  root = await mkdtemp(join(tmpdir(), 'morvel-bridge-window-'));
});

after(async () => {
  await driver?.stop();
  if (root) await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
});

// A desktop of our own: the download folder (user-dirs.dirs) and a default handler for
// whatsapp: links that only writes down the address it was given.
async function makeDesktop() {
  const data = join(root, 'data');
  const config = join(root, 'config');
  const downloads = join(root, 'Unduhan');
  const opened = join(root, 'opened.txt');
  await mkdir(join(data, 'applications'), { recursive: true });
  await mkdir(join(data, IDENTIFIER), { recursive: true });
  await mkdir(config, { recursive: true });
  await writeFile(join(config, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const opener = join(root, 'opener.sh');
  await writeFile(opener, `#!/bin/sh\nprintf '%s' "$1" > '${opened}'\n`);
  await chmod(opener, 0o755);
  await writeFile(
    join(data, 'applications', 'morvel-test-opener.desktop'),
    `[Desktop Entry]\nType=Application\nName=Test opener\nExec=${opener} %u\nMimeType=x-scheme-handler/whatsapp;\nNoDisplay=true\n`,
  );
  await writeFile(join(config, 'mimeapps.list'), '[Default Applications]\nx-scheme-handler/whatsapp=morvel-test-opener.desktop\n');
  await writeFile(join(data, IDENTIFIER, 'device_id.txt'), 'WIN-WINDOW-0001\n');
  await mkdir(downloads, { recursive: true });
  await writeFile(join(downloads, 'laporan.csv'), 'kept');
  return {
    env: { XDG_DATA_HOME: data, XDG_CACHE_HOME: join(root, 'cache'), XDG_CONFIG_HOME: config, COMPUTERNAME: 'WINDOW-TILL' },
    downloads,
    opened,
  };
}

test('the bridge in the real window', async () => {
  const desktop = await makeDesktop();
  const port = await freePort();
  const shell = startShell({ env: desktop.env, inspector: `127.0.0.1:${port}` });
  let session;
  try {
    const window = await findWindow(shell.child.pid);
    session = await driver.attach(`127.0.0.1:${port}`);
    await session.waitFor(() => typeof window.AndroidBridge === 'object', 'the bridge');

    const methods = await session.run(() =>
      Object.keys(window.AndroidBridge).filter((name) => typeof window.AndroidBridge[name] === 'function'));
    assert.deepEqual(methods, METHODS);
    assert.equal(await session.run(() => document.querySelectorAll('#windows-bridge-css').length), 1);

    const id = await session.waitFor(() => {
      const value = window.AndroidBridge.getDeviceId();
      return value !== 'WIN-UNKNOWN' && value;
    }, 'the device id');
    assert.equal(id, 'WIN-WINDOW-0001');
    assert.equal(JSON.parse(await session.run(() => window.AndroidBridge.getDeviceInfo())).deviceName, 'WINDOW-TILL');

    const sql = { sql: 'SELECT ? AS v, 2.5 AS n', paramsJson: JSON.stringify(['Kopi ✓ "Rp 15.000"']) };
    const viaBridge = await session.run((args) => window.AndroidBridge.sqliteQuery(args.sql, args.paramsJson), sql);
    assert.deepEqual(await session.invoke('sqlite_query', sql), { ok: true, value: viaBridge });
    assert.deepEqual(JSON.parse(viaBridge).rows, [{ v: 'Kopi ✓ "Rp 15.000"', n: 2.5 }]);

    // Two downloads of the same name beside a file that was already there.
    for (let i = 0; i < 2; i += 1) {
      await session.run(() => window.AndroidBridge.shareFile('laporan.csv', 'text/csv', btoa('a,b\r\n1,2')));
      await until(async () => (await readdir(desktop.downloads)).length === i + 2, `download ${i + 1}`);
    }
    assert.deepEqual((await readdir(desktop.downloads)).sort(), ['laporan (1).csv', 'laporan (2).csv', 'laporan.csv']);
    assert.equal(await readFile(join(desktop.downloads, 'laporan.csv'), 'utf8'), 'kept');
    await until(async () => (await readFile(join(desktop.downloads, 'laporan (2).csv'), 'utf8')) === 'a,b\r\n1,2',
      'the second download written');

    const link = 'whatsapp://send?phone=628123&text=Struk%20%231';
    await session.run((address) => window.AndroidBridge.openExternalUrl(address), link);
    const handed = await until(() => readFile(desktop.opened, 'utf8').catch(() => ''), 'the default handler');
    assert.equal(handed, link);
    assert.equal(await session.run(() => location.href), 'morvel://localhost/index.html');

    await session.end();
    session = undefined;
    await closeWindow(window);
    assert.equal(await within(shell.exited, 15_000, 'the shell to exit'), 0);
  } catch (error) {
    error.message += `\n--- shell stderr ---\n${shell.output.stderr}`;
    throw error;
  } finally {
    if (session) await session.end().catch(() => {});
    if (shell.child.exitCode === null) shell.child.kill('SIGKILL');
  }
});

import { describe, expect, it } from 'vitest';
import { fakeServiceFetch } from '../../test/fakeServiceFetch';
import { readCatalogEnabled, readCatalogSlug } from './catalogFields';
import { createBackup, getBackups, restoreBackup } from './cloudBackupApi';

describe('catalogue slug fields', () => {
  it.each([
    ['a top-level slug', { catalog_slug: 'kedai-a' }, 'kedai-a'],
    ['the first of several names in order', { slug: 'later', storeSlug: 'first' }, 'first'],
    ['a web address gives its first path segment', { catalog_url: 'https://shop.example/kedai-b/menu' }, 'kedai-b'],
    ['outer slashes dropped', { slug: '/kedai-c/' }, 'kedai-c'],
    ['inside the subscriber record', { subscriber: { store_slug: 'kedai-d' } }, 'kedai-d'],
    ['inside a data record', { data: { shopSlug: 'kedai-e' } }, 'kedai-e'],
    ['in a list of rows', { rows: [{}, { slug: 'kedai-f' }] }, 'kedai-f'],
    ['blank texts skipped', { catalog_slug: '  ', slug: 'kedai-g' }, 'kedai-g'],
    ['none at all', { status: 'active' }, null],
    ['a bare site address names no shop', { catalog_url: 'https://shop.example/' }, null],
  ])('%s', (_case, answer, slug) => {
    expect(readCatalogSlug(answer)).toBe(slug);
  });

  it.each([
    [{ catalog_enabled: false, slug: 'x' }, false],
    [{ storeEnabled: true }, true],
    [{ slug: 'x' }, true],
    [{}, false],
  ])('the switch of %j is %s', (answer, enabled) => {
    expect(readCatalogEnabled(answer)).toBe(enabled);
  });
});

const ACCOUNT = { email: 'owner@toko.id', subscriberId: 'S-9', deviceId: 'WIN-1' };
const BEARER = `Bearer ${btoa('owner@toko.id|S-9|WIN-1')}`;

describe('backup service client', () => {
  it('uploads the document with the bearer token and reads a success', async () => {
    const fake = fakeServiceFetch();
    fake.answer('POST', '/create', { body: { success: true, device_id: 'WIN-1', updated_at: '2026-12-01 10:00:00' } });
    const result = await createBackup(ACCOUNT, '{"doc":1}', fake.fetch);
    expect(result).toEqual({ status: 'success', backup_id: 'WIN-1', device_id: 'WIN-1', updated_at: '2026-12-01 10:00:00' });
    expect(fake.sent[0]).toMatchObject({ method: 'POST', body: '{"doc":1}' });
    expect(fake.sent[0].headers).toMatchObject({ authorization: BEARER, 'content-type': 'application/json' });
  });

  it.each([
    ['an HTTP failure', { status: 503, statusText: 'Service Unavailable', body: {} }, { status: 'error', message: 'HTTP 503: Service Unavailable' }],
    ['a refusal as it came', { body: { success: false, message: 'quota' } }, { success: false, message: 'quota' }],
    ['a network failure', 'network-error' as const, { status: 'error', message: 'Backup failed: Failed to fetch' }],
  ])('an upload answers %s', async (_case, answer, expected) => {
    const fake = fakeServiceFetch();
    fake.answer('POST', '/create', answer);
    expect(await createBackup(ACCOUNT, '{}', fake.fetch)).toEqual(expected);
  });

  it('lists only the devices with a backup, their time parsed', async () => {
    const fake = fakeServiceFetch();
    fake.answer('GET', '/list', {
      body: {
        success: true,
        backups: [
          { device_id: 'WIN-1', name: 'Kasir 1', has_backup: true, updated_at: '1764583200000', size: 120 },
          { device_id: 'WIN-2', name: 'Kasir 2', has_backup: false },
        ],
      },
    });
    const list = await getBackups(ACCOUNT, fake.fetch);
    expect(list).toEqual([
      { id: 'WIN-1', created_at: 1764583200000, device_id: 'WIN-1', name: 'Kasir 1', has_backup: true, updated_at: '1764583200000', size: 120 },
    ]);
    expect(fake.sent[0].headers).toMatchObject({ authorization: BEARER, accept: 'application/json' });
  });

  it.each([
    ['not OK', { status: 500, body: {} }],
    ['without success', { body: { success: false } }],
    ['without a list', { body: { success: true } }],
    ['unreachable', 'network-error' as const],
  ])('a list answer %s is an empty list', async (_case, answer) => {
    const fake = fakeServiceFetch();
    fake.answer('GET', '/list', answer);
    expect(await getBackups(ACCOUNT, fake.fetch)).toEqual([]);
  });

  it('restores the source device into this device, keeping its id and name', async () => {
    const fake = fakeServiceFetch();
    fake.answer('GET', '/restore', { body: '{"version":"2.0"}' });
    const imported: unknown[] = [];
    const result = await restoreBackup(ACCOUNT, 'WIN-OTHER', 'Kasir Baru', async (text, keep) => {
      imported.push([text, keep]);
      return { success: true };
    }, fake.fetch);
    expect(result).toEqual({ success: true });
    expect(fake.sent[0].query).toEqual({ device_id: 'WIN-OTHER' });
    expect(imported).toEqual([['{"version":"2.0"}', { deviceId: 'WIN-1', deviceName: 'Kasir Baru' }]]);
  });

  it.each([
    ['an HTTP failure', { status: 404, statusText: 'Not Found', body: {} }, true, /^HTTP 404: Not Found$/],
    ['a document that is not JSON', { body: '<html>' }, true, /^Invalid backup format: /],
    ['an import that fails', { body: '{}' }, false, /^Failed to import backup$/],
    ['an unreachable service', 'network-error' as const, true, /^Restore failed: Failed to fetch$/],
  ])('a restore reports %s and imports nothing more', async (_case, answer, importOk, message) => {
    const fake = fakeServiceFetch();
    fake.answer('GET', '/restore', answer);
    let calls = 0;
    const result = await restoreBackup(ACCOUNT, 'WIN-1', '', async () => {
      calls += 1;
      return importOk ? { success: true } : { success: false, message: 'broken' };
    }, fake.fetch);
    expect(result.success).toBe(false);
    expect(result.success ? '' : result.message).toMatch(message);
    expect(calls).toBe(importOk ? 0 : 1);
  });
});

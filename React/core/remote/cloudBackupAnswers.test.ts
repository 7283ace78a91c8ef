// Answers of the backup service of the wrong shape: every field is read with the type it needs
// and a wrong one counts as absent, so the list, the upload's result and the screens built on
// them never hold an object where a text or a number belongs.
import { describe, expect, it } from 'vitest';
import { fakeServiceFetch } from '../../test/fakeServiceFetch';
import { createBackup, getBackups } from './cloudBackupApi';

const ACCOUNT = { email: 'owner@toko.id', subscriberId: 'S-1', deviceId: 'WIN-1' };
const GOOD = { device_id: 'WIN-1', name: 'Kasir', has_backup: true, updated_at: '2026-12-01 09:30:00', size: 2048 };

async function list(body: unknown) {
  const fake = fakeServiceFetch();
  fake.answer('GET', '/list', { body });
  return getBackups(ACCOUNT, fake.fetch);
}

describe('the backup list answer', () => {
  it.each<[string, unknown, { id: string; name: string | null; updated_at: string | null; size: number | null }[]]>([
    ['a sound entry', { success: true, backups: [GOOD] }, [{ id: 'WIN-1', name: 'Kasir', updated_at: '2026-12-01 09:30:00', size: 2048 }]],
    ['null entries and entries that are no objects', { success: true, backups: [null, 'WIN-2', 7, [GOOD], GOOD] }, [{ id: 'WIN-1', name: 'Kasir', updated_at: '2026-12-01 09:30:00', size: 2048 }]],
    ['objects where texts belong', { success: true, backups: [{ ...GOOD, name: { first: 'Kasir' }, updated_at: { date: 'today' }, size: { bytes: 1 } }] }, [{ id: 'WIN-1', name: null, updated_at: null, size: null }]],
    ['a device id that is an object', { success: true, backups: [{ ...GOOD, device_id: { id: 'WIN-1' } }] }, []],
    ['a numeric device id and a size as text', { success: true, backups: [{ ...GOOD, device_id: 42, size: '512' }] }, [{ id: '42', name: 'Kasir', updated_at: '2026-12-01 09:30:00', size: 512 }]],
    ['a backup switch that is an object', { success: true, backups: [{ ...GOOD, has_backup: { yes: true } }] }, []],
    ['a backup switch written as 1, as 0 and as false', { success: true, backups: [{ ...GOOD, has_backup: 1 }, { ...GOOD, device_id: 'WIN-2', has_backup: 0 }, { ...GOOD, device_id: 'WIN-3', has_backup: false }] }, [{ id: 'WIN-1', name: 'Kasir', updated_at: '2026-12-01 09:30:00', size: 2048 }]],
    ['a list that is an object', { success: true, backups: { 0: GOOD } }, []],
    ['an answer that is a list', [GOOD], []],
    ['an answer that is null', null, []],
  ])('%s', async (_case, body, entries) => {
    const read = await list(body);
    expect(read.map(({ id, name, updated_at, size }) => ({ id, name, updated_at, size }))).toEqual(entries);
    for (const entry of read) {
      expect(typeof entry.device_id).toBe('string');
      expect(Number.isFinite(entry.created_at)).toBe(true);
    }
  });
});

describe('the upload answer', () => {
  it.each<[string, unknown, Record<string, unknown>]>([
    ['a device id that is an object', { success: true, device_id: { id: 'WIN-1' }, file: 'WIN-1.morvel' }, { status: 'success', backup_id: 'WIN-1.morvel', device_id: undefined }],
    ['an answer that is a list', [{ success: true }], { status: 'error', message: 'Backup failed: unreadable answer' }],
    ['a refusal whose message is an object', { success: false, status: 'error', message: { text: 'quota' } }, { status: 'error', message: undefined }],
    ['a refusal with a status that is an object', { success: false, status: { code: 9 }, message: 'quota' }, { status: undefined, message: 'quota' }],
  ])('%s', async (_case, body, expected) => {
    const fake = fakeServiceFetch();
    fake.answer('POST', '/create', { body });
    expect(await createBackup(ACCOUNT, '{}', fake.fetch)).toMatchObject(expected);
  });
});

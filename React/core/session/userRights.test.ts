// A right of the logged-in user, for every flag: admins and a shop without a login are never
// limited; a staff user has exactly the flags given, missing ones as the staff preset, and an
// unreadable record counts as the preset.
import { describe, expect, it } from 'vitest';
import { ADMIN_PERMISSIONS, PERMISSION_KEYS, STAFF_PERMISSIONS } from '../../storage/defaults';
import type { User } from '../../storage/types';
import { type RightFlag, userHasRight } from './userRights';

const FLAGS = PERMISSION_KEYS as readonly RightFlag[];
const staff = (permissions: User['permissions']): User => ({ id: 'U-S', name: 'Budi', role: 'staff', permissions });

describe('a right of the logged-in user', () => {
  it.each(FLAGS)('%s: granted to an admin and to nobody logged in, refused to the staff preset unless it grants it', (flag) => {
    expect(userHasRight({ id: 'U-A', name: 'Sari', role: 'admin', permissions: { ...STAFF_PERMISSIONS } }, flag)).toBe(true);
    expect(userHasRight(null, flag)).toBe(true);
    expect(userHasRight(staff({ ...STAFF_PERMISSIONS }), flag)).toBe(STAFF_PERMISSIONS[flag]);
    expect(userHasRight(staff({ ...STAFF_PERMISSIONS, [flag]: true }), flag)).toBe(true);
    expect(userHasRight(staff({ ...ADMIN_PERMISSIONS, [flag]: false }), flag)).toBe(false);
  });

  it.each([
    ['a JSON text', JSON.stringify({ ...STAFF_PERMISSIONS, showExportButton: true }), true],
    ['an unreadable text', '{broken', false],
    ['no record', null, false],
    ['a record without the flag', { showInSidebarInventory: true }, false],
    ['a non-boolean flag', { showExportButton: 'yes' }, false],
  ])('reads %s', (_case, permissions, granted) => {
    expect(userHasRight(staff(permissions as User['permissions']), 'showExportButton')).toBe(granted);
  });
});

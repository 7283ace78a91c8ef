// The export right in the running provider: taken from a logged-in staff user, the attendance
// report's export buttons go at once, with no new login.
import { act, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { STAFF_PERMISSIONS } from '../../storage/defaults';
import type { User } from '../../storage/types';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountSettings } from '../../test/settingsHarness';
import { AttendanceReport } from './AttendanceReport';

setUpProviderTests();

describe('the export right of a logged-in user', () => {
  it('hides the export buttons as soon as the right is taken away', async () => {
    const budi: User = { id: 'U-S', name: 'Budi', role: 'staff', permissions: { ...STAFF_PERMISSIONS, showExportButton: true } };
    const owner: User = { id: 'U-A', name: 'Sari', role: 'admin' };
    const mount = await mountSettings(<AttendanceReport period="all" from="" to="" loadRecords={async () => []} />, {
      settings: { attendanceEnabled: true },
      users: [owner, budi],
      loggedIn: 'U-S',
    });
    expect(mount.pos().state.currentUser?.id).toBe('U-S');
    expect(screen.getByRole('button', { name: 'CSV FULL' })).toBeInTheDocument();
    await act(async () => mount.pos().updateUser('U-S', { permissions: { ...STAFF_PERMISSIONS, showExportButton: false } }));
    await mount.settle();
    expect(screen.queryByRole('button', { name: 'CSV FULL' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'PDF' })).toBeNull();
  });
});

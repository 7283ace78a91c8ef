// What the users tab writes: a new staff user, the patch of an edit, and who may be removed.
import { generateId } from '../../base/ids';
import { PERMISSION_KEYS, STAFF_PERMISSIONS } from '../../storage/defaults';
import { effectivePermissions } from '../../core/appShell/permissions';
import { hashPin } from '../../storage/pinHash';
import type { User, UserPermissions } from '../../storage/types';

export const MIN_PIN_LENGTH = 4;

/**
 * A PIN is typed on digit keypads only (the login screen and the attendance clock), so a PIN
 * holding anything else could never be entered: only digits, at least four of them.
 */
export const isUsablePin = (pin: string): boolean => pin.length >= MIN_PIN_LENGTH && /^[0-9]+$/.test(pin);

export type PermissionGroup = 'page' | 'feature';

/** The sixteen switches in the form's order; the logs switch shows but cannot be changed. */
export const PERMISSION_SWITCHES: readonly { flag: keyof UserPermissions; group: PermissionGroup; label: { nav: string } | { id: string; en: string }; locked?: true }[] = [
  { flag: 'showInSidebarInventory', group: 'page', label: { nav: 'inventory' } },
  { flag: 'showInSidebarCustomers', group: 'page', label: { nav: 'customers' } },
  { flag: 'showInSidebarSuppliers', group: 'page', label: { nav: 'suppliers' } },
  { flag: 'showInSidebarReports', group: 'page', label: { nav: 'reports' } },
  { flag: 'showInSidebarHistory', group: 'page', label: { nav: 'history' } },
  { flag: 'canAccessLogs', group: 'page', label: { nav: 'logs' }, locked: true },
  { flag: 'canAccessSettings', group: 'page', label: { nav: 'settings' } },
  { flag: 'showRefundButton', group: 'feature', label: { id: 'Tombol Refund', en: 'Refund Button' } },
  { flag: 'showDiscountButton', group: 'feature', label: { id: 'Tombol Diskon Item', en: 'Item Discount Button' } },
  { flag: 'showDeleteButton', group: 'feature', label: { id: 'Tombol Hapus Transaksi', en: 'Delete Transaction Button' } },
  { flag: 'showEditPriceButton', group: 'feature', label: { id: 'Edit Harga Manual', en: 'Manual Price Edit' } },
  { flag: 'showStockAdjustmentButton', group: 'feature', label: { id: 'Ubah Stok Manual', en: 'Manual Stock Adjustment' } },
  { flag: 'showExportButton', group: 'feature', label: { id: 'Export Data', en: 'Export Data' } },
  { flag: 'showCostPrice', group: 'feature', label: { id: 'Lihat Harga Modal', en: 'View Cost Price' } },
  { flag: 'showProfitMargin', group: 'feature', label: { id: 'Lihat Profit / Margin', en: 'View Profit / Margin' } },
  { flag: 'allowBackdatedTransaction', group: 'feature', label: { id: 'Akses Backdated Transaction', en: 'Backdated Transaction Access' } },
];

/** The sixteen flags as the form starts them: the staff preset overlaid with the user's own. */
export function formPermissions(user?: User): UserPermissions {
  const own = user ? effectivePermissions(user) : {};
  const merged = { ...STAFF_PERMISSIONS } as UserPermissions;
  for (const key of PERMISSION_KEYS) if (typeof own[key] === 'boolean') merged[key] = own[key] as boolean;
  return merged;
}

/** A switch change; the logs flag never changes here. */
export function withSwitch(permissions: UserPermissions, flag: keyof UserPermissions): UserPermissions {
  if (PERMISSION_SWITCHES.find((entry) => entry.flag === flag)?.locked) return permissions;
  return { ...permissions, [flag]: !permissions[flag] };
}

export interface NewStaffForm {
  name: string;
  jobTitle: string;
  pin: string;
  permissions: UserPermissions;
}

export const emptyStaffForm = (): NewStaffForm => ({ name: '', jobTitle: '', pin: '', permissions: { ...STAFF_PERMISSIONS } });

export const newStaffIsValid = (form: NewStaffForm): boolean => form.name.trim() !== '' && isUsablePin(form.pin);

export async function newStaffUser(form: NewStaffForm, now: number): Promise<User> {
  return {
    id: generateId('U'),
    name: form.name,
    pinHash: await hashPin(form.pin),
    role: 'staff',
    jobTitle: form.jobTitle,
    isCloudUser: false,
    createdAt: now,
    updatedAt: now,
    permissions: form.permissions,
  };
}

export interface EditForm {
  name: string;
  jobTitle: string;
  pin: string;
  permissions: UserPermissions;
}

export const editFormFor = (user: User): EditForm => ({ name: user.name, jobTitle: user.jobTitle ?? '', pin: '', permissions: formPermissions(user) });

export type EditCheck = 'ok' | 'nameRequired' | 'pinTooShort';

export function checkEdit(form: EditForm): EditCheck {
  if (form.name.trim() === '') return 'nameRequired';
  if (form.pin.length > 0 && !isUsablePin(form.pin)) return 'pinTooShort';
  return 'ok';
}

/** The patch of an edit: permissions only for staff, a new hash only for a new PIN. */
export async function editPatch(user: User, form: EditForm): Promise<Partial<User>> {
  const patch: Partial<User> = { name: form.name.trim(), jobTitle: form.jobTitle };
  if (user.role !== 'admin') patch.permissions = form.permissions;
  if (form.pin !== '') patch.pinHash = await hashPin(form.pin);
  return patch;
}

/** Every staff user may be removed; an admin only while another admin remains. */
export function canRemove(user: User, users: readonly User[]): boolean {
  if (user.role !== 'admin') return true;
  return users.filter((other) => other.role === 'admin').length > 1;
}

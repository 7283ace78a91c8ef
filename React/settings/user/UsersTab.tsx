// The "user" tab: only a logged-in admin sees it. New staff with a PIN and their rights, edits,
// new PINs and removal (never of the last admin).
import { Pencil, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { PinTakenError } from '../../core/session/recordActions';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import type { User } from '../../storage/types';
import { INPUT_CLASS, SettingsCard } from '../controls';
import { pick } from '../texts';
import { PermissionSwitches } from './PermissionSwitches';
import { canRemove, checkEdit, editFormFor, editPatch, emptyStaffForm, newStaffIsValid, newStaffUser, type EditForm, type NewStaffForm } from './userForms';

export function UsersTab() {
  const { state, locale, addUser, updateUser, deleteUser } = usePOS();
  const [creating, setCreating] = useState<NewStaffForm | null>(null);
  const [editing, setEditing] = useState<{ user: User; form: EditForm } | null>(null);
  const s = (key: string) => translate('settings', key, locale);
  const c = (key: string) => translate('common', key, locale);
  const pinTaken = (error: unknown) => {
    if (!(error instanceof PinTakenError)) throw error;
    raiseToast(pick(locale, 'PIN sudah dipakai user lain', 'PIN already used by another user'), 'error');
  };

  if (state.currentUser?.role !== 'admin') return <div data-testid="users-tab" />;

  const createStaff = async () => {
    if (!creating) return;
    if (!newStaffIsValid(creating)) {
      raiseToast(`${s('staffName')} & ${s('pin')} ${c('required')}`, 'warning');
      return;
    }
    try {
      await addUser(await newStaffUser(creating, Date.now()));
    } catch (error) {
      pinTaken(error);
      return;
    }
    setCreating(null);
    raiseToast(`${s('newStaff')} ${c('success')}`, 'success');
  };

  const saveEdit = async () => {
    if (!editing) return;
    const check = checkEdit(editing.form);
    if (check === 'nameRequired') return raiseToast(`${s('staffName')} ${c('required')}`, 'warning');
    if (check === 'pinTooShort') return raiseToast(`${s('pin')} ${c('warning')}`, 'warning');
    try {
      await updateUser(editing.user.id, await editPatch(editing.user, editing.form));
    } catch (error) {
      pinTaken(error);
      return;
    }
    setEditing(null);
  };

  const chip = (user: User) => user.jobTitle || translate('login', user.role === 'admin' ? 'admin' : 'cashier', locale);

  return (
    <SettingsCard
      title={s('cashiers')}
      testId="users-tab"
      actions={
        <button type="button" className="rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white" onClick={() => setCreating(creating ? null : emptyStaffForm())}>
          {s('newStaff')}
        </button>
      }
    >
      {creating && (
        <div className="mb-4 grid gap-2 rounded-xl border border-purple-200 bg-purple-50/40 p-3" data-testid="new-staff-form">
          <input className={INPUT_CLASS} placeholder={s('staffName')} value={creating.name} onChange={(e) => setCreating({ ...creating, name: e.target.value })} />
          <input className={INPUT_CLASS} placeholder={pick(locale, 'Jabatan (opsional)', 'Job Title (optional)')} value={creating.jobTitle} onChange={(e) => setCreating({ ...creating, jobTitle: e.target.value })} />
          <input className={INPUT_CLASS} type="password" inputMode="numeric" autoComplete="new-password" placeholder={s('pinRequired')} value={creating.pin} onChange={(e) => setCreating({ ...creating, pin: e.target.value })} />
          <PermissionSwitches permissions={creating.permissions} locale={locale} onChange={(permissions) => setCreating({ ...creating, permissions })} />
          <button type="button" className="rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white" onClick={() => void createStaff()}>
            {s('savePin')}
          </button>
        </div>
      )}
      <ul className="grid gap-3 lg:grid-cols-2">
        {state.users.map((user) => {
          const edit = editing?.user.id === user.id ? editing : null;
          return (
            <li key={user.id} className="rounded-xl border border-gray-100 p-3" data-testid="user-card" data-user-id={user.id}>
              <div className="flex items-center gap-3">
                {!edit && <span className="flex h-10 w-10 items-center justify-center rounded-full bg-purple-100 font-bold text-purple-700">{user.name.charAt(0)}</span>}
                <div className="min-w-0 flex-1">
                  <div className="truncate text-sm font-semibold">{user.name}</div>
                  <span className="rounded bg-gray-100 px-1.5 text-[11px] text-gray-600">{chip(user)}</span>
                  <div className="text-xs text-gray-500">{s('pin')}: *****</div>
                </div>
                <button type="button" aria-label={`${s('editUser')} ${user.name}`} className="p-1" onClick={() => setEditing({ user, form: editFormFor(user) })}>
                  <Pencil size={16} aria-hidden="true" />
                </button>
                {canRemove(user, state.users) && (
                  <button
                    type="button"
                    aria-label={`${c('remove')} ${user.name}`}
                    className="p-1 text-red-600"
                    onClick={() => void deleteUser(user.id).then(() => raiseToast(`${s('staffName')} ${user.name} ${c('remove')}`, 'info'))}
                  >
                    <Trash2 size={16} aria-hidden="true" />
                  </button>
                )}
              </div>
              {edit && (
                <div className="mt-3 grid gap-2" data-testid="edit-user-form">
                  <h3 className="text-sm font-semibold">{s('editUser')}</h3>
                  <input className={INPUT_CLASS} aria-label={s('staffName')} value={edit.form.name} onChange={(e) => setEditing({ ...edit, form: { ...edit.form, name: e.target.value } })} />
                  <input className={INPUT_CLASS} placeholder={pick(locale, 'Jabatan (opsional)', 'Job Title (optional)')} value={edit.form.jobTitle} onChange={(e) => setEditing({ ...edit, form: { ...edit.form, jobTitle: e.target.value } })} />
                  <input className={INPUT_CLASS} type="password" inputMode="numeric" autoComplete="new-password" placeholder={s('newPin')} value={edit.form.pin} onChange={(e) => setEditing({ ...edit, form: { ...edit.form, pin: e.target.value } })} />
                  {user.role !== 'admin' && <PermissionSwitches permissions={edit.form.permissions} locale={locale} onChange={(permissions) => setEditing({ ...edit, form: { ...edit.form, permissions } })} />}
                  <div className="flex gap-2">
                    <button type="button" className="flex-1 rounded-xl bg-gray-100 px-3 py-2 text-sm" onClick={() => setEditing(null)}>
                      {c('cancel')}
                    </button>
                    <button type="button" className="flex-1 rounded-xl bg-purple-600 px-3 py-2 text-sm font-medium text-white" onClick={() => void saveEdit()}>
                      {c('save')}
                    </button>
                  </div>
                </div>
              )}
            </li>
          );
        })}
      </ul>
    </SettingsCard>
  );
}

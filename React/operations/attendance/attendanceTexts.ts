// How the time clock names an employee.
import { translate } from '../../i18n/translate';
import type { User } from '../../storage/types';

/** The job title, else "Owner" for an admin and "Cashier" for staff. */
export function employeeTitle(user: Pick<User, 'jobTitle' | 'role'> | undefined, locale: string): string {
  if (user?.jobTitle) return user.jobTitle;
  return translate('login', user?.role === 'admin' ? 'admin' : 'cashier', locale);
}

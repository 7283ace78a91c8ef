// The customers' CSV export.
import { csvQuoted, joinCsvLines } from '../../core/files/csv';
import { toLocalIsoString } from '../../core/format';
import type { Customer } from '../../storage/types';
import type { CustomerFilter } from './customerRules';

export const CUSTOMER_CSV_HEADER = 'name,phone,email,address,is_member,created_at';

export const customersCsvName = (filter: CustomerFilter): string => `customers-${filter}.csv`;

export function customersCsv(customers: readonly Customer[]): string {
  const rows = customers.map((customer) =>
    [
      csvQuoted(customer.name),
      csvQuoted(customer.phone),
      csvQuoted(customer.email),
      csvQuoted(customer.address),
      customer.isMember ? 'Yes' : 'No',
      customer.createdAt === undefined ? '' : toLocalIsoString(customer.createdAt),
    ].join(','),
  );
  return joinCsvLines([CUSTOMER_CSV_HEADER, ...rows]);
}

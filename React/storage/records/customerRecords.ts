// Customers: stored and read back with their 10 fields only.
import { getAll, put, remove } from '../genericOps';
import type { Customer } from '../types';
import { flagDefaultOff, pickFields, withoutNulls } from './recordShape';

export const CUSTOMER_FIELDS = [
  'id', 'name', 'phone', 'email', 'address', 'latitude', 'longitude', 'isMember', 'points', 'createdAt',
] as const;

export function readCustomer(stored: object): Customer {
  const customer = withoutNulls(pickFields(stored, CUSTOMER_FIELDS)) as unknown as Customer;
  const raw = stored as Record<string, unknown>;
  return { ...customer, isMember: flagDefaultOff(raw.isMember), points: (raw.points as number | null) || 0 };
}

export async function getCustomers(): Promise<Customer[]> {
  return (await getAll<Customer>('customers')).map(readCustomer);
}

/**
 * The stored form: the 10 fields, `points` 0 when missing. The IndexedDB copy keeps a unique
 * index on the phone, and an empty text is a key there like any other: a customer without a
 * phone is written without the field, so any number of them can be stored.
 */
export function writeCustomer(customer: Customer): Record<string, unknown> {
  const fields: Record<string, unknown> = { ...pickFields(customer, CUSTOMER_FIELDS), points: customer.points ?? 0 };
  if (typeof fields.phone !== 'string' || fields.phone.trim() === '') delete fields.phone;
  return fields;
}

export function saveCustomer(customer: Customer): Promise<void> {
  return put('customers', writeCustomer(customer));
}

export function deleteCustomer(id: string): Promise<void> {
  return remove('customers', id);
}

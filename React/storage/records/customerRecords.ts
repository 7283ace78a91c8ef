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

export function saveCustomer(customer: Customer): Promise<void> {
  return put('customers', { ...pickFields(customer, CUSTOMER_FIELDS), points: customer.points ?? 0 });
}

export function deleteCustomer(id: string): Promise<void> {
  return remove('customers', id);
}

// The customer rules the screens share: the phone as typed, the duplicate check, the search
// and member filter, and the counts of the filter chips.
import type { Customer } from '../../storage/types';

export type CustomerFilter = 'all' | 'customer' | 'member';

export const CUSTOMER_FILTERS: readonly CustomerFilter[] = ['all', 'customer', 'member'];

/** A phone number as typed: every character but the digits and "+" dropped. */
export function cleanPhone(text: string): string {
  return text.replace(/[^\d+]/g, '');
}

/**
 * Another stored customer with the same phone, or with the same e-mail when one is given;
 * undefined when there is none. Empty values never match, and the customer being edited is
 * not a duplicate of itself.
 */
export function findDuplicateCustomer(
  customers: readonly Customer[],
  submitted: Pick<Customer, 'phone' | 'email'>,
  editingId: string | null | undefined,
): Customer | undefined {
  const phone = submitted.phone ?? '';
  const email = submitted.email ?? '';
  return customers.find(
    (customer) =>
      customer.id !== editingId && ((phone !== '' && customer.phone === phone) || (email !== '' && customer.email === email)),
  );
}

const inFilter = (customer: Customer, filter: CustomerFilter) =>
  filter === 'all' || (filter === 'member' ? customer.isMember === true : customer.isMember !== true);

/** The customers passing the search (name in any case, phone as typed) and the filter. */
export function filterCustomers(customers: readonly Customer[], search: string, filter: CustomerFilter): Customer[] {
  const lowered = search.toLowerCase();
  return customers.filter(
    (customer) =>
      inFilter(customer, filter) &&
      (search === '' || (customer.name ?? '').toLowerCase().includes(lowered) || (customer.phone ?? '').includes(search)),
  );
}

export function filterCounts(customers: readonly Customer[]): Record<CustomerFilter, number> {
  const members = customers.filter((customer) => customer.isMember === true).length;
  return { all: customers.length, customer: customers.length - members, member: members };
}

export function totalPoints(customers: readonly Customer[]): number {
  return customers.reduce((sum, customer) => sum + (Number.isFinite(customer.points) ? customer.points : 0), 0);
}

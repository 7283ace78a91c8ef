// What saving the customer form does: refuse a duplicate, update the edited customer, or add a
// new one. The screens carry the plan out, each with its own answer to a duplicate.
import type { CustomerInput } from '../../core/records/customerActions';
import type { Customer } from '../../storage/types';
import type { CustomerFormValues } from './CustomerFormModal';
import { findDuplicateCustomer } from './customerRules';

/** The id of a customer prefilled from an online order: not stored yet. */
export const PREFILLED_CUSTOMER_ID = 'temp-order-customer';

export type CustomerSavePlan =
  | { kind: 'duplicate'; customer: Customer }
  | { kind: 'update'; customer: Customer }
  | { kind: 'add'; data: CustomerInput };

/** The edited customer overlaid by the form; an e-mail or address emptied in the form is removed. */
function overlay(editing: Customer, values: CustomerFormValues): Customer {
  const next: Customer = { ...editing, ...values };
  if (values.email === undefined) delete next.email;
  if (values.address === undefined) delete next.address;
  return next;
}

export function planCustomerSave(customers: readonly Customer[], values: CustomerFormValues, editing: Customer | null): CustomerSavePlan {
  const stored = editing && editing.id !== PREFILLED_CUSTOMER_ID ? editing : null;
  const duplicate = findDuplicateCustomer(customers, values, stored?.id);
  if (duplicate) return { kind: 'duplicate', customer: duplicate };
  if (stored) return { kind: 'update', customer: overlay(stored, values) };
  return { kind: 'add', data: { ...values } };
}

export const errorMessage = (error: unknown): string => (error instanceof Error ? error.message : String(error));

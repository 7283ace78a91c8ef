// Customer actions: store first, then the state, then the activity entry.
import { generateId } from '../../base/ids';
import type { Customer } from '../../storage/types';
import type { ActionContext } from '../session/actionContext';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';

/** What a new customer is made of: everything but the id, the creation time and the points. */
export type CustomerInput = Omit<Customer, 'id' | 'createdAt' | 'points'> & { points?: number };

export function createCustomerActions(context: ActionContext, logActivity: LogActivity) {
  return {
    /** Stores a new customer under a fresh id and returns the stored record. */
    async addCustomer(data: CustomerInput): Promise<Customer> {
      // The generated id always wins: a prefilled form may carry a placeholder id.
      const { id: _placeholder, createdAt: _created, ...fields } = data as CustomerInput & Partial<Pick<Customer, 'id' | 'createdAt'>>;
      void [_placeholder, _created];
      const customer: Customer = { ...fields, points: fields.points ?? 0, id: generateId('CU'), createdAt: Date.now() };
      await context.store.saveCustomer(customer);
      context.dispatch({ type: 'ADD_CUSTOMER', payload: customer });
      await logActivity(ACTIVITY_ACTIONS.customerAdded, `New customer added: ${customer.name} (${customer.isMember ? 'member' : 'regular'})`);
      return customer;
    },
    async updateCustomer(customer: Customer): Promise<void> {
      await context.store.saveCustomer(customer);
      context.dispatch({ type: 'UPDATE_CUSTOMER', payload: customer });
      await logActivity(ACTIVITY_ACTIONS.customerUpdated, `Customer updated: ${customer.name}`);
    },
    async deleteCustomer(id: string): Promise<void> {
      const known = context.getState().customers.find((customer) => customer.id === id);
      await context.store.deleteCustomer(id);
      context.dispatch({ type: 'DELETE_CUSTOMER', payload: id });
      if (known) await logActivity(ACTIVITY_ACTIONS.customerDeleted, `Customer deleted: ${known.name}`);
    },
  };
}

export type CustomerActions = ReturnType<typeof createCustomerActions>;

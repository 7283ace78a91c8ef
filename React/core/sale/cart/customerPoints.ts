// The customer of the sale and the points it redeems: points typed for one customer never carry
// over to another, nor past a change back to no customer.
import type { POSState } from '../../state/stateTypes';
import type { Customer } from '../../../storage/types';

/** SET_SELECTED_CUSTOMER: the same customer again (an updated copy) keeps the points; any change resets them. */
export function withSelectedCustomer(state: POSState, customer: Customer | null): POSState {
  const same = customer !== null && state.selectedCustomer !== null && customer.id === state.selectedCustomer.id;
  return { ...state, selectedCustomer: customer, pointsToRedeem: same ? state.pointsToRedeem : 0 };
}

// Courier actions: store first, then the state, then the activity entry.
import { generateId } from '../../base/ids';
import type { DeliveryDriver } from '../../storage/types';
import type { POSAction } from '../state/actions';
import { ACTIVITY_ACTIONS } from '../session/activityActions';
import type { LogActivity } from '../session/activityLog';

export interface CourierStore {
  saveDeliveryDriver(driver: DeliveryDriver): Promise<void>;
  deleteDeliveryDriver(id: string): Promise<void>;
}

export interface CourierActionContext {
  store: CourierStore;
  dispatch: (action: POSAction) => void;
}

export interface CourierInput {
  id?: string;
  name: string;
  whatsapp: string;
  isActive?: boolean;
  notes?: string;
}

export function createCourierActions(context: CourierActionContext, logActivity: LogActivity) {
  return {
    async addDeliveryDriver(input: CourierInput): Promise<DeliveryDriver> {
      const now = Date.now();
      const driver: DeliveryDriver = {
        id: input.id || generateId('DRV'),
        name: String(input.name ?? '').trim(),
        whatsapp: String(input.whatsapp ?? '').trim(),
        isActive: input.isActive !== false,
        notes: input.notes ?? '',
        createdAt: now,
        updatedAt: now,
      };
      await context.store.saveDeliveryDriver(driver);
      context.dispatch({ type: 'ADD_DELIVERY_DRIVER', payload: driver });
      await logActivity(ACTIVITY_ACTIONS.deliveryDriverAdded, `Added driver: ${driver.name}`);
      return driver;
    },
    async updateDeliveryDriver(courier: DeliveryDriver): Promise<DeliveryDriver> {
      const driver: DeliveryDriver = { ...courier, name: String(courier.name ?? '').trim(), whatsapp: String(courier.whatsapp ?? '').trim(), updatedAt: Date.now() };
      await context.store.saveDeliveryDriver(driver);
      context.dispatch({ type: 'UPDATE_DELIVERY_DRIVER', payload: driver });
      await logActivity(ACTIVITY_ACTIONS.deliveryDriverUpdated, `Updated driver: ${driver.name}`);
      return driver;
    },
    async deleteDeliveryDriver(id: string): Promise<void> {
      await context.store.deleteDeliveryDriver(id);
      context.dispatch({ type: 'DELETE_DELIVERY_DRIVER', payload: id });
      await logActivity(ACTIVITY_ACTIONS.deliveryDriverDeleted, `Deleted driver ID: ${id}`);
    },
  };
}

export type CourierActions = ReturnType<typeof createCourierActions>;

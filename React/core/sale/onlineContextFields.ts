// The cart's delivery data as a stored sale or open bill carries it: each field only when it
// holds something (a coordinate of 0 counts).
import type { OnlineOrderContext } from '../state/stateTypes';

export interface OnlineContextFields {
  onlineDeliveryMode?: string;
  onlineCustomerAddress?: string;
  onlineLocationLabel?: string;
  onlineCustomerNote?: string;
  onlineIdentifierType?: string;
  onlineIdentifierValue?: string;
  onlineCustomerLat?: number;
  onlineCustomerLng?: number;
}

const filled = (value: unknown): value is string => typeof value === 'string' && value !== '';
const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

export function onlineContextFields(context: OnlineOrderContext | null | undefined): OnlineContextFields {
  if (!context) return {};
  const fields: OnlineContextFields = {};
  if (filled(context.deliveryMode)) fields.onlineDeliveryMode = context.deliveryMode;
  if (filled(context.customerAddress)) fields.onlineCustomerAddress = context.customerAddress;
  if (filled(context.locationLabel)) fields.onlineLocationLabel = context.locationLabel;
  if (filled(context.customerNote)) fields.onlineCustomerNote = context.customerNote;
  if (filled(context.identifierType)) fields.onlineIdentifierType = context.identifierType;
  if (filled(context.identifierValue)) fields.onlineIdentifierValue = context.identifierValue;
  if (isNumber(context.customerLat)) fields.onlineCustomerLat = context.customerLat;
  if (isNumber(context.customerLng)) fields.onlineCustomerLng = context.customerLng;
  return fields;
}

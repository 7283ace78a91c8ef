// The daily queue number of dining shops with automatic numbering.
import { toDateKey } from '../../format';
import type { OrderType, ShopSettings } from '../../../storage/types';

export interface QueueTicket {
  queueNumber: number;
  patch: Pick<ShopSettings, 'queueCounter' | 'queueCounterDate'>;
}

/** The next number (1 on a new local day), or null when numbering does not apply to this sale. */
export function nextQueueNumber(settings: ShopSettings, orderType: OrderType | null, now: number = Date.now()): QueueTicket | null {
  if (!settings.diningEnabled || settings.diningConfig?.autoQueueNumber !== true || orderType === 'delivery') return null;
  const today = toDateKey(now);
  const counter = typeof settings.queueCounter === 'number' && Number.isFinite(settings.queueCounter) ? settings.queueCounter : 0;
  const queueNumber = settings.queueCounterDate === today ? counter + 1 : 1;
  return { queueNumber, patch: { queueCounter: queueNumber, queueCounterDate: today } };
}

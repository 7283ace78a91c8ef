// Test entry: the dispatch module of the page, built into one script and evaluated beside the
// application, so a test can hand a stored sale to the courier-service broadcast.
import { buildDeliveryPayload } from '../../React/core/couriers/deliveryPayload';
import { queueDelivery } from '../../React/core/couriers/queueDelivery';

export const pageRemote = { queueDelivery, buildDeliveryPayload };
export type PageRemote = typeof pageRemote;

(window as unknown as { __morvelRemote: PageRemote }).__morvelRemote = pageRemote;

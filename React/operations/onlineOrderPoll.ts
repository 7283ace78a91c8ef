// The online-order poll: one request at a time, rescheduling itself after each result.

/** Starts one poll (forced: right after a running one). Does nothing yet: it arrives with online orders. */
export async function pollOnlineOrders(_force: boolean): Promise<void> {}

/** Cancels the poll's timer and a request in flight. Does nothing yet: it arrives with online orders. */
export function stopOnlineOrderPoll(): void {}

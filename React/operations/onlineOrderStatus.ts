// Status reports of online orders to the merchant service's catalogue endpoint.

/** Sends update_order_status for one order. Does nothing yet: it arrives with online orders. */
export async function sendOnlineOrderStatus(_orderRef: string, _status: 'opened' | 'cancelled' | 'processed'): Promise<void> {}

// A small shop with records in every store a backup document holds, written through the
// store operations as the application writes them, plus an image in the media store.
import { Blob as NodeBlob } from 'node:buffer';
import { STAFF_PERMISSIONS } from '../storage/defaults';
import type { BaseProduct, OnlineOrder, ProductSku, Transaction } from '../storage/types';
import type { RecordModules } from './recordModules';

export const SHOP_NOW = 1_734_000_000_000;

const line = {
  skuId: 'P-1_default', productId: 'P-1', productName: 'Kopi Susu', variantLabel: '', price: 18000, cost: 7000,
  stock: 12, image_url_1: 'media_P-1', quantity: 2, note: '', activePrice: 18000, discount: 0,
  discountType: 'nominal' as const, sendToKitchen: true,
};

/** Fills every store with a record or two; `tag` makes a second, different shop. */
export async function fillEveryStore(r: RecordModules, tag = 'a'): Promise<void> {
  const now = SHOP_NOW;
  await r.settings.saveSettings({ name: `Kopi ${tag}`, deviceId: `WIN-${tag}`, deviceName: `Till ${tag}`, hasCompletedFirstRun: true, isCloudActive: false, currency: 'IDR' });
  await r.catalogue.saveCategory({ id: `C-${tag}`, name: `Minuman ${tag}` });
  await r.catalogue.saveBaseProduct({
    id: `P-${tag}`, name: `Kopi ${tag}`, category: `C-${tag}`, image_url_1: `media_P-${tag}`, hasVariants: false, variantGroups: [],
    isActive: true, createdAt: now, updatedAt: now,
  } as unknown as BaseProduct);
  await r.skus.saveProductSKUsBatch([
    { id: `P-${tag}_default`, productId: `P-${tag}`, variantKey: 'default', variantLabel: '', barcode: `899${tag}`, price: 18000, cost: 7000, supplierId: 'self', stock: 12, isActive: true, createdAt: now, updatedAt: now } as unknown as ProductSku,
  ]);
  await r.skus.savePriceTiersForSKU(`P-${tag}_default`, [{ id: `tier-${tag}`, skuId: `P-${tag}_default`, minQty: 5, price: 16000 }]);
  await r.generic.put('products', { id: `old-${tag}`, name: 'Teh', price: 5000, category: 'drinks', image_url_1: '', barcode: '', stock: 4, createdAt: now, updatedAt: now });
  await r.customers.saveCustomer({ id: `CU-${tag}`, name: `Budi ${tag}`, phone: `0812${tag}`, isMember: true, points: 3, createdAt: now });
  for (let i = 0; i < 3; i += 1) {
    await r.transactions.saveTransaction({
      id: `T-${tag}-${i}`, orderNumber: `ORD-${now + i}`, timestamp: now + i, items: [line], total: 36000, tax: 0, discount: 0,
      paymentMethod: 'cash', tenderedAmount: 50000, change: 14000, processedBy: 'Ani', customerId: `CU-${tag}`,
    } as unknown as Transaction);
  }
  await r.money.saveExpense({ id: `E-${tag}`, timestamp: now, amount: 25000, note: 'Es batu', category: 'supplies', processedBy: 'Ani' });
  await r.drafts.saveDraft({ id: `D-${tag}`, timestamp: now, name: 'Meja 3', items: [line], orderType: 'dine_in', tableNumber: '3' });
  await r.money.saveActivityLog({ id: `L-${tag}`, timestamp: now, userId: 'U-1', userName: 'Ani', action: 'Login', details: '' });
  await r.money.saveBankAccount({ id: `B-${tag}`, name: 'BRI', acc: '0012345', color: 'bg-blue-600' });
  await r.users.saveUser({ id: `U-${tag}`, name: 'Ani', pinHash: `${tag}`.padEnd(64, '0'), role: 'staff', permissions: { ...STAFF_PERMISSIONS }, createdAt: now, updatedAt: now });
  await r.catalogue.saveSupplier({ id: `SUP-${tag}`, name: 'CV Kopi', phone: '021', address: 'Bandung', createdAt: now, updatedAt: now });
  await r.operations.saveDeliveryDriver({ id: `DRV-${tag}`, name: 'Joko', whatsapp: '0813', isActive: true, createdAt: now, updatedAt: now });
  await r.operations.saveShift({ id: `SH-${tag}`, cashierId: `U-${tag}`, cashierName: 'Ani', status: 'closed', openedAt: now - 3_600_000, closedAt: now, startingCash: 100000 });
  await r.operations.saveCashMovement({ id: `CM-${tag}`, shiftId: `SH-${tag}`, type: 'paid_in', amount: 5000, note: 'modal', timestamp: now, processedBy: 'Ani' });
  await r.stockTake.saveStockOpnameSession({
    id: `SO-${tag}`, status: 'completed', createdAt: now, completedAt: now + 1, createdBy: 'Ani',
    items: [{ skuId: `P-${tag}_default`, productId: `P-${tag}`, productName: 'Kopi', variantLabel: '', barcode: '', isActive: true, systemStock: 12, actualStock: 11 }],
  });
  await r.stockTake.saveInventoryMovement({
    id: `IM-${tag}`, skuId: `P-${tag}_default`, productId: `P-${tag}`, productName: 'Kopi', variantLabel: '', qtyChange: -1, type: 'stock_opname',
    reference: `SO-${tag}`, createdAt: now, createdBy: 'Ani',
  });
  await r.operations.saveOnlineOrder({
    order_ref: `ORD-ON-${tag}`, id: 55, customer_name: 'Budi', items: [{ productId: `P-${tag}`, qty: 1, price: 18000, name: 'Kopi' }],
    status: 'pending', created_at_ms: now, created_at: '2024-12-12 10:00:00',
  } as OnlineOrder);
  await r.operations.saveAttendanceRecord({
    id: `att-${tag}`, userId: `U-${tag}`, userName: 'Ani', clockInTime: now, isLate: false, lateMinutes: 0, isOvertime: false, overtimeMinutes: 0,
    dateStr: '2024-12-12',
  });
  // Node's own Blob: the test database's structured clone keeps it (a jsdom Blob comes back empty).
  await r.generic.put('media_store', { id: `media_P-${tag}`, blob: new NodeBlob([`png-${tag}`], { type: 'image/png' }), status: 'available', updatedAt: now });
}

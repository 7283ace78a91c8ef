// Callers that load the namespace on demand reach every per-record operation by its name.
import { describe, expect, it } from 'vitest';
import { storage } from '../storage';

const RECORD_OPERATIONS = [
  'getCategories', 'saveCategory', 'deleteCategory', 'getBaseProducts', 'saveBaseProduct', 'deleteBaseProduct',
  'getProductSKUs', 'saveProductSKUsBatch', 'deleteProductSKU', 'updateSKUStock', 'getPriceTiers', 'savePriceTiersForSKU',
  'getSuppliers', 'saveSupplier', 'deleteSupplier', 'getStockOpnameSessions', 'getStockOpnameSessionById',
  'saveStockOpnameSession', 'deleteStockOpnameSession', 'getInventoryMovements', 'saveInventoryMovement',
  'getTransactions', 'saveTransaction', 'getDrafts', 'saveDraft', 'deleteDraft', 'getCustomers', 'saveCustomer',
  'deleteCustomer', 'getExpenses', 'saveExpense', 'deleteExpense', 'getActivityLogs', 'saveActivityLog',
  'getBankAccounts', 'saveBankAccount', 'deleteBankAccount', 'getDeliveryDrivers', 'saveDeliveryDriver',
  'deleteDeliveryDriver', 'getShifts', 'saveShift', 'getActiveShift', 'getCashMovements', 'saveCashMovement',
  'deleteCashMovement', 'getCashMovementsForShift', 'getOnlineOrders', 'saveOnlineOrder', 'saveOnlineOrdersBatch',
  'getAttendanceRecords', 'saveAttendanceRecord', 'getAttendanceForToday', 'getEmployeeAttendance', 'getUsers',
  'getLegacyUsers', 'saveUser', 'deleteUser', 'updateUser', 'updateUserPinHash', 'hashPin', 'createUserWithPin',
] as const;

describe('the storage namespace', () => {
  it.each(RECORD_OPERATIONS)('offers %s', (name) => {
    expect(typeof (storage as Record<string, unknown>)[name]).toBe('function');
  });

  it('hashes PINs the one way', async () => {
    await expect(storage.hashPin('1234')).resolves.toBe('0ddde2377e2afeca7e93b60bc42b37919486ab7bb2dde1bc9091718a5c64fb6f');
  });
});

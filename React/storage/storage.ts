// The one namespace of store operations: the only way other code reads or writes records.
import { exportFullBackup } from './backup/fullSnapshot';
import { importFullBackup } from './backup/importBackup';
import { getLocalBackupInfo, restoreLocalBackup, saveLocalBackup } from './backup/localBackup';
import { initializeDefaultData } from './defaultData';
import { clear, getAll, getById, put, remove } from './genericOps';
import { initDB } from './indexedDb';
import { hashPin } from './pinHash';
import * as catalogueRecords from './records/catalogueRecords';
import * as customerRecords from './records/customerRecords';
import * as draftRecords from './records/draftRecords';
import * as moneyRecords from './records/moneyRecords';
import * as operationsRecords from './records/operationsRecords';
import * as saleCompletionRecords from './records/saleCompletionRecords';
import * as skuRecords from './records/skuRecords';
import * as stockTakeRecords from './records/stockTakeRecords';
import * as transactionRecords from './records/transactionRecords';
import * as usersRecords from './records/usersRecords';
import { clearAllStores, clearResetRuntimeState, resetSettingsToDefault } from './resetOps';
import { getLegacySettings, getSettings, saveSettings } from './settingsOps';

const genericOps = { getAll, getById, put, remove, clear, initDB };

const settingsOps = { getSettings, getLegacySettings, saveSettings };

const lifecycleOps = { initializeDefaultData, clearAllStores, clearResetRuntimeState, resetSettingsToDefault };

const backupOps = { exportFullBackup, importFullBackup, saveLocalBackup, getLocalBackupInfo, restoreLocalBackup };

/** The per-record operations, named as callers name them. */
const recordOps = {
  getCategories: catalogueRecords.getCategories,
  saveCategory: catalogueRecords.saveCategory,
  deleteCategory: catalogueRecords.deleteCategory,
  getBaseProducts: catalogueRecords.getBaseProducts,
  saveBaseProduct: catalogueRecords.saveBaseProduct,
  deleteBaseProduct: catalogueRecords.deleteBaseProduct,
  getSuppliers: catalogueRecords.getSuppliers,
  saveSupplier: catalogueRecords.saveSupplier,
  deleteSupplier: catalogueRecords.deleteSupplier,
  getProductSKUs: skuRecords.getProductSKUs,
  saveProductSKUsBatch: skuRecords.saveProductSKUsBatch,
  deleteProductSKU: skuRecords.deleteProductSKU,
  updateSKUStock: skuRecords.updateSKUStock,
  getPriceTiers: skuRecords.getPriceTiers,
  savePriceTiersForSKU: skuRecords.savePriceTiersForSKU,
  getStockOpnameSessions: stockTakeRecords.getStockOpnameSessions,
  getStockOpnameSessionById: stockTakeRecords.getStockOpnameSessionById,
  saveStockOpnameSession: stockTakeRecords.saveStockOpnameSession,
  deleteStockOpnameSession: stockTakeRecords.deleteStockOpnameSession,
  getInventoryMovements: stockTakeRecords.getInventoryMovements,
  saveInventoryMovement: stockTakeRecords.saveInventoryMovement,
  getTransactions: transactionRecords.getTransactions,
  saveTransaction: transactionRecords.saveTransaction,
  storeSaleCompletion: saleCompletionRecords.storeSaleCompletion,
  getDrafts: draftRecords.getDrafts,
  saveDraft: draftRecords.saveDraft,
  deleteDraft: draftRecords.deleteDraft,
  getCustomers: customerRecords.getCustomers,
  saveCustomer: customerRecords.saveCustomer,
  deleteCustomer: customerRecords.deleteCustomer,
  getExpenses: moneyRecords.getExpenses,
  saveExpense: moneyRecords.saveExpense,
  deleteExpense: moneyRecords.deleteExpense,
  getActivityLogs: moneyRecords.getActivityLogs,
  saveActivityLog: moneyRecords.saveActivityLog,
  getBankAccounts: moneyRecords.getBankAccounts,
  saveBankAccount: moneyRecords.saveBankAccount,
  deleteBankAccount: moneyRecords.deleteBankAccount,
  getDeliveryDrivers: operationsRecords.getDeliveryDrivers,
  saveDeliveryDriver: operationsRecords.saveDeliveryDriver,
  deleteDeliveryDriver: operationsRecords.deleteDeliveryDriver,
  getShifts: operationsRecords.getShifts,
  saveShift: operationsRecords.saveShift,
  getActiveShift: operationsRecords.getActiveShift,
  getCashMovements: operationsRecords.getCashMovements,
  saveCashMovement: operationsRecords.saveCashMovement,
  deleteCashMovement: operationsRecords.deleteCashMovement,
  getCashMovementsForShift: operationsRecords.getCashMovementsForShift,
  getOnlineOrders: operationsRecords.getOnlineOrders,
  saveOnlineOrder: operationsRecords.saveOnlineOrder,
  saveOnlineOrdersBatch: operationsRecords.saveOnlineOrdersBatch,
  getAttendanceRecords: operationsRecords.getAttendanceRecords,
  saveAttendanceRecord: operationsRecords.saveAttendanceRecord,
  getAttendanceForToday: operationsRecords.getAttendanceForToday,
  getEmployeeAttendance: operationsRecords.getEmployeeAttendance,
  getUsers: usersRecords.getUsers,
  getLegacyUsers: usersRecords.getLegacyUsers,
  saveUser: usersRecords.saveUser,
  deleteUser: usersRecords.deleteUser,
  updateUser: usersRecords.updateUser,
  updateUserPinHash: usersRecords.updateUserPinHash,
  hashPin,
  createUserWithPin: usersRecords.createUserWithPin,
};

export const storage = {
  ...genericOps,
  ...settingsOps,
  ...lifecycleOps,
  ...backupOps,
  ...recordOps,
};

export type StorageApi = typeof storage;

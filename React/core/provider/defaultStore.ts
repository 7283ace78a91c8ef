// The application's store operations bound to the core's interface.
import { getCategories, getBaseProducts, getSuppliers, saveSupplier } from '../../storage/records/catalogueRecords';
import { deleteCustomer, getCustomers, saveCustomer } from '../../storage/records/customerRecords';
import { getDrafts } from '../../storage/records/draftRecords';
import {
  deleteBankAccount,
  deleteExpense,
  getActivityLogs,
  getBankAccounts,
  getExpenses,
  saveActivityLog,
  saveBankAccount,
  saveExpense,
} from '../../storage/records/moneyRecords';
import { getDeliveryDrivers, getOnlineOrders } from '../../storage/records/operationsRecords';
import { getPriceTiers, getProductSKUs } from '../../storage/records/skuRecords';
import { getTransactions } from '../../storage/records/transactionRecords';
import { deleteUser, getLegacyUsers, getUsers, saveUser, updateUser, updateUserPinHash } from '../../storage/records/usersRecords';
import { storage } from '../../storage/storage';
import type { CoreStore } from './coreStore';

export const defaultCoreStore: CoreStore = {
  initDB: () => storage.initDB(),
  getSettings: () => storage.getSettings(),
  saveSettings: (patch, options) => storage.saveSettings(patch, options),
  initializeDefaultData: () => storage.initializeDefaultData(),
  getById: (store, key) => storage.getById(store, key),
  getCategories,
  getBaseProducts,
  getProductSKUs,
  getCustomers,
  getTransactions,
  getDrafts,
  getExpenses,
  getBankAccounts,
  getUsers,
  getLegacyUsers,
  getActivityLogs,
  getSuppliers,
  getDeliveryDrivers,
  getOnlineOrders,
  getPriceTiers,
  saveSupplier,
  saveCustomer,
  deleteCustomer,
  saveExpense,
  deleteExpense,
  saveActivityLog,
  saveBankAccount,
  deleteBankAccount,
  saveUser,
  deleteUser,
  updateUser,
  updateUserPinHash,
};

// The English action names of activity-log entries, by the area whose action writes them.
// Log viewers and exports show them as written; they are never translated.
export const ACTIVITY_ACTIONS = Object.freeze({
  // session, settings and users
  login: 'Login',
  loginFailed: 'Login Failed',
  logout: 'Logout',
  settingsChanged: 'Settings Changed',
  userCreated: 'User Created',
  userDeleted: 'User Deleted',
  pinChanged: 'PIN Changed',
  userUpdated: 'User Updated',
  refresh: 'Refresh',
  // sales
  transactionCompleted: 'Transaction Completed',
  itemDiscountApplied: 'Item Discount Applied',
  itemDiscountRemoved: 'Item Discount Removed',
  // catalogue
  productAdded: 'Product Added',
  productUpdated: 'Product Updated',
  productDeleted: 'Product Deleted',
  categoryAdded: 'Category Added',
  categoryUpdated: 'Category Updated',
  categoryDeleted: 'Category Deleted',
  // customers and suppliers
  customerAdded: 'Customer Added',
  customerUpdated: 'Customer Updated',
  customerDeleted: 'Customer Deleted',
  supplierAdded: 'Supplier Added',
  supplierUpdated: 'Supplier Updated',
  supplierDeleted: 'Supplier Deleted',
  // shop operations
  expenseAdded: 'Expense Added',
  expenseUpdated: 'Expense Updated',
  expenseDeleted: 'Expense Deleted',
  deliveryDriverAdded: 'Delivery Driver Added',
  deliveryDriverUpdated: 'Delivery Driver Updated',
  deliveryDriverDeleted: 'Delivery Driver Deleted',
  // stored sales
  voidTransaction: 'Void Transaction',
  transactionNoteUpdated: 'Transaction Note Updated',
  // backups
  backupCreated: 'Backup Created',
  backupRestored: 'Backup Restored',
  backupFailed: 'Backup Failed',
  localAutoBackup: 'Local Auto Backup',
  localAutoBackupFailed: 'Local Auto Backup Failed',
  localBackupCreated: 'Local Backup Created',
  localBackupFailed: 'Local Backup Failed',
  localBackupRestored: 'Local Backup Restored',
  localBackupRestoreFailed: 'Local Backup Restore Failed',
  autoBackup: 'Auto Backup',
  autoBackupFailed: 'Auto Backup Failed',
  backupRestoreFailed: 'Backup Restore Failed',
  backupDeleted: 'Backup Deleted',
  backupDeleteFailed: 'Backup Delete Failed',
  // cloud account
  cloudConnected: 'Cloud Connected',
  cloudDisconnected: 'Cloud Disconnected',
  syncStarted: 'Sync Started',
  syncCompleted: 'Sync Completed',
  syncFailed: 'Sync Failed',
  deviceRevoked: 'Device Revoked',
  deviceRevokeFailed: 'Device Revoke Failed',
  firstRunCompleted: 'First Run Completed',
});

export type ActivityActionName = (typeof ACTIVITY_ACTIONS)[keyof typeof ACTIVITY_ACTIONS];

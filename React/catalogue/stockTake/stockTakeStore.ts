// The store operations the stock-take screen works with, bound to the application's storage.
import { getBaseProducts } from '../../storage/records/catalogueRecords';
import { getProductSKUs } from '../../storage/records/skuRecords';
import { applyStockTakeAdjustment } from '../../storage/records/stockTakeAdjust';
import {
  deleteStockOpnameSession,
  getInventoryMovements,
  getStockOpnameSessionById,
  getStockOpnameSessions,
  saveStockOpnameChanges,
  saveStockOpnameSession,
} from '../../storage/records/stockTakeRecords';

export interface StockTakeStore {
  getStockOpnameSessions: typeof getStockOpnameSessions;
  getStockOpnameSessionById: typeof getStockOpnameSessionById;
  saveStockOpnameSession: typeof saveStockOpnameSession;
  saveStockOpnameChanges: typeof saveStockOpnameChanges;
  deleteStockOpnameSession: typeof deleteStockOpnameSession;
  getInventoryMovements: typeof getInventoryMovements;
  getProductSKUs: typeof getProductSKUs;
  getBaseProducts: typeof getBaseProducts;
  applyStockTakeAdjustment: typeof applyStockTakeAdjustment;
}

export const defaultStockTakeStore: StockTakeStore = {
  getStockOpnameSessions,
  getStockOpnameSessionById,
  saveStockOpnameSession,
  saveStockOpnameChanges,
  deleteStockOpnameSession,
  getInventoryMovements,
  getProductSKUs,
  getBaseProducts,
  applyStockTakeAdjustment,
};

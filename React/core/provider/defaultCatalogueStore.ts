// The application's catalogue store operations bound to the catalogue actions' interface.
import { deleteBaseProduct, deleteCategory, saveBaseProduct, saveCategory } from '../../storage/records/catalogueRecords';
import { deleteProductSKU, savePriceTiersForSKU, saveProductSKUsBatch } from '../../storage/records/skuRecords';
import type { CatalogueStore } from '../records/catalogueActions';

export const defaultCatalogueStore: CatalogueStore = {
  saveBaseProduct,
  saveProductSKUsBatch,
  deleteBaseProduct,
  deleteProductSKU,
  savePriceTiersForSKU,
  saveCategory,
  deleteCategory,
};

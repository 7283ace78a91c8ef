// The application's batch writes of products with their SKUs, in their stored form.
import { writeBaseProduct } from '../../storage/records/catalogueRecords';
import { putMany, putTogether } from '../../storage/records/bulkWrites';
import { writeActivityLog } from '../../storage/records/moneyRecords';
import type { CatalogueBulkStore } from '../records/catalogueBulkActions';

export const defaultCatalogueBulkStore: CatalogueBulkStore = {
  saveProductsWithSkus: (products, skus) =>
    putTogether([
      { store: 'baseProducts', records: products.map(writeBaseProduct) },
      { store: 'productSKUs', records: skus.map((sku) => ({ ...sku, isUnlimited: typeof sku.isUnlimited === 'boolean' ? sku.isUnlimited : false })) },
    ]),
  saveActivityLogs: (entries) => putMany('activityLogs', entries.map(writeActivityLog)),
};

// The application's batch writes of new products and SKUs, in their stored form.
import { writeBaseProduct } from '../../storage/records/catalogueRecords';
import { putMany } from '../../storage/records/bulkWrites';
import type { CatalogueBulkStore } from '../records/catalogueBulkActions';

export const defaultCatalogueBulkStore: CatalogueBulkStore = {
  saveBaseProducts: (products) => putMany('baseProducts', products.map(writeBaseProduct)),
  saveProductSkus: (skus) => putMany('productSKUs', skus.map((sku) => ({ ...sku, isUnlimited: typeof sku.isUnlimited === 'boolean' ? sku.isUnlimited : false }))),
};

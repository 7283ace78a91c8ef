// The category lists of the report figures, from the finished product rows.
import type { BaseProduct, Category } from '../../storage/types';
import { byDesc, firstById, nonEmpty } from './statsHelpers';
import type { CategoryProductRow, CategoryRow, ProductRow } from './reportStatsTypes';

/** A product row with the product id its lines carried ('' without one). */
export interface ProductAccumulator extends ProductRow {
  productId: string;
}

function categoryLabelOf(product: BaseProduct | undefined, categoriesById: ReadonlyMap<string, Category>): string {
  if (!product) return 'Uncategorized';
  const category = categoriesById.get(product.category);
  if (category) return category.name;
  return nonEmpty(product.category) || 'Uncategorized';
}

/**
 * Product rows by category label. A row is placed by its own product id (two products may
 * share a name); only a line without a product id falls back to the first product of its name.
 */
export function categoriesOf(
  rows: Iterable<ProductAccumulator>,
  catalogue: { baseProducts: readonly BaseProduct[]; categories: readonly Category[] },
): { categoryProducts: Record<string, CategoryProductRow[]>; topCategories: CategoryRow[] } {
  const productsById = firstById(catalogue.baseProducts);
  const productsByName = new Map<string, BaseProduct>();
  for (const product of catalogue.baseProducts) if (!productsByName.has(product.name)) productsByName.set(product.name, product);
  const categoriesById = firstById(catalogue.categories);

  const lists = new Map<string, CategoryProductRow[]>();
  const totals = new Map<string, CategoryRow>();
  for (const row of rows) {
    const product = row.productId !== '' ? productsById.get(row.productId) : productsByName.get(row.name);
    const label = categoryLabelOf(product, categoriesById);
    const list = lists.get(label) ?? [];
    if (!lists.has(label)) lists.set(label, list);
    list.push({ name: row.name, key: row.name, qty: row.qty, revenue: row.revenue, categoryId: label });
    const total = totals.get(label) ?? { categoryId: label, displayName: label, totalRevenue: 0, totalQty: 0, productCount: 0 };
    if (!totals.has(label)) totals.set(label, total);
    total.totalRevenue += row.revenue;
    total.totalQty += row.qty;
    total.productCount += 1;
  }
  const categoryProducts: Record<string, CategoryProductRow[]> = {};
  for (const [label, list] of lists) categoryProducts[label] = byDesc(list, (row) => row.revenue);
  return { categoryProducts, topCategories: byDesc(totals.values(), (row) => row.totalRevenue).slice(0, 5) };
}

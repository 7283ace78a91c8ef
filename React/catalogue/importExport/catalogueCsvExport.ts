// The catalogue's CSV files: products (one line per SKU) and categories, and their empty
// templates. Texts are quoted only when they hold a comma, a quote or a line break.
import { csvField, csvNumber, joinCsvLines, saveCsv } from '../../core/files/csv';
import { toDateKey } from '../../core/format';
import type { BaseProduct, Category, ProductSku, Supplier } from '../../storage/types';

export const PRODUCT_CSV_COLUMNS = [
  'product_name', 'sku', 'product_barcode', 'variant_barcode', 'price', 'variant_price', 'cost', 'stock', 'category', 'supplier',
  'variant_group', 'variant_value', 'is_active', 'description', 'image_url_1', 'image_url_2', 'image_url_3', 'image_url_4', 'image_url_5',
] as const;

export const CATEGORY_CSV_COLUMNS = ['category_id', 'category_name'] as const;

const IMAGE_FIELDS = ['image_url_1', 'image_url_2', 'image_url_3', 'image_url_4', 'image_url_5'] as const;

const hasVariants = (product: BaseProduct): boolean => product.hasVariants === true || product.hasVariants === 1;

/** The products' CSV text: the header, then each product's SKUs in state order. */
export function productsCsv(products: readonly BaseProduct[], skus: readonly ProductSku[], categories: readonly Category[], suppliers: readonly Supplier[]): string {
  const categoryName = new Map(categories.map((category) => [category.id, category.name]));
  const supplierName = new Map(suppliers.map((supplier) => [supplier.id, supplier.name]));
  const skusOf = new Map<string, ProductSku[]>();
  for (const sku of skus) {
    const list = skusOf.get(sku.productId);
    if (list) list.push(sku);
    else skusOf.set(sku.productId, [sku]);
  }
  const lines: string[] = [PRODUCT_CSV_COLUMNS.join(',')];
  for (const product of products) {
    const variants = hasVariants(product);
    const groups = (product.variantGroups ?? []).map((group) => group.name).join(',');
    const category = csvField(categoryName.get(product.category) ?? '');
    const tail = [csvField(product.description ?? ''), ...IMAGE_FIELDS.map((field) => csvField(product[field] ?? ''))];
    const own = skusOf.get(product.id) ?? [];
    if (own.length === 0) {
      lines.push([csvField(product.name), '', '', '', '0', '', '0', '0', category, '', variants ? csvField(groups) : '', '', product.isActive === false ? 'FALSE' : 'TRUE', ...tail].join(','));
      continue;
    }
    const withGroups = variants && (product.variantGroups ?? []).length > 0;
    for (const sku of own) {
      const values = withGroups ? (sku.variantLabel ?? '').split(' - ').map((part) => part.trim()).join(',') : '';
      lines.push(
        [
          csvField(product.name),
          csvField(sku.id),
          variants ? '' : csvField(sku.barcode ?? ''),
          variants ? csvField(sku.barcode ?? '') : '',
          variants ? '' : csvNumber(sku.price),
          variants ? csvNumber(sku.price) : '',
          csvNumber(sku.cost ?? 0),
          csvNumber(sku.stock),
          category,
          csvField(supplierName.get(sku.supplierId) ?? ''),
          withGroups ? csvField(groups) : '',
          csvField(values),
          product.isActive !== false && sku.isActive !== false ? 'TRUE' : 'FALSE',
          ...tail,
        ].join(','),
      );
    }
  }
  return joinCsvLines(lines);
}

export function categoriesCsv(categories: readonly Category[]): string {
  return joinCsvLines([CATEGORY_CSV_COLUMNS.join(','), ...categories.map((category) => `${csvField(category.id)},${csvField(category.name)}`)]);
}

export function exportProductsCsv(products: readonly BaseProduct[], skus: readonly ProductSku[], categories: readonly Category[], suppliers: readonly Supplier[]): void {
  saveCsv({ filename: `Morvel_Products_${toDateKey()}.csv`, csv: productsCsv(products, skus, categories, suppliers) });
}

export function exportCategoriesCsv(categories: readonly Category[]): void {
  saveCsv({ filename: `Morvel_Categories_${toDateKey()}.csv`, csv: categoriesCsv(categories) });
}

export function downloadProductTemplate(): void {
  saveCsv({ filename: 'Morvel_Product_Template.csv', csv: PRODUCT_CSV_COLUMNS.join(',') });
}

export function downloadCategoryTemplate(): void {
  saveCsv({ filename: 'Morvel_Category_Template.csv', csv: CATEGORY_CSV_COLUMNS.join(',') });
}

// Applying a checked product file: missing categories and suppliers first, then each product's
// rows, matched rows updating their stored SKU and the others becoming one new product. Work is
// done a group at a time with the event loop let in between, so the screen keeps answering.
import { generateId } from '../../base/ids';
import type { ProductFields, SkuDraft } from '../../core/records/catalogueActions';
import type { SupplierInput } from '../../core/records/supplierActions';
import type { BaseProduct, Category, ProductSku, Supplier, VariantGroup } from '../../storage/types';
import {
  candidateBarcodes,
  detectProductBarcodeMode,
  draftKey,
  groupByProduct,
  indexSkus,
  isVariantGroup,
  listOf,
  matchStoredSku,
  type ProductCsvRow,
  rowBarcode,
} from './productCsvParse';

export interface ImportLists {
  baseProducts: readonly BaseProduct[];
  skus: readonly ProductSku[];
  categories: readonly Category[];
  suppliers: readonly Supplier[];
}

export interface ImportActions {
  addCategory(name: string, id?: string): Promise<Category>;
  addSupplier(input: SupplierInput): Promise<Supplier>;
  addBaseProduct(fields: ProductFields, drafts: readonly SkuDraft[]): Promise<BaseProduct>;
  /** Many new products in one write (when given, new products are stored in batches). */
  addBaseProducts?(items: readonly { fields: ProductFields; drafts: readonly SkuDraft[] }[]): Promise<unknown>;
  /** Many changed products in one write (when given, updates are stored in batches, one entry a product). */
  updateBaseProducts?(items: readonly { product: BaseProduct; skus: readonly ProductSku[] }[]): Promise<unknown>;
  updateBaseProduct(product: BaseProduct, skus: readonly ProductSku[]): Promise<void>;
  /** Fetches an image address into the media store; the media id, or null. */
  processImportedImageUrl(mediaId: string, url: string): Promise<string | null>;
}

export interface ImportOptions {
  /** Called after each product with the rows done so far and all rows. */
  onProgress?: (done: number, total: number) => void;
  /** How long the import may work before it lets the event loop in (ms). */
  sliceMs?: number;
}

/** New products stored together when the actions offer batches. */
export const IMPORT_BATCH_PRODUCTS = 500;

const IMAGE_FIELDS = ['image_url_1', 'image_url_2', 'image_url_3', 'image_url_4', 'image_url_5'] as const;
type ImageField = (typeof IMAGE_FIELDS)[number];

const nameKey = (text: string): string => text.trim().toLowerCase();
const yieldToEventLoop = () => new Promise<void>((resolve) => setTimeout(resolve, 0));
const isSelf = (text: string): boolean => nameKey(text) === 'self';
const descriptionOf = (text: string): string => text.replace(/\r\n|\r|\n/g, '<br>');

/**
 * The image fields after a row's addresses: a media id is kept as the reference it is (an
 * exported file names the store's pictures); a web address is fetched into the store and, when
 * it arrives, replaced by its media id; one that fails keeps `fallback`'s value.
 */
async function importImages(row: ProductCsvRow, productId: string, fallback: Partial<Record<ImageField, string | null | undefined>>, actions: ImportActions) {
  const fields: Partial<Record<ImageField, string | null | undefined>> = {};
  for (const [index, field] of IMAGE_FIELDS.entries()) {
    const reference = row[field];
    if (reference === '') continue;
    if (reference.startsWith('media_')) {
      fields[field] = reference;
      continue;
    }
    const mediaId = index === 0 ? `media_${productId}` : `media_${productId}_${index + 1}`;
    const arrived = /^(https?:|data:image\/)/i.test(reference) ? await actions.processImportedImageUrl(mediaId, reference) : null;
    fields[field] = arrived ?? fallback[field];
  }
  return fields;
}

export async function applyProductImport(rows: readonly ProductCsvRow[], lists: ImportLists, actions: ImportActions, options: ImportOptions = {}): Promise<{ inserted: number; updated: number }> {
  const sliceMs = options.sliceMs ?? 12;
  const { byId, byBarcode } = indexSkus(lists.skus);
  const products = new Map(lists.baseProducts.map((product) => [product.id, product]));
  const skusOf = new Map<string, ProductSku[]>();
  for (const sku of lists.skus) skusOf.set(sku.productId, [...(skusOf.get(sku.productId) ?? []), sku]);

  // Categories and suppliers the file names and the shop lacks, one per name ignoring case.
  const categories = new Map(lists.categories.map((category) => [nameKey(category.name), category.id]));
  for (const row of rows) {
    const key = nameKey(row.category);
    if (key === '' || categories.has(key)) continue;
    const created = await actions.addCategory(row.category.trim(), generateId('C'));
    categories.set(key, created.id);
  }
  const suppliers = new Map(lists.suppliers.map((supplier) => [nameKey(supplier.name ?? ''), supplier.id]));
  for (const row of rows) {
    const key = nameKey(row.supplier);
    if (key === '' || isSelf(row.supplier) || suppliers.has(key)) continue;
    const created = await actions.addSupplier({ name: row.supplier.trim(), id: generateId('SUP') });
    suppliers.set(key, created.id);
  }
  await new Promise((resolve) => setTimeout(resolve, 100));

  const supplierOf = (row: ProductCsvRow, otherwise: string): string => (isSelf(row.supplier) ? 'self' : (suppliers.get(nameKey(row.supplier)) ?? otherwise));
  const categoryOf = (row: ProductCsvRow): string | undefined => categories.get(nameKey(row.category));
  let inserted = 0;
  let updated = 0;
  let done = 0;
  let sliceStart = performance.now();
  let pending: { fields: ProductFields; drafts: readonly SkuDraft[] }[] = [];
  // Changed products by id, in order of first change; a later change of one replaces its entry.
  let changed = new Map<string, { product: BaseProduct; skus: readonly ProductSku[] }>();
  const flush = async () => {
    if (changed.size > 0 && actions.updateBaseProducts) {
      const batch = [...changed.values()];
      changed = new Map();
      await actions.updateBaseProducts(batch);
    }
    if (pending.length > 0 && actions.addBaseProducts) {
      const batch = pending;
      pending = [];
      await actions.addBaseProducts(batch);
    }
  };

  for (const group of groupByProduct(rows)) {
    const variant = isVariantGroup(group);
    const mode = detectProductBarcodeMode(group);
    const unmatched: ProductCsvRow[] = [];
    for (const row of group) {
      // The SKU as the earlier rows left it: a later row reaching it (by id or barcode) wins.
      const found = matchStoredSku(row, candidateBarcodes(row, variant, mode), byId, byBarcode);
      const stored = found && (byId.get(found.id) ?? found);
      if (!stored) {
        unmatched.push(row);
        continue;
      }
      const before = products.get(stored.productId);
      if (!before) {
        unmatched.push(row);
        continue;
      }
      const ownVariants = before.hasVariants === true || before.hasVariants === 1;
      const product: BaseProduct = {
        ...before,
        name: row.product_name.trim() || before.name,
        category: categoryOf(row) ?? before.category,
        isActive: row.is_active,
        description: row.description !== '' ? descriptionOf(row.description) : before.description,
        ...(await importImages(row, before.id, before, actions)),
      };
      const sku: ProductSku = {
        ...stored,
        barcode: rowBarcode(row, ownVariants, mode) || stored.barcode,
        price: row.variant_price ?? row.price,
        cost: row.cost,
        stock: row.stock,
        supplierId: supplierOf(row, stored.supplierId),
        isActive: row.is_active,
      };
      const siblings = (skusOf.get(product.id) ?? []).map((candidate) => (candidate.id === sku.id ? sku : candidate));
      if (actions.updateBaseProducts) {
        changed.set(product.id, { product, skus: siblings });
        if (changed.size >= IMPORT_BATCH_PRODUCTS) await flush();
      } else {
        await actions.updateBaseProduct(product, siblings);
      }
      products.set(product.id, product);
      skusOf.set(product.id, siblings);
      byId.set(sku.id, sku);
      if (sku.barcode) byBarcode.set(sku.barcode, sku);
      updated += 1;
    }

    if (unmatched.length > 0) {
      const first = unmatched[0];
      const id = generateId('P');
      const hasVariants = unmatched.length > 1 || first.variant_group !== '';
      const groupNames = listOf(first.variant_group);
      const variantGroups: VariantGroup[] = groupNames.map((name, position) => {
        const values: string[] = [];
        for (const row of unmatched) {
          const value = listOf(row.variant_value)[position];
          if (value !== undefined && !values.includes(value)) values.push(value);
        }
        return { id: generateId('VG'), name, options: values.map((value) => ({ id: generateId('VO'), value })) };
      });
      const fields: ProductFields = {
        id,
        name: first.product_name.trim(),
        category: categoryOf(first) ?? 'general',
        isActive: first.is_active,
        isFeature: false,
        onlineVisible: true,
        hasVariants,
        variantGroups,
        ...(first.description !== '' ? { description: descriptionOf(first.description) } : {}),
      };
      Object.assign(fields, await importImages(first, id, first, actions));
      const drafts: SkuDraft[] = unmatched.map((row) => {
        const values = listOf(row.variant_value);
        const key = draftKey(row, hasVariants);
        return {
          variantKey: key,
          variantLabel: key === 'default' ? '' : values.join(' - '),
          barcode: rowBarcode(row, hasVariants, mode) || undefined,
          price: row.variant_price ?? row.price,
          cost: row.cost,
          stock: row.stock,
          supplierId: supplierOf(row, 'self'),
          isActive: row.is_active,
        };
      });
      if (actions.addBaseProducts) {
        pending.push({ fields, drafts });
        if (pending.length >= IMPORT_BATCH_PRODUCTS) await flush();
      } else {
        await actions.addBaseProduct(fields, drafts);
      }
      inserted += unmatched.length;
    }
    done += group.length;
    options.onProgress?.(done, rows.length);
    if (performance.now() - sliceStart >= sliceMs) {
      await yieldToEventLoop();
      sliceStart = performance.now();
    }
  }
  await flush();
  return { inserted, updated };
}


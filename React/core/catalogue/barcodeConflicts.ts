// The product form's barcode clash check: a code typed twice in the form, or one another
// product already uses.
import { translate } from '../../i18n/translate';
import type { BaseProduct, ProductSku } from '../../storage/types';
import { normalizeBarcode } from '../barcodeText';

export interface FormSkuBarcode {
  id?: string;
  variantKey: string;
  barcode?: string | null;
}

export interface BarcodeConflicts {
  /** The message under the product barcode field, or null. */
  productMessage: string | null;
  /** Messages by SKU key (its id, else its variant key). */
  skuMessages: Record<string, string>;
  firstMessage: string | null;
  hasConflict: boolean;
}

export interface BarcodeConflictInput {
  productId?: string | null;
  productBarcode?: string | null;
  formSkus: readonly FormSkuBarcode[];
  skus: readonly ProductSku[];
  products: readonly BaseProduct[];
  locale: string;
}

export const formSkuKey = (sku: FormSkuBarcode): string => sku.id || sku.variantKey;

export function findBarcodeConflicts(input: BarcodeConflictInput): BarcodeConflicts {
  const names = new Map(input.products.map((product) => [product.id, product.name]));
  const known = new Map<string, string>();
  for (const sku of input.skus) {
    if (input.productId && sku.productId === input.productId) continue;
    const code = normalizeBarcode(sku.barcode);
    if (code === '' || known.has(code)) continue;
    const name = names.get(sku.productId) ?? translate('product', 'product', input.locale);
    known.set(code, sku.variantLabel ? `${name} (${sku.variantLabel})` : name);
  }

  type Target = { kind: 'product' } | { kind: 'sku'; key: string };
  const occurrences = new Map<string, Target[]>();
  const note = (raw: string | null | undefined, target: Target) => {
    const code = normalizeBarcode(raw);
    if (code === '') return;
    const list = occurrences.get(code) ?? [];
    list.push(target);
    occurrences.set(code, list);
  };
  note(input.productBarcode, { kind: 'product' });
  for (const sku of input.formSkus) note(sku.barcode, { kind: 'sku', key: formSkuKey(sku) });

  const result: BarcodeConflicts = { productMessage: null, skuMessages: {}, firstMessage: null, hasConflict: false };
  for (const [code, targets] of occurrences) {
    let message: string | null = null;
    if (targets.length > 1) message = translate('product', 'barcodeDuplicateInForm', input.locale);
    else if (known.has(code)) message = `${translate('product', 'barcodeDuplicateExisting', input.locale)}: ${known.get(code)}`;
    if (message === null) continue;
    result.hasConflict = true;
    result.firstMessage ??= message;
    for (const target of targets) {
      if (target.kind === 'product') result.productMessage = message;
      else result.skuMessages[target.key] = message;
    }
  }
  return result;
}

// The short pill the screen shell shows after each add.
import type { ProductSku } from '../../../storage/types';

export const CART_FEEDBACK_EVENT = 'morvel-cart-feedback';

export interface CartFeedbackDetail {
  message: string;
  quantity: number;
}

/** The product name, with the variant label in parentheses when there is one. */
export function lineName(productName: string, variantLabel: string | null | undefined): string {
  return variantLabel ? `${productName} (${variantLabel})` : productName;
}

export function raiseCartFeedback(productName: string, sku: Pick<ProductSku, 'variantLabel'>, quantity: number): void {
  if (typeof window === 'undefined') return;
  const detail: CartFeedbackDetail = { message: lineName(productName, sku.variantLabel), quantity };
  window.dispatchEvent(new CustomEvent<CartFeedbackDetail>(CART_FEEDBACK_EVENT, { detail }));
}

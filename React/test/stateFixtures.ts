// Small record builders for the state tests.
import type { ActivityLog, BaseProduct, CartLine, OnlineOrder, OrderSource, PaymentMethod, PriceTier, ProductSku, Transaction, User } from '../storage/types';

export function cartLine(skuId: string, overrides: Partial<CartLine> = {}): CartLine {
  return {
    skuId,
    productId: `P-${skuId}`,
    productName: `Product ${skuId}`,
    variantLabel: '',
    price: 10000,
    cost: 0,
    stock: 5,
    image_url_1: '',
    quantity: 1,
    note: '',
    activePrice: 10000,
    discount: 0,
    discountType: 'nominal',
    ...overrides,
  };
}

/** An active product without variants, named after its id. */
export function baseProduct(id: string, overrides: Partial<BaseProduct> = {}): BaseProduct {
  return {
    id,
    name: id,
    category: 'food',
    isActive: true,
    isFeature: false,
    onlineVisible: true,
    isUnlimited: false,
    hasVariants: false,
    variantGroups: [],
    ...overrides,
  };
}

export function sku(id: string, productId: string, overrides: Partial<ProductSku> = {}): ProductSku {
  return {
    id,
    productId,
    variantKey: 'default',
    variantLabel: '',
    price: 10000,
    cost: 0,
    supplierId: 'self',
    stock: 5,
    isUnlimited: false,
    isActive: true,
    ...overrides,
  };
}

export const tier = (id: string, skuId: string, minQty: number, price: number): PriceTier => ({ id, skuId, minQty, price });

export const user = (id: string, overrides: Partial<User> = {}): User => ({ id, name: `User ${id}`, role: 'staff', ...overrides });

export const logEntry = (n: number): ActivityLog => ({
  id: `L-${n}`,
  timestamp: n,
  userId: 'u',
  userName: 'U',
  action: 'Test',
  details: String(n),
});

export const onlineOrder = (ref: string | number, createdAt: number, overrides: Partial<OnlineOrder> = {}): OnlineOrder =>
  ({ order_ref: ref as string, created_at_ms: createdAt, items: [], status: 'pending', ...overrides }) as OnlineOrder;

/** An active, non-cash method named after its id that gives no change. */
export const paymentMethod = (id: string, overrides: Partial<PaymentMethod> = {}): PaymentMethod => ({
  id,
  name: id,
  type: 'non_cash',
  icon: id,
  isActive: true,
  isDefault: false,
  showQrCode: false,
  allowChange: false,
  requiresReference: false,
  sortOrder: 0,
  ...overrides,
});

export const source = (id: string, sortOrder: number, isActive = true): OrderSource => ({
  id,
  name: id,
  icon: 'store',
  color: '#000000',
  isActive,
  isDefault: false,
  sortOrder,
});

export function transaction(id: string, overrides: Partial<Transaction> = {}): Transaction {
  return {
    id,
    orderNumber: `ORD-${id}`,
    timestamp: 1,
    items: [],
    total: 0,
    tax: 0,
    serviceCharge: 0,
    discount: 0,
    pointsDiscount: 0,
    paymentMethod: 'cash',
    tenderedAmount: 0,
    change: 0,
    processedBy: 'Admin',
    pointsEarned: 0,
    pointsRedeemed: 0,
    status: 'completed',
    isVoided: false,
    voidReason: '',
    voidedBy: '',
    voidedAt: null,
    note: '',
    deliveryFee: 0,
    ...overrides,
  };
}

/** Freezes a value and everything inside it, so a reducer that mutates its input throws. */
export function deepFreeze<T>(value: T): T {
  if (value && typeof value === 'object' && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const inner of Object.values(value as object)) deepFreeze(inner);
  }
  return value;
}

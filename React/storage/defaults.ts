// Defaults several parts of the application start from: payment methods, order sources
// and the two permission presets.
import type { OrderSource, PaymentMethod, UserPermissions } from './types';

export const DEFAULT_PAYMENT_METHODS: readonly PaymentMethod[] = Object.freeze([
  { id: 'cash', name: 'Cash', type: 'cash', icon: 'cash', isActive: true, isDefault: true, showQrCode: false, allowChange: true, requiresReference: false, sortOrder: 0 },
  { id: 'card', name: 'Card', type: 'non_cash', icon: 'card', isActive: true, isDefault: true, showQrCode: false, allowChange: false, requiresReference: true, sortOrder: 1 },
  { id: 'digital', name: 'QR PAY', type: 'non_cash', icon: 'qr', isActive: true, isDefault: true, showQrCode: true, allowChange: false, requiresReference: false, sortOrder: 2 },
].map((method) => Object.freeze(method as PaymentMethod)));

type SourceSeed = Pick<OrderSource, 'id' | 'name' | 'icon' | 'color'>;

const ORDER_SOURCES_ID: readonly SourceSeed[] = [
  { id: 'walk_in', name: 'Walk-in', icon: 'store', color: '#0ea5e9' },
  { id: 'whatsapp', name: 'WhatsApp', icon: 'message-circle', color: '#22c55e' },
  { id: 'instagram', name: 'Instagram', icon: 'instagram', color: '#ec4899' },
  { id: 'gofood', name: 'GoFood', icon: 'utensils-crossed', color: '#10b981' },
  { id: 'grabfood', name: 'GrabFood', icon: 'shopping-bag', color: '#16a34a' },
  { id: 'shopeefood', name: 'ShopeeFood', icon: 'shopping-basket', color: '#f97316' },
  { id: 'marketplace', name: 'Marketplace', icon: 'store', color: '#8b5cf6' },
];

const ORDER_SOURCES_EN: readonly SourceSeed[] = [
  { id: 'walk_in', name: 'Walk-in', icon: 'store', color: '#0ea5e9' },
  { id: 'website', name: 'Website', icon: 'globe', color: '#3b82f6' },
  { id: 'whatsapp', name: 'WhatsApp', icon: 'message-circle', color: '#22c55e' },
  { id: 'instagram', name: 'Instagram', icon: 'instagram', color: '#ec4899' },
  { id: 'ubereats', name: 'Uber Eats', icon: 'bike', color: '#111827' },
  { id: 'doordash', name: 'DoorDash', icon: 'truck', color: '#ef4444' },
  { id: 'marketplace', name: 'Marketplace', icon: 'store', color: '#8b5cf6' },
];

/** Fresh copies of the default order sources of a locale ("id", else the English list). */
export function getDefaultOrderSources(locale = 'en'): OrderSource[] {
  const seeds = locale === 'id' ? ORDER_SOURCES_ID : ORDER_SOURCES_EN;
  return seeds.map((seed, index) => ({ ...seed, isActive: true, isDefault: true, sortOrder: index }));
}

/** The sixteen permission flags, in their fixed order. */
export const PERMISSION_KEYS = [
  'showInSidebarInventory',
  'showInSidebarCustomers',
  'showInSidebarSuppliers',
  'showInSidebarReports',
  'showInSidebarHistory',
  'canAccessLogs',
  'canAccessSettings',
  'showRefundButton',
  'showDeleteButton',
  'showEditPriceButton',
  'showStockAdjustmentButton',
  'showExportButton',
  'showCostPrice',
  'showProfitMargin',
  'showDiscountButton',
  'allowBackdatedTransaction',
] as const satisfies readonly (keyof UserPermissions)[];

function permissionsWith(granted: ReadonlySet<string>): UserPermissions {
  const entries = PERMISSION_KEYS.map((key) => [key, granted.has(key)] as const);
  return Object.freeze(Object.fromEntries(entries)) as unknown as UserPermissions;
}

export const ADMIN_PERMISSIONS: Readonly<UserPermissions> = permissionsWith(new Set(PERMISSION_KEYS));

export const STAFF_PERMISSIONS: Readonly<UserPermissions> = permissionsWith(
  new Set(['showInSidebarInventory', 'showInSidebarCustomers']),
);

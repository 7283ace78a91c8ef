// The payment-method list operations of the settings tab; each answers the whole list to save.
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import type { PaymentMethod } from '../../storage/types';

export type MethodForm = Pick<PaymentMethod, 'name' | 'type' | 'icon' | 'showQrCode' | 'allowChange' | 'requiresReference'> & Partial<PaymentMethod>;

export const EMPTY_METHOD_FORM: MethodForm = { name: '', type: 'non_cash', icon: 'card', showQrCode: false, allowChange: false, requiresReference: false };

export const MAX_ICON_LENGTH = 10;

const order = (method: PaymentMethod): number => (typeof method.sortOrder === 'number' ? method.sortOrder : 0);

/** The list the tab works on: the stored methods, else the three defaults, by `sortOrder`. */
export function workingMethods(stored: readonly PaymentMethod[] | undefined): PaymentMethod[] {
  const list = stored && stored.length > 0 ? [...stored] : DEFAULT_PAYMENT_METHODS.map((method) => ({ ...method }));
  return list.sort((a, b) => order(a) - order(b));
}

/**
 * Swaps the `sortOrder` of a method and its neighbour in the shown order. Two methods can share
 * a value (a new method takes the count, which repeats one after a deletion); then the list is
 * numbered afresh first, so the move always takes effect.
 */
export function moveMethod(sorted: readonly PaymentMethod[], index: number, step: -1 | 1): PaymentMethod[] {
  const target = index + step;
  if (target < 0 || target >= sorted.length) return [...sorted];
  const distinct = new Set(sorted.map(order)).size === sorted.length;
  const list = distinct ? sorted.map((method) => ({ ...method })) : sorted.map((method, at) => ({ ...method, sortOrder: at }));
  const a = list[index].sortOrder;
  list[index].sortOrder = list[target].sortOrder;
  list[target].sortOrder = a;
  return list.sort((x, y) => order(x) - order(y));
}

export function toggleMethod(sorted: readonly PaymentMethod[], id: string): PaymentMethod[] {
  return sorted.map((method) => (method.id === id ? { ...method, isActive: !method.isActive } : method));
}

export const methodIdFor = (name: string): string => name.toLowerCase().replace(/[^a-z0-9]/g, '');

export type MethodSaveResult = { ok: true; list: PaymentMethod[]; added: boolean } | { ok: false; reason: 'required' | 'exists' | 'noLettersOrDigits' };

/** A cash method never shows a QR code nor asks for a reference. */
const cashRule = <T extends Partial<PaymentMethod>>(method: T): T => (method.type === 'cash' ? { ...method, showQrCode: false, requiresReference: false } : method);

export function saveMethodForm(sorted: readonly PaymentMethod[], form: MethodForm, editingId: string | null): MethodSaveResult {
  if (form.name.trim() === '' || form.icon.trim() === '') return { ok: false, reason: 'required' };
  if (editingId !== null) {
    return { ok: true, added: false, list: sorted.map((method) => (method.id === editingId ? cashRule({ ...method, ...form, id: editingId }) : method)) };
  }
  const id = methodIdFor(form.name);
  // A name of other characters only would give every such method the same empty id.
  if (id === '') return { ok: false, reason: 'noLettersOrDigits' };
  if (sorted.some((method) => method.id === id)) return { ok: false, reason: 'exists' };
  const added: PaymentMethod = cashRule({
    id,
    name: form.name,
    type: form.type ?? 'non_cash',
    icon: form.icon,
    isActive: true,
    isDefault: false,
    showQrCode: form.showQrCode,
    allowChange: form.allowChange,
    requiresReference: form.requiresReference,
    sortOrder: sorted.length,
  });
  return { ok: true, added: true, list: [...sorted, added] };
}

export const deleteMethod = (sorted: readonly PaymentMethod[], id: string): PaymentMethod[] => sorted.filter((method) => method.id !== id);

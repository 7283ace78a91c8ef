// The arithmetic of a split payment: what remains, which part may be added, when it may be paid.
import type { PaymentMethod, ShopSettings, SplitPayment } from '../../storage/types';
import { findPaymentMethod, givesChange, paymentMethodsOf } from '../../core/sale/payment/paymentMethods';

/** Sums of decimal amounts (cents) pick up binary noise; money here never needs more than 8 places. */
function clean(amount: number): number {
  return Math.round(amount * 1e8) / 1e8;
}

function partAmount(part: SplitPayment): number {
  const amount = Number(part.amount);
  return Number.isFinite(amount) ? amount : 0;
}

export function splitPaid(parts: readonly SplitPayment[]): number {
  return clean(parts.reduce((sum, part) => sum + partAmount(part), 0));
}

/** What is still to pay: never below 0. */
export function splitRemaining(total: number, parts: readonly SplitPayment[]): number {
  return Math.max(0, clean(total - splitPaid(parts)));
}

/** The methods a part may use: the active ones of the shop's list (else the defaults), in list order. */
export function splitMethods(settings: Pick<ShopSettings, 'paymentMethods'>): PaymentMethod[] {
  return paymentMethodsOf(settings).filter((method) => method.isActive !== false && method.id !== 'split');
}

/** The amount field's text for an amount: empty for nothing. */
export function amountText(amount: number): string {
  return amount > 0 ? String(amount) : '';
}

export interface SplitDraft {
  total: number;
  parts: readonly SplitPayment[];
  /** The amount field as typed. */
  amount: string;
  methodId: string;
  reference: string;
  methods: readonly PaymentMethod[];
}

export type AddPartOutcome =
  | { kind: 'ignored' }
  | { kind: 'referenceRequired' }
  /** Only a method that gives change may take more than what remains. */
  | { kind: 'exceedsRemaining'; remaining: number }
  | { kind: 'added'; parts: SplitPayment[]; amount: string; reference: string };

/** Whether "Add" is offered: an amount above 0 typed and something left to pay. */
export function canAddPart(draft: Pick<SplitDraft, 'total' | 'parts' | 'amount'>): boolean {
  const amount = Number.parseFloat(draft.amount);
  return draft.amount.trim() !== '' && Number.isFinite(amount) && amount > 0 && splitRemaining(draft.total, draft.parts) > 0;
}

export function addSplitPart(draft: SplitDraft): AddPartOutcome {
  const amount = Number.parseFloat(draft.amount);
  if (!Number.isFinite(amount) || amount <= 0) return { kind: 'ignored' };
  const method = findPaymentMethod(draft.methodId, draft.methods);
  if (!method) return { kind: 'ignored' };
  const remaining = splitRemaining(draft.total, draft.parts);
  if (remaining <= 0) return { kind: 'ignored' };
  if (method.requiresReference && draft.reference.trim() === '') return { kind: 'referenceRequired' };
  // A card or transfer is charged exactly; only cash handed over can be more than the bill.
  if (amount > remaining && !givesChange(method)) return { kind: 'exceedsRemaining', remaining };
  const part: SplitPayment = method.requiresReference
    ? { methodId: method.id, amount, reference: draft.reference }
    : { methodId: method.id, amount };
  const parts = [...draft.parts, part];
  return { kind: 'added', parts, amount: amountText(splitRemaining(draft.total, parts)), reference: '' };
}

/** "Confirm & Pay": at least one part, and the parts cover the total. */
export function canConfirmSplit(total: number, parts: readonly SplitPayment[]): boolean {
  return parts.length > 0 && splitPaid(parts) >= clean(total);
}


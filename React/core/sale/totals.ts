// The figures of the sale in progress, derived from the cart and the shop settings. Nothing is
// rounded except the per-unit floor of a percentage item discount and the points earned.
import { getDeliveryFee } from '../../base/deliveryFee';
import type { POSState } from '../state/stateTypes';
import { getDiscountedPrice } from './pricing/itemDiscount';
import { getRegularItems, sumAdjustments } from './pricing/lineItems';

export interface SaleTotals {
  subtotal: number;
  adjustmentTotal: number;
  tax: number;
  serviceCharge: number;
  memberDiscount: number;
  manualDiscountValue: number;
  discount: number;
  pointsDiscount: number;
  pointsEarned: number;
  /** The points actually redeemed: never more than the selected member holds. */
  pointsRedeemed: number;
  deliveryFee: number;
  /** The sale before the delivery fee and the adjustment lines. */
  netAmount: number;
  total: number;
  change: number;
}

export type TotalsInput = Pick<
  POSState,
  | 'cart'
  | 'selectedCustomer'
  | 'manualDiscount'
  | 'manualDiscountType'
  | 'pointsToRedeem'
  | 'tenderedAmount'
  | 'onlineOrderContext'
  | 'shopSettings'
>;

const DEFAULT_SPENDING_REQUIREMENT = 10_000;
const DEFAULT_POINTS_RATE = 1;

const numberOr = (value: unknown, fallback: number): number => {
  const n = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(n) ? n : fallback;
};

/** Tendered digit text as a decimal number; 0 when empty or not a number. */
export function readTender(text: string | number | null | undefined): number {
  const n = Number.parseFloat(String(text ?? ''));
  return Number.isFinite(n) ? n : 0;
}

/**
 * The points a sale may redeem: only a selected member's, whole, between 0 and the member's
 * balance. Points typed for one customer never count against another.
 */
export function redeemablePoints(state: Pick<TotalsInput, 'selectedCustomer' | 'pointsToRedeem'>): number {
  const customer = state.selectedCustomer;
  if (!customer || customer.isMember !== true) return 0;
  const held = Math.max(0, Math.floor(numberOr(customer.points, 0)));
  const wanted = Math.max(0, Math.floor(numberOr(state.pointsToRedeem, 0)));
  return Math.min(wanted, held);
}

/** The most points the cart panel offers: floor(subtotal / redeemValue), capped by the balance. */
export function maxRedeemablePoints(subtotal: number, redeemValue: number | undefined, customerPoints: number): number {
  const value = redeemValue ? redeemValue : 0.01;
  return Math.max(0, Math.min(Math.floor(subtotal / value), Math.floor(customerPoints)));
}

export function computeSaleTotals(input: TotalsInput): SaleTotals {
  const settings = input.shopSettings;
  const subtotal = getRegularItems(input.cart).reduce(
    (sum, line) => sum + getDiscountedPrice(line.activePrice, line.discount, line.discountType) * line.quantity,
    0,
  );
  const adjustmentTotal = sumAdjustments(input.cart);
  const tax = (subtotal * numberOr(settings.taxRate, 0)) / 100;
  const serviceRate = numberOr(settings.serviceChargeRate, 0);
  const serviceCharge = settings.serviceChargeType === 'percentage' ? (subtotal * serviceRate) / 100 : serviceRate;
  const isMember = input.selectedCustomer?.isMember === true;
  const memberDiscount = isMember ? (subtotal * numberOr(settings.memberDiscountRate, 0)) / 100 : 0;
  const manual = numberOr(input.manualDiscount, 0);
  const manualDiscountValue = input.manualDiscountType === 'percentage' ? (subtotal * manual) / 100 : manual;
  const discount = memberDiscount + manualDiscountValue;
  const loyaltyOn = settings.loyaltyEnabled === true;
  const loyalty = settings.loyaltySettings;
  const pointsRedeemed = loyaltyOn ? redeemablePoints(input) : 0;
  const pointsDiscount = loyaltyOn ? pointsRedeemed * numberOr(loyalty?.redeemValue, 0) : 0;
  const deliveryFee = getDeliveryFee({ onlineOrderContext: input.onlineOrderContext });
  const netAmount = Math.max(0, subtotal + tax + serviceCharge - discount - pointsDiscount);
  const total = Math.max(0, netAmount + deliveryFee + adjustmentTotal);

  let pointsEarned = 0;
  if (loyaltyOn && isMember) {
    const requirement = numberOr(loyalty?.spendingRequirement, 0) || DEFAULT_SPENDING_REQUIREMENT;
    const rate = numberOr(loyalty?.pointsEarned, 0) || DEFAULT_POINTS_RATE;
    pointsEarned = requirement < 0 ? 0 : Math.floor(netAmount / requirement) * rate;
  }
  const change = Math.max(0, readTender(input.tenderedAmount) - total);

  return {
    subtotal,
    adjustmentTotal,
    tax,
    serviceCharge,
    memberDiscount,
    manualDiscountValue,
    discount,
    pointsDiscount,
    pointsEarned,
    pointsRedeemed,
    deliveryFee,
    netAmount,
    total,
    change,
  };
}

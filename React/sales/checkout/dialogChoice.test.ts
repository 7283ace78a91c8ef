import { describe, expect, it } from 'vitest';
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import type { PaymentMethod } from '../../storage/types';
import { paymentMethod } from '../../test/stateFixtures';
import { choosePaymentDialog, type PaymentDialogKind } from './dialogChoice';

const method = (id: string, fields: Partial<PaymentMethod> = {}): PaymentMethod => paymentMethod(id, { icon: 'card', ...fields });

const SHOP_METHODS: PaymentMethod[] = [
  method('cash', { type: 'cash', allowChange: true }),
  method('drawer_cash', { type: 'cash', allowChange: false }),
  method('voucher', { type: 'non_cash', allowChange: true }),
  method('ewallet', { showQrCode: true }),
  method('qr_change', { showQrCode: true, allowChange: true }),
  method('edc', { requiresReference: true }),
];

describe('the dialog a payment method opens', () => {
  const cases: [string, PaymentMethod[] | undefined, PaymentDialogKind][] = [
    ['split', SHOP_METHODS, 'split'],
    ['split', undefined, 'split'],
    // The shop's own methods
    ['cash', SHOP_METHODS, 'cash'],
    ['drawer_cash', SHOP_METHODS, 'cash'], // type cash gives change even with allowChange off
    ['voucher', SHOP_METHODS, 'cash'], // allowChange on a non-cash method
    ['ewallet', SHOP_METHODS, 'qr'],
    ['qr_change', SHOP_METHODS, 'cash'], // change comes before the QR screen
    ['edc', SHOP_METHODS, 'bank'],
    ['EWALLET', SHOP_METHODS, 'qr'], // matched by the lower-cased id
    // No methods stored: the defaults
    ['cash', undefined, 'cash'],
    ['card', undefined, 'bank'],
    ['digital', undefined, 'qr'],
    ['CASH', [], 'cash'], // legacy ids
    ['QRIS', [], 'qr'],
    ['TRANSFER', [], 'bank'],
    // Gone from the shop's list but one of the defaults: the default's dialog
    ['digital', SHOP_METHODS, 'qr'],
    ['card', SHOP_METHODS, 'bank'],
    // Known nowhere
    ['gift_card', SHOP_METHODS, 'bank'],
    ['', SHOP_METHODS, 'bank'],
  ];
  it.each(cases)('%s with %j opens %s', (id, methods, expected) => {
    expect(choosePaymentDialog(id, { paymentMethods: methods })).toBe(expected);
  });

  it('a shop method overrides the default of the same id', () => {
    const shopCash = [method('cash', { type: 'non_cash', allowChange: false, showQrCode: true })];
    expect(choosePaymentDialog('cash', { paymentMethods: shopCash })).toBe('qr');
    expect(DEFAULT_PAYMENT_METHODS.find((m) => m.id === 'cash')?.type).toBe('cash');
  });
});

// The panel's words named after dictionary entries read what the dictionary holds.
import { describe, expect, it } from 'vitest';
import { translate } from '../../i18n/translate';
import { cartText, type CartTextKey } from './cartTexts';

describe('cartText', () => {
  const named: [CartTextKey, string, string][] = [
    ['adjustmentLabel', 'cart', 'adjustmentLabel'],
    ['adjustmentAmount', 'cart', 'adjustmentAmount'],
    ['subtotal', 'cart', 'subtotal'],
    ['serviceCharge', 'cart', 'serviceCharge'],
    ['manualDiscount', 'cart', 'manualDiscount'],
    ['pointRedeemed', 'loyalty', 'pointRedeemed'],
    ['pointsEarned', 'loyalty', 'pointsEarned'],
    ['typeNote', 'note', 'typeNote'],
    ['deliveryFee', 'dining', 'deliveryFee'],
  ];
  it.each(named.flatMap(([key, section, entry]) => ['id', 'en'].map((locale) => [key, section, entry, locale] as const)))(
    '%s is the dictionary entry %s.%s in %s',
    (key, section, entry, locale) => {
      const word = translate(section, entry, locale);
      expect(word).not.toBe('');
      expect(cartText(key, locale)).toBe(word);
    },
  );

  it('keeps its own quoted texts', () => {
    expect([cartText('more', 'id'), cartText('total', 'id'), cartText('total', 'en'), cartText('tierActive', 'id')]).toEqual(['More', 'Total Bayar', 'Total', 'Harga Qty']);
  });
});

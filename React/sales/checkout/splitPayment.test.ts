import { describe, expect, it } from 'vitest';
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import type { PaymentMethod, SplitPayment } from '../../storage/types';
import { addSplitPart, canAddPart, canConfirmSplit, splitMethods, splitPaid, splitRemaining, type SplitDraft } from './splitPayment';

const METHODS: PaymentMethod[] = [
  ...DEFAULT_PAYMENT_METHODS,
  { ...DEFAULT_PAYMENT_METHODS[1], id: 'voucher', name: 'Voucher', requiresReference: false, allowChange: true },
  { ...DEFAULT_PAYMENT_METHODS[1], id: 'old_edc', name: 'Old EDC', isActive: false },
];

function draft(fields: Partial<SplitDraft>): SplitDraft {
  return { total: 100000, parts: [], amount: '100000', methodId: 'cash', reference: '', methods: METHODS, ...fields };
}

describe('split arithmetic', () => {
  const cases: [number, SplitPayment[], number, number][] = [
    [100000, [], 0, 100000],
    [100000, [{ methodId: 'cash', amount: 60000 }], 60000, 40000],
    [100000, [{ methodId: 'cash', amount: 60000 }, { methodId: 'card', amount: 50000, reference: 'A1' }], 110000, 0],
    [10.3, [{ methodId: 'cash', amount: 10.1 }, { methodId: 'card', amount: 0.2 }], 10.3, 0], // no binary noise
    [0.3, [{ methodId: 'cash', amount: 0.1 }, { methodId: 'cash', amount: 0.1 }], 0.2, 0.1],
  ];
  it.each(cases)('total %d with %j: paid %d, remaining %d', (total, parts, paid, remaining) => {
    expect(splitPaid(parts)).toBe(paid);
    expect(splitRemaining(total, parts)).toBe(remaining);
  });

  it('confirmation needs a part and the parts covering the total', () => {
    expect(canConfirmSplit(100000, [])).toBe(false);
    expect(canConfirmSplit(100000, [{ methodId: 'cash', amount: 99999 }])).toBe(false);
    expect(canConfirmSplit(100000, [{ methodId: 'cash', amount: 100000 }])).toBe(true);
    expect(canConfirmSplit(10.3, [{ methodId: 'cash', amount: 10.1 }, { methodId: 'card', amount: 0.2 }])).toBe(true);
    expect(canConfirmSplit(0, [{ methodId: 'cash', amount: 0 }])).toBe(true);
  });

  it('offers the active methods in list order, never split itself', () => {
    const withSplit = [...METHODS, { ...METHODS[0], id: 'split', name: 'Split' }];
    expect(splitMethods({ paymentMethods: withSplit }).map((m) => m.id)).toEqual(['cash', 'card', 'digital', 'voucher']);
    expect(splitMethods({ paymentMethods: [] }).map((m) => m.id)).toEqual(['cash', 'card', 'digital']);
  });
});

describe('adding a part', () => {
  it('the worked example: 60,000 cash then 50,000 card on 100,000 is refused for the card', () => {
    const first = addSplitPart(draft({ amount: '60000' }));
    expect(first).toEqual({ kind: 'added', parts: [{ methodId: 'cash', amount: 60000 }], amount: '40000', reference: '' });
    if (first.kind !== 'added') return;
    const card = addSplitPart(draft({ parts: first.parts, amount: '50000', methodId: 'card', reference: 'APR-9' }));
    expect(card).toEqual({ kind: 'exceedsRemaining', remaining: 40000 });
  });

  it('a change-giving part may exceed what remains; then nothing remains and Add is off', () => {
    const card = addSplitPart(draft({ amount: '60000', methodId: 'card', reference: 'APR-9' }));
    expect(card).toMatchObject({ kind: 'added', parts: [{ methodId: 'card', amount: 60000, reference: 'APR-9' }], amount: '40000' });
    if (card.kind !== 'added') return;
    const cash = addSplitPart(draft({ parts: card.parts, amount: '50000', methodId: 'cash' }));
    expect(cash).toMatchObject({ kind: 'added', amount: '' });
    if (cash.kind !== 'added') return;
    expect(splitPaid(cash.parts)).toBe(110000);
    expect(canConfirmSplit(100000, cash.parts)).toBe(true);
    expect(canAddPart({ total: 100000, parts: cash.parts, amount: '1000' })).toBe(false);
    expect(addSplitPart(draft({ parts: cash.parts, amount: '1000' }))).toEqual({ kind: 'ignored' });
  });

  it('a non-cash method that allows change may exceed too', () => {
    expect(addSplitPart(draft({ amount: '120000', methodId: 'voucher' }))).toMatchObject({ kind: 'added', amount: '' });
  });

  it('a non-cash part of exactly what remains is taken', () => {
    const parts: SplitPayment[] = [{ methodId: 'cash', amount: 60000 }];
    expect(addSplitPart(draft({ parts, amount: '40000', methodId: 'digital' }))).toEqual({
      kind: 'added',
      parts: [...parts, { methodId: 'digital', amount: 40000 }],
      amount: '',
      reference: '',
    });
  });

  const refused: [string, Partial<SplitDraft>, string][] = [
    ['an empty amount', { amount: '' }, 'ignored'],
    ['a zero amount', { amount: '0' }, 'ignored'],
    ['a negative amount', { amount: '-5' }, 'ignored'],
    ['text', { amount: 'abc' }, 'ignored'],
    ['an unknown method', { methodId: 'gift' }, 'ignored'],
    ['a blank reference', { methodId: 'card', reference: '   ' }, 'referenceRequired'],
  ];
  it.each(refused)('%s is not added', (_label, fields, kind) => {
    expect(addSplitPart(draft(fields)).kind).toBe(kind);
  });

  it('keeps the reference untrimmed and only for methods that ask for one', () => {
    expect(addSplitPart(draft({ methodId: 'card', reference: ' 77 ' }))).toMatchObject({ parts: [{ methodId: 'card', amount: 100000, reference: ' 77 ' }] });
    expect(addSplitPart(draft({ methodId: 'cash', reference: 'stale' }))).toMatchObject({ parts: [{ methodId: 'cash', amount: 100000 }] });
  });

  it('Add is offered only with an amount above 0 and something left', () => {
    expect(canAddPart({ total: 100, parts: [], amount: '' })).toBe(false);
    expect(canAddPart({ total: 100, parts: [], amount: '0' })).toBe(false);
    expect(canAddPart({ total: 100, parts: [], amount: '1' })).toBe(true);
    expect(canAddPart({ total: 100, parts: [{ methodId: 'cash', amount: 100 }], amount: '1' })).toBe(false);
  });
});

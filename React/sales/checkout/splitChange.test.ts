// The change a split sale records: only a part that gives change can leave any.
import { describe, expect, it } from 'vitest';
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import type { SplitPayment } from '../../storage/types';
import { computeTender } from '../../core/sale/payment/tender';

describe('the change of a split sale', () => {
  const cases: [string, SplitPayment[], { tenderedAmount: number; change: number }][] = [
    ['cash over the rest gives change', [{ methodId: 'card', amount: 60000 }, { methodId: 'cash', amount: 50000 }], { tenderedAmount: 110000, change: 10000 }],
    ['exact parts give none', [{ methodId: 'cash', amount: 40000 }, { methodId: 'card', amount: 60000 }], { tenderedAmount: 100000, change: 0 }],
    ['non-cash parts only record none, even over the total', [{ methodId: 'card', amount: 60000 }, { methodId: 'digital', amount: 50000 }], { tenderedAmount: 110000, change: 0 }],
    ['an unknown method gives none', [{ methodId: 'gift', amount: 120000 }], { tenderedAmount: 120000, change: 0 }],
    ['a legacy cash id gives change', [{ methodId: 'CASH', amount: 120000 }], { tenderedAmount: 120000, change: 20000 }],
  ];
  it.each(cases)('%s', (_label, parts, expected) => {
    expect(computeTender('split', 100000, '', parts, DEFAULT_PAYMENT_METHODS)).toEqual(expected);
  });
});

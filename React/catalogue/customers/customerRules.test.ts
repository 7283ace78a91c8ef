import { describe, expect, it } from 'vitest';
import type { Customer } from '../../storage/types';
import { customersCsv, customersCsvName } from './customerCsv';
import { cleanPhone, filterCounts, filterCustomers, findDuplicateCustomer } from './customerRules';
import { planCustomerSave, PREFILLED_CUSTOMER_ID } from './customerSave';
import { pageButtons } from './pageButtons';

const customer = (id: string, fields: Partial<Customer> = {}): Customer => ({ id, name: id, isMember: false, points: 0, createdAt: 0, ...fields });

const budi = customer('CU-1', { name: 'Budi Santoso', phone: '62811', email: 'budi@x.id', isMember: true, points: 40 });
const ani = customer('CU-2', { name: 'Ani', phone: '62822' });
const noPhone = customer('CU-3', { name: 'Tanpa Nomor' });
const all = [budi, ani, noPhone];

describe('cleanPhone', () => {
  it.each([
    ['+62 (811) 234-567', '+62811234567'],
    ['0812.3456 7890', '081234567890'],
    ['abc', ''],
  ])('%j becomes %j', (typed, kept) => {
    expect(cleanPhone(typed)).toBe(kept);
  });
});

describe('findDuplicateCustomer', () => {
  it.each<[string, Pick<Customer, 'phone' | 'email'>, string | null, string | undefined]>([
    ['the same phone', { phone: '62811' }, null, 'CU-1'],
    ['the same e-mail with another phone', { phone: '62899', email: 'budi@x.id' }, null, 'CU-1'],
    ['the edited customer keeping its own phone', { phone: '62811', email: 'budi@x.id' }, 'CU-1', undefined],
    ['the edited customer taking another one\'s phone', { phone: '62822' }, 'CU-1', 'CU-2'],
    ['an empty e-mail never matches', { phone: '62899', email: '' }, null, undefined],
    ['an empty phone never matches a customer without one', { phone: '' }, null, undefined],
    ['a phone that only contains another', { phone: '6281' }, null, undefined],
  ])('%s', (_name, submitted, editingId, found) => {
    expect(findDuplicateCustomer(all, submitted, editingId)?.id).toBe(found);
  });
});

describe('planCustomerSave', () => {
  const values = { name: 'Budi S', phone: '62811', isMember: true };

  it('updates the edited customer with the form, removing an e-mail and address emptied in it', () => {
    const withAddress = { ...budi, address: 'Jl. Mawar' };
    expect(planCustomerSave(all, values, withAddress)).toEqual({
      kind: 'update',
      customer: { id: 'CU-1', name: 'Budi S', phone: '62811', isMember: true, points: 40, createdAt: 0 },
    });
  });

  it('adds a customer prefilled by an online order, keeping its position', () => {
    const prefilled = customer(PREFILLED_CUSTOMER_ID, { latitude: -6.2, longitude: 106.8 });
    const plan = planCustomerSave(all, { name: 'Dewi', phone: '62833', isMember: false, latitude: -6.2, longitude: 106.8 }, prefilled);
    expect(plan).toEqual({ kind: 'add', data: { name: 'Dewi', phone: '62833', isMember: false, latitude: -6.2, longitude: 106.8 } });
  });

  it('refuses a duplicate before anything else', () => {
    expect(planCustomerSave(all, { ...values, phone: '62822' }, null)).toEqual({ kind: 'duplicate', customer: ani });
  });
});

describe('search and member filter', () => {
  it.each<[string, string, 'all' | 'customer' | 'member', string[]]>([
    ['everyone', '', 'all', ['CU-1', 'CU-2', 'CU-3']],
    ['a name in another case', 'budi', 'all', ['CU-1']],
    ['a phone as typed', '6282', 'all', ['CU-2']],
    ['members only', '', 'member', ['CU-1']],
    ['customers who are not members', '', 'customer', ['CU-2', 'CU-3']],
    ['a search inside the filter', 'nomor', 'customer', ['CU-3']],
  ])('%s', (_name, search, filter, ids) => {
    expect(filterCustomers(all, search, filter).map((c) => c.id)).toEqual(ids);
  });

  it('counts the chips over all customers', () => {
    expect(filterCounts(all)).toEqual({ all: 3, customer: 2, member: 1 });
  });
});

describe('pageButtons', () => {
  it.each<[number, number, (number | '...')[]]>([
    [1, 1, [1]],
    [1, 10, [1, 2, '...', 10]],
    [5, 10, [1, '...', 4, 5, 6, '...', 10]],
    [3, 5, [1, 2, 3, 4, 5]],
    [10, 10, [1, '...', 9, 10]],
  ])('page %i of %i', (current, total, buttons) => {
    expect(pageButtons(current, total)).toEqual(buttons);
  });
});

describe('customers CSV', () => {
  it('quotes every text, leaves absent ones empty and names the file after the filter', () => {
    const created = new Date(2024, 0, 31, 23, 30, 5).getTime();
    const csv = customersCsv([
      customer('CU-1', { name: 'Toko "Maju", Jaya', phone: '62811', isMember: true, createdAt: created, address: 'Jl. "A"' }),
      customer('CU-2', { name: 'Ani', phone: '62822', email: 'ani@x.id', createdAt: created }),
    ]);
    expect(csv.split('\n')).toEqual([
      'name,phone,email,address,is_member,created_at',
      '"Toko ""Maju"", Jaya","62811","","Jl. ""A""",Yes,2024-01-31T23:30:05',
      '"Ani","62822","ani@x.id","",No,2024-01-31T23:30:05',
    ]);
    expect(customersCsvName('member')).toBe('customers-member.csv');
  });
});

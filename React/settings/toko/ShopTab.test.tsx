// The shop tab saves every change at once: each field and switch as a table of what it
// stores, read back from the store; the currency rules, the shift list and the logo refusal.
import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountSettings } from '../../test/settingsHarness';
import type { ShopSettings } from '../../storage/types';
import { ShopTab } from './ShopTab';

setUpProviderTests(new Date(2026, 11, 15, 10, 0).getTime());

const field = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const flip = (label: string) => fireEvent.click(screen.getByRole('switch', { name: label }));
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });
const choose = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });

type Step = () => void;

describe('the shop tab', () => {
  it.each<[string, Step, Partial<ShopSettings>]>([
    ['Cashier Shift', () => flip('Cashier Shift'), { shiftEnabled: true }],
    ['Supplier Management', () => flip('Supplier Management'), { supplierEnabled: true }],
    ['Stock Opname', () => flip('Stock Opname'), { stockOpnameEnabled: true }],
    ['Online Orders', () => flip('Online Orders'), { onlineOrdersEnabled: true }],
    ['Delivery', () => flip('Delivery'), { deliveryEnabled: true }],
    ['Employee Attendance', () => flip('Employee Attendance'), { attendanceEnabled: true }],
    ['Restaurant Mode with its default floor', () => flip('Restaurant Mode'), {
      diningEnabled: true,
      diningConfig: { defaultOrderType: 'take_away', autoQueueNumber: false, areas: [{ id: 'area-main', name: 'Main Area', isActive: true, gridColumns: 4 }], tables: [] },
    }],
    ['loyalty', () => flip('Enable Loyalty Points'), { loyaltyEnabled: true }],
    ['tax rate', () => type('Tax Rate', '11'), { taxRate: 11 }],
    ['an emptied member discount stores 0', () => type('Member Discount', ''), { memberDiscountRate: 0 }],
    ['service charge amount', () => type('Service Charge', '2.5'), { serviceChargeRate: 2.5 }],
    ['service charge as an amount', () => fireEvent.click(screen.getByRole('button', { name: 'Rp' })), { serviceChargeType: 'nominal' }],
    ['spend per point keeps the other members at 0', () => type('Spend per point', '10000'), { loyaltySettings: { spendingRequirement: 10000, pointsEarned: 0, redeemValue: 0 } }],
    ['low-stock threshold', () => type('Low Stock Alert Threshold', '3'), { lowStockAlertThreshold: 3 }],
    ['a negative low-stock threshold stores its minimum 0', () => type('Low Stock Alert Threshold', '-4'), { lowStockAlertThreshold: 0 }],
    ['language', () => choose('Language', 'id'), { locale: 'id' }],
    ['a listed currency takes its symbol', () => choose('Currency', 'JPY'), { currency: 'JPY', currencySymbol: '¥' }],
    ['custom keeps the stored symbol', () => choose('Currency', 'CUSTOM'), { currency: 'CUSTOM', currencySymbol: 'Rp' }],
    ['shop name on leaving the field', () => {
      fireEvent.change(field('Store Name'), { target: { value: 'Warung Sari' } });
      fireEvent.blur(field('Store Name'));
    }, { name: 'Warung Sari' }],
    ['address on leaving the field', () => {
      fireEvent.change(field('Address'), { target: { value: 'Jl. Merdeka 1\nBandung' } });
      fireEvent.blur(field('Address'));
    }, { address: 'Jl. Merdeka 1\nBandung' }],
  ])('%s reaches the stored settings', async (_name, step, stored) => {
    const mount = await mountSettings(<ShopTab />, { settings: { currency: 'IDR', currencySymbol: 'Rp', memberDiscountRate: 5, locale: 'en' } });
    step();
    await mount.settle();
    expect(mount.store.settings).toMatchObject(stored);
    expect(mount.pos().state.shopSettings).toMatchObject(stored);
  });

  it('keeps the loyalty members already stored when one changes', async () => {
    const mount = await mountSettings(<ShopTab />, { settings: { loyaltySettings: { spendingRequirement: 10000, pointsEarned: 1, redeemValue: 100 } } });
    type('Points Earned', '2');
    await mount.settle();
    expect(mount.store.settings?.loyaltySettings).toEqual({ spendingRequirement: 10000, pointsEarned: 2, redeemValue: 100 });
  });

  it('shows the custom fields for another symbol of a listed code, and cuts a typed code to 4 upper-case characters', async () => {
    const mount = await mountSettings(<ShopTab />, { settings: { currency: 'JPY', currencySymbol: '円' } });
    expect((screen.getByLabelText('Currency') as HTMLSelectElement).value).toBe('JPY');
    type('Code (ISO)', 'eur0x');
    await mount.settle();
    expect(mount.store.settings).toMatchObject({ currency: 'EUR0', currencySymbol: '円' });
    type('Symbol', '€');
    await mount.settle();
    expect(mount.store.settings?.currencySymbol).toBe('€');
    choose('Currency', 'USD');
    await mount.settle();
    expect(screen.queryByLabelText('Code (ISO)')).toBeNull();
  });

  it('adds, renames and removes attendance shifts, saving the whole list each time', async () => {
    const mount = await mountSettings(<ShopTab />, {
      settings: { attendanceEnabled: true, shifts: [{ id: 'shift-1', name: 'Pagi', startTime: '08:00', endTime: '16:00' }, { id: 'shift-2', name: 'Shift 3', startTime: '16:00', endTime: '23:00' }] },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Add Shift' }));
    const rows = () => screen.getAllByTestId('shift-row');
    const name = within(rows()[0]).getByLabelText('Shift Name (e.g. Morning)');
    for (const text of ['P', 'Pa', 'Pag', 'Pagi!']) fireEvent.change(name, { target: { value: text } });
    fireEvent.change(within(rows()[2]).getByLabelText('Clock Out'), { target: { value: '18:30' } });
    await mount.settle();
    expect(mount.store.settings?.shifts).toEqual([
      { id: 'shift-1', name: 'Pagi!', startTime: '08:00', endTime: '16:00' },
      { id: 'shift-2', name: 'Shift 3', startTime: '16:00', endTime: '23:00' },
      { id: `shift-${Date.now()}`, name: 'Shift 3', startTime: '09:00', endTime: '18:30' },
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Remove Pagi!' }));
    await mount.settle();
    expect(mount.store.settings?.shifts?.map((shift) => shift.id)).toEqual(['shift-2', `shift-${Date.now()}`]);
  });

  it('shows "No shifts defined." without shifts, no schedule while attendance is off, and a threshold of 5 when none is stored', async () => {
    await mountSettings(<ShopTab />, { settings: { attendanceEnabled: true } });
    expect(screen.getByText('No shifts defined.')).toBeInTheDocument();
    expect(field('Low Stock Alert Threshold').value).toBe('5');
    flip('Employee Attendance');
    expect(screen.queryByTestId('shift-schedule')).toBeNull();
  });

  it('refuses a logo that is not a PNG and keeps the stored one; clears it on request', async () => {
    const mount = await mountSettings(<ShopTab />, { settings: { logo: 'data:image/png;base64,AAAA' } });
    fireEvent.change(screen.getByTestId('logo-input'), { target: { files: [new File(['x'], 'logo.jpg', { type: 'image/jpeg' })] } });
    await mount.settle();
    expect(screen.getByText('Logo must be a PNG (.png)')).toBeInTheDocument();
    expect(mount.store.settings?.logo).toBe('data:image/png;base64,AAAA');
    fireEvent.click(screen.getByRole('button', { name: 'Clear Logo' }));
    await mount.settle();
    expect(mount.store.settings?.logo).toBe('');
    expect(screen.getByText('Logo cleared')).toBeInTheDocument();
  });
});

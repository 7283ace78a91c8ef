// Payment methods, the static QR picture and the bank accounts: ids from names and their
// refusals, the cash rule, moves, delete only after confirmation (never a default method),
// the QR picture saved as read, and bank accounts added, edited and deleted without a dialog.
import { fireEvent, screen, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { DEFAULT_PAYMENT_METHODS } from '../../storage/defaults';
import { setUpProviderTests } from '../../test/checkoutHarness';
import { mountSettings } from '../../test/settingsHarness';
import { EMPTY_METHOD_FORM, moveMethod, saveMethodForm, workingMethods } from './paymentMethodList';
import { PaymentTab } from './PaymentTab';

setUpProviderTests();

const DEFAULTS = workingMethods(undefined);

describe('payment-method rules', () => {
  it.each([
    ['Go-Pay', 'gopay', true],
    ['Cash', 'cash', false],
    ['!!!', '', false],
  ])('a new method named %s', (name, id, saved) => {
    const result = saveMethodForm(DEFAULTS, { ...EMPTY_METHOD_FORM, name, icon: '📱' }, null);
    expect(result.ok).toBe(saved);
    if (result.ok) expect(result.list.at(-1)).toEqual({ id, name, type: 'non_cash', icon: '📱', isActive: true, isDefault: false, showQrCode: false, allowChange: false, requiresReference: false, sortOrder: 3 });
  });

  it('refuses GoPay once Go-Pay exists, and a name or icon left empty', () => {
    const first = saveMethodForm(DEFAULTS, { ...EMPTY_METHOD_FORM, name: 'Go-Pay', icon: '📱' }, null);
    if (!first.ok) throw new Error('not added');
    expect(saveMethodForm(first.list, { ...EMPTY_METHOD_FORM, name: 'GoPay', icon: '📱' }, null)).toEqual({ ok: false, reason: 'exists' });
    expect(saveMethodForm(DEFAULTS, { ...EMPTY_METHOD_FORM, name: 'X', icon: ' ' }, null)).toEqual({ ok: false, reason: 'required' });
  });

  it('stores a method saved as cash without QR and reference', () => {
    const edited = saveMethodForm(DEFAULTS, { ...DEFAULTS[2], type: 'cash' }, 'digital');
    expect(edited.ok && edited.list[2]).toMatchObject({ id: 'digital', type: 'cash', showQrCode: false, requiresReference: false });
  });

  it('swaps sortOrder values on a move, and still moves two methods that share a value', () => {
    expect(moveMethod(DEFAULTS, 2, -1).map((method) => [method.id, method.sortOrder])).toEqual([['cash', 0], ['digital', 1], ['card', 2]]);
    const tied = [...DEFAULTS, { ...DEFAULTS[1], id: 'ovo', sortOrder: 2 }];
    expect(moveMethod(workingMethods(tied), 3, -1).map((method) => method.id)).toEqual(['cash', 'card', 'ovo', 'digital']);
  });
});

describe('the payment tab', () => {
  it('adds a method through its form, and deletes it only after confirmation; defaults have no delete button', async () => {
    const mount = await mountSettings(<PaymentTab />, { settings: { locale: 'en', paymentMethods: DEFAULT_PAYMENT_METHODS.map((m) => ({ ...m })) } });
    expect(screen.queryByRole('button', { name: 'Delete Cash' })).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Add Method' }));
    const form = within(screen.getByTestId('payment-method-form'));
    fireEvent.change(form.getByPlaceholderText('Name (e.g. GoPay)'), { target: { value: 'OVO' } });
    fireEvent.change(form.getByPlaceholderText('Emoji Icon (e.g. 📱)'), { target: { value: '🟣' } });
    fireEvent.click(form.getByLabelText('Show QR?'));
    fireEvent.click(form.getByLabelText('Cash?'));
    expect(form.getByLabelText('Show QR?')).toBeDisabled();
    fireEvent.click(form.getByRole('button', { name: 'Save Method' }));
    await mount.settle();
    expect(mount.store.settings?.paymentMethods?.at(-1)).toMatchObject({ id: 'ovo', type: 'cash', showQrCode: false, sortOrder: 3 });

    fireEvent.click(screen.getByRole('button', { name: 'Delete OVO' }));
    expect(screen.getByRole('dialog', { name: 'Delete Method?' }).textContent).toContain('Are you sure you want to permanently delete "OVO"?');
    fireEvent.click(screen.getByTestId('delete-method-backdrop'));
    expect(screen.queryByRole('dialog')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Delete OVO' }));
    fireEvent.click(screen.getByRole('button', { name: 'Yes, Delete Permanently' }));
    await mount.settle();
    expect(mount.store.settings?.paymentMethods?.map((m) => m.id)).toEqual(['cash', 'card', 'digital']);
    expect(screen.getByText('Payment method deleted')).toBeInTheDocument();
  });

  it('saves a chosen QR picture unchanged', async () => {
    const mount = await mountSettings(<PaymentTab />, { settings: { locale: 'en' } });
    const png = new File([new Uint8Array([0x89, 0x50, 0x4e, 0x47])], 'qr.png', { type: 'image/png' });
    fireEvent.change(screen.getByTestId('qr-image-input'), { target: { files: [png] } });
    for (let i = 0; i < 5 && !mount.store.settings?.qrCodeImage; i += 1) await mount.settle(10);
    expect(mount.store.settings?.qrCodeImage).toBe('data:image/png;base64,iVBORw==');
  });

  it('adds, edits and deletes a bank account, the last without a dialog', async () => {
    const mount = await mountSettings(<PaymentTab />, { settings: { locale: 'en' } });
    expect(screen.getByText('No Accounts Yet')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Add Account' }));
    fireEvent.click(screen.getByRole('button', { name: 'Save Account' }));
    await mount.settle();
    expect(mount.store.bankAccounts).toEqual([]);
    fireEvent.change(screen.getByLabelText('Bank Name'), { target: { value: 'BCA' } });
    fireEvent.change(screen.getByLabelText('Account Number'), { target: { value: '0123' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save Account' }));
    await mount.settle();
    expect(mount.store.bankAccounts).toEqual([{ id: expect.stringMatching(/^B-/), name: 'BCA', acc: '0123', color: expect.stringMatching(/^bg-(indigo|green|yellow|red|blue)-[56]00$/) }]);
    fireEvent.click(screen.getByRole('button', { name: 'Edit Account BCA' }));
    fireEvent.change(screen.getByLabelText('Account Number'), { target: { value: '9999' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save Changes' }));
    await mount.settle();
    expect(mount.pos().state.bankAccounts[0].acc).toBe('9999');
    fireEvent.click(screen.getByRole('button', { name: 'Remove BCA' }));
    await mount.settle();
    expect(mount.store.bankAccounts).toEqual([]);
    expect(screen.getByText('Account BCA deleted')).toBeInTheDocument();
  });
});

import { beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeServiceFetch } from '../../test/fakeServiceFetch';
import { checkNewPin, FIRST_RUN_DEVICE_KEY, firstRunDeviceId, previousStep } from './firstRunRules';
import { checkActivation, verifyRestoreEmail } from './restoreSteps';

describe('owner PIN rules', () => {
  it.each([
    ['123', 'tooShort'],
    ['', 'tooShort'],
    ['1234', 'weak'],
    ['4321', 'weak'],
    ['0123', 'weak'],
    ['9876', 'weak'],
    ['55555', 'weak'],
    ['000000', 'weak'],
    ['2580', 'ok'],
    ['12345', 'ok'],
    ['1357', 'ok'],
  ])('%j is %s', (pin, verdict) => {
    expect(checkNewPin(pin)).toBe(verdict);
  });
});

describe('wizard paths', () => {
  it.each([
    ['setupChoice', null, 'language'],
    ['currency', 'newStore', 'setupChoice'],
    ['confirmPin', 'newStore', 'createPin'],
    ['language', null, null],
    ['complete', 'newStore', null],
    ['restoreEmail', 'restoreStore', null],
    ['restoreSelectBackup', 'restoreStore', null],
  ] as const)('back from %s (%s) goes to %s', (step, choice, back) => {
    expect(previousStep(step, choice)).toBe(back);
  });

  it('keeps one device id for the wizard: the settings’ one, else the remembered one, else a new one', () => {
    localStorage.clear();
    expect(firstRunDeviceId({ deviceId: 'WIN-1' }, localStorage)).toBe('WIN-1');
    localStorage.clear();
    const fresh = firstRunDeviceId(undefined, localStorage);
    expect(fresh).not.toBe('');
    expect(localStorage.getItem(FIRST_RUN_DEVICE_KEY)).toBe(fresh);
    expect(firstRunDeviceId({}, localStorage)).toBe(fresh);
  });
});

describe('restore path against the merchant service', () => {
  beforeEach(() => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  });
  const request = { email: 'owner@toko.id', deviceId: 'DEV-9', deviceName: 'Kasir 9', locale: 'en' };

  it.each([
    ['a 404', { status: 404, body: {} }, undefined, 'Email not found or not registered'],
    ['status not_found', { body: { status: 'not_found' } }, undefined, 'Email not found or not registered'],
    ['a server error', { status: 502, body: {} }, undefined, 'Failed to restore store (HTTP 502)'],
    ['no status', { body: {} }, undefined, 'Failed to restore store'],
    ['an unknown status', { body: { status: 'frozen' } }, undefined, 'Failed to restore store'],
    ['the device limit', { body: { status: 'active' } }, { body: { status: 'device_limit_reached' } }, 'Maximum 5 devices per subscriber'],
    ['a mail failure', { body: { status: 'active' } }, { body: { status: 'email_failed' } }, 'Failed to restore store'],
    ['an approval wait', { body: { status: 'inactive' } }, { body: { status: 'pending_approval' } }, 'waiting for the account owner'],
  ])('refuses %s with its message', async (_case, status, init, message) => {
    const fake = fakeServiceFetch();
    fake.answer('GET', '/merchant/status', status);
    if (init) fake.answer('POST', '/merchant/init', init);
    const outcome = await verifyRestoreEmail(request, { fetch: fake.fetch });
    expect(outcome).toEqual({ kind: 'error', message: expect.stringContaining(message) });
  });

  it('sets the device up on a known account and waits for its activation', async () => {
    const fake = fakeServiceFetch();
    fake.answer('GET', '/merchant/status', { body: { status: 'active' } });
    fake.answer('POST', '/merchant/init', { body: { status: 'magic_link_sent', subscriber_id: 'S-5' } });
    expect(await verifyRestoreEmail(request, { fetch: fake.fetch })).toEqual({ kind: 'activation', subscriberId: 'S-5' });
    expect(JSON.parse(fake.sent[1].body ?? '{}')).toEqual({ email: 'owner@toko.id', merchant_name: 'Kasir 9', device_id: 'DEV-9', device_name: 'Kasir 9', locale: 'en' });
  });

  it.each([
    ['status active', { body: { status: 'ACTIVE', subscriberId: 'S-1' } }, { active: true, subscriberId: 'S-1' }],
    ['an activity flag', { body: { status: 'inactive', is_cloud_active: true, subscriber: 'S-2' } }, { active: true, subscriberId: 'S-2' }],
    ['not yet', { body: { status: 'Inactive' } }, { active: false, message: expect.stringContaining('Not active yet (status: inactive)') }],
    ['an HTTP failure', { status: 500, body: {} }, { active: false, message: 'Activation check failed (HTTP 500).' }],
    ['an empty answer', { body: '' }, { active: false, message: 'Invalid server response. Please try again.' }],
    ['no connection', 'network-error' as const, { active: false, message: expect.stringContaining('Failed to check activation') }],
  ])('the activation check reads %s', async (_case, answer, outcome) => {
    const fake = fakeServiceFetch();
    fake.answer('GET', '/merchant/status', answer);
    expect(await checkActivation('owner@toko.id', 'DEV-9', 'en', { fetch: fake.fetch })).toEqual(outcome);
  });
});

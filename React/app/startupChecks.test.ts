import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ShopSettings } from '../storage/types';
import { runStartupChecks, type StartupDeps } from './startupChecks';

function deps(settings: ShopSettings | undefined, overrides: Partial<StartupDeps> = {}) {
  const d: StartupDeps = {
    local: window.localStorage,
    session: window.sessionStorage,
    getSettings: vi.fn(async () => settings),
    wipeDemoData: vi.fn(async () => undefined),
    reload: vi.fn(),
    wizardAvailable: true,
    ...overrides,
  };
  return d;
}

const setUp: ShopSettings = { hasCompletedFirstRun: true };

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  vi.spyOn(console, 'log').mockImplementation(() => undefined);
});

describe('start-up checks', () => {
  it('after a restore: removes the hand-over keys and stops before any other check', async () => {
    localStorage.setItem('morvel_restore_complete', 'true');
    localStorage.setItem('morvel_restore_deviceId', 'WIN-1');
    const d = deps({ isDemoMode: true });
    expect(await runStartupChecks(d)).toBe('restored');
    expect(localStorage.getItem('morvel_restore_complete')).toBeNull();
    expect(localStorage.getItem('morvel_restore_deviceId')).toBeNull();
    expect(d.getSettings).not.toHaveBeenCalled();
    expect(d.wipeDemoData).not.toHaveBeenCalled();
  });

  it('wipes demo data left without its session flag and reloads', async () => {
    const d = deps({ ...setUp, isDemoMode: true });
    localStorage.setItem('morvel_app_version', '1.0.0');
    expect(await runStartupChecks(d)).toBe('demo-wiped');
    expect(d.wipeDemoData).toHaveBeenCalledTimes(1);
    expect(d.reload).toHaveBeenCalledTimes(1);
  });

  it('resumes a demo session whose flag is present', async () => {
    sessionStorage.setItem('morvel_demo_session_active', 'true');
    localStorage.setItem('morvel_app_version', '1.0.0');
    const d = deps({ ...setUp, isDemoMode: true });
    expect(await runStartupChecks(d)).toBe('ready');
    expect(d.wipeDemoData).not.toHaveBeenCalled();
    expect(console.log).toHaveBeenCalledWith('[Demo] Resuming active demo session');
  });

  it.each([
    ['no settings', undefined, '1.0.0', 'first-run'],
    ['first run not completed', { hasCompletedFirstRun: false }, '1.0.0', 'first-run'],
    ['another stored version', setUp, '0.9.0', 'first-run'],
    ['no stored version', setUp, null, 'first-run'],
    ['a set-up shop', setUp, '1.0.0', 'ready'],
  ] as const)('%s → %s', async (_name, settings, version, outcome) => {
    if (version) localStorage.setItem('morvel_app_version', version);
    expect(await runStartupChecks(deps(settings))).toBe(outcome);
    if (outcome === 'first-run') expect(localStorage.getItem('morvel_app_version')).toBe('1.0.0');
  });

  it('opens the wizard only once for an older stored version', async () => {
    localStorage.setItem('morvel_app_version', '0.9.0');
    expect(await runStartupChecks(deps(setUp))).toBe('first-run');
    expect(await runStartupChecks(deps(setUp))).toBe('ready');
  });

  it('without the wizard a first start goes straight on and leaves the version unwritten', async () => {
    expect(await runStartupChecks(deps({ hasCompletedFirstRun: false }, { wizardAvailable: false }))).toBe('ready');
    expect(localStorage.getItem('morvel_app_version')).toBeNull();
  });

  it('a settings read that fails counts as no settings', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const d = deps(undefined, { getSettings: vi.fn(async () => Promise.reject(new Error('db'))) });
    expect(await runStartupChecks(d)).toBe('first-run');
  });
});

import { afterEach, describe, expect, it, vi } from 'vitest';

async function loadConfig() {
  vi.resetModules();
  return import('./config');
}

describe('build configuration', () => {
  afterEach(() => vi.unstubAllEnvs());

  it('has the build defaults when nothing is configured', async () => {
    const config = await loadConfig();
    expect(config.PIN_SALT).toBe('morvel-pos-salt-v1');
    expect(config.PIN_SALT).toHaveLength(18);
    expect(config.PIN_SALT).toMatch(/^[a-z-]*\d[a-z-]*$/);
    expect(config.SUPPORT_BASE_URL).toBe(`${config.POS_IDENTITY_BASE}/support`);
    expect(config.BACKUP_BASE_URL.endsWith('/backup')).toBe(true);
    for (const base of [config.POS_IDENTITY_BASE, config.BACKUP_BASE_URL, config.MEDIA_BASE_URL, config.CATALOG_SITE_BASE]) {
      expect(base).toMatch(/^https:\/\/[^/]+/);
      expect(base.endsWith('/')).toBe(false);
    }
  });

  it('reads the Vite environment and drops trailing slashes', async () => {
    vi.stubEnv('VITE_POS_IDENTITY_BASE', 'http://127.0.0.1:8123/pos/');
    vi.stubEnv('VITE_BACKUP_BASE_URL', ' http://127.0.0.1:8124/backup// ');
    vi.stubEnv('VITE_PIN_SALT', 'other-salt-value-2');
    const config = await loadConfig();
    expect(config.POS_IDENTITY_BASE).toBe('http://127.0.0.1:8123/pos');
    expect(config.SUPPORT_BASE_URL).toBe('http://127.0.0.1:8123/pos/support');
    expect(config.BACKUP_BASE_URL).toBe('http://127.0.0.1:8124/backup');
    expect(config.PIN_SALT).toBe('other-salt-value-2');
  });

  it('keeps the default for a blank value and lets the support base be set apart', async () => {
    vi.stubEnv('VITE_POS_IDENTITY_BASE', '   ');
    vi.stubEnv('VITE_SUPPORT_BASE_URL', 'http://127.0.0.1:9000/help');
    const config = await loadConfig();
    expect(config.POS_IDENTITY_BASE).toBe('https://pos.morvel.id');
    expect(config.SUPPORT_BASE_URL).toBe('http://127.0.0.1:9000/help');
  });

  it('keeps only digits of a configured WhatsApp number and shows it with a plus', async () => {
    vi.stubEnv('VITE_SUPPORT_WHATSAPP_ID', '+62 811-2233');
    const config = await loadConfig();
    expect(config.SUPPORT_WHATSAPP_ID).toEqual({ number: '628112233', display: '+628112233' });
  });
});

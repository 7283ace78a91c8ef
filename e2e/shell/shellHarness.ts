// Helpers of the screen-shell scenarios: a user written into the shell's database through the
// page's own bridge, and screenshots kept under e2e/artifacts/shell/.
import { createHash } from 'node:crypto';
import { mkdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from '@playwright/test';
import { markSetUp } from '../fixtures/firstRun';

const here = dirname(fileURLToPath(import.meta.url));
export const SHOT_DIR = resolve(here, '../artifacts/shell');

// The build's PIN salt: the same default the page is built with unless VITE_PIN_SALT is set.
const PIN_SALT = process.env.VITE_PIN_SALT?.trim() || 'morvel-pos-salt-v1';

export const pinHash = (pin: string): string => createHash('sha256').update(`${PIN_SALT}${pin}`, 'utf8').digest('hex');

export interface SeedUser {
  id: string;
  name: string;
  pin: string;
  role: 'admin' | 'staff';
  permissions?: Record<string, boolean>;
}

/** Writes a user row into the database the page uses (the schema exists once the page booted). */
export async function seedUser(page: Page, user: SeedUser): Promise<void> {
  const now = Date.now();
  const params = [user.id, user.name, pinHash(user.pin), user.role, 0, user.permissions ? JSON.stringify(user.permissions) : null, now, now];
  const answer = await page.evaluate(
    async ([sql, json]) => {
      const bridge = (window as unknown as { AndroidBridge: { sqliteExec(sql: string, params?: string): Promise<string> } }).AndroidBridge;
      return bridge.sqliteExec(sql, json);
    },
    [
      'INSERT OR REPLACE INTO users (id, name, pinHash, role, isCloudUser, permissions, createdAt, updatedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
      JSON.stringify(params),
    ] as const,
  );
  if (!/"success":true/.test(answer)) throw new Error(`seeding the user failed: ${answer}`);
  await markSetUp(page);
}

export async function shot(page: Page, name: string): Promise<string> {
  await mkdir(SHOT_DIR, { recursive: true });
  const path = join(SHOT_DIR, `${name}.png`);
  // Let entry animations settle before the picture.
  await page.waitForTimeout(300);
  await page.screenshot({ path });
  return path;
}

// Inside a native host the bridge object is defined after the page's first scripts have run;
// storage waits a short while for its SQL methods before deciding where records live.
import { hasSqliteBridge } from './sqliteClient';

export const SQLITE_BRIDGE_WAIT_MS = 2500;
export const SQLITE_BRIDGE_STEP_MS = 50;

interface HostWindow {
  webkit?: { messageHandlers?: Record<string, unknown> };
  __MORVEL__?: unknown;
  __MORVEL_INTERNALS__?: unknown;
}

/** True when the page runs inside a native host whose SQL methods are not there yet. */
export function expectsSqliteBridge(): boolean {
  if (typeof window === 'undefined') return false;
  if (hasSqliteBridge()) return false;
  const host = window as unknown as HostWindow;
  const handlers = host.webkit?.messageHandlers;
  if (handlers && (handlers.AndroidBridge !== undefined || handlers.bridge !== undefined)) return true;
  if (host.__MORVEL__ !== undefined || host.__MORVEL_INTERNALS__ !== undefined) return true;
  const userAgent = typeof navigator === 'undefined' ? '' : navigator.userAgent;
  return /Android|iPhone|iPad|iPod/i.test(userAgent);
}

let pendingWait: Promise<void> | null = null;

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Never fails: after the time-out the routed stores simply use IndexedDB. */
export async function waitForSqliteBridge(
  timeoutMs = SQLITE_BRIDGE_WAIT_MS,
  stepMs = SQLITE_BRIDGE_STEP_MS,
): Promise<void> {
  if (!expectsSqliteBridge()) return;
  if (!pendingWait) {
    const started = Date.now();
    pendingWait = (async () => {
      while (!hasSqliteBridge() && Date.now() - started < timeoutMs) await sleep(stepMs);
    })().finally(() => {
      pendingWait = null;
    });
  }
  await pendingWait;
}

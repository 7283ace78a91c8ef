// The page's root: the toast provider around the state provider around App.
import { clearAllStores, clearResetRuntimeState, resetSettingsToDefault } from '../../storage/resetOps';
import { storage } from '../../storage/storage';
import { POSProvider } from '../provider/POSProvider';
import { pageLocalStorage } from '../session/actionContext';
import { ToastProvider } from '../toast/ToastProvider';
import { BarcodeLookupApp } from '../../sales/browser/BarcodeLookupApp';
import type { StartupDeps } from './startupChecks';

function pageSessionStorage(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

async function wipeDemoData(): Promise<void> {
  await clearAllStores();
  await clearResetRuntimeState();
  await resetSettingsToDefault();
}

const PAGE_STARTUP: Omit<StartupDeps, 'wizardAvailable'> = {
  local: pageLocalStorage(),
  session: pageSessionStorage(),
  getSettings: () => storage.getSettings(),
  wipeDemoData,
  reload: () => window.location.reload(),
};

export function AppRoot() {
  return (
    <ToastProvider>
      <POSProvider>
        <BarcodeLookupApp startup={PAGE_STARTUP} />
      </POSProvider>
    </ToastProvider>
  );
}

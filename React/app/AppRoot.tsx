// The page's root: the toast provider around the state provider around App.
import { storage } from '../storage/storage';
import { endDemoSession } from '../core/demo/demoSession';
import { POSProvider } from '../core/provider/POSProvider';
import { pageLocalStorage } from '../core/session/actionContext';
import { ToastProvider } from '../core/toast/ToastProvider';
import { BarcodeLookupApp } from './BarcodeLookupApp';
import { APP_SERVICES } from './appServices';
import type { StartupDeps } from './startupChecks';

function pageSessionStorage(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

async function wipeDemoData(): Promise<void> {
  await endDemoSession();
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
      <POSProvider services={APP_SERVICES}>
        <BarcodeLookupApp startup={PAGE_STARTUP} />
      </POSProvider>
    </ToastProvider>
  );
}

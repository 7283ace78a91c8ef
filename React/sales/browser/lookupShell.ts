// The screen actions the barcode lookup needs from App (the variant picker), registered by the
// sales screen while it is mounted: the keyboard-wedge reader calls the lookup from App itself.
import type { AppShellActions } from '../../core/appShell/shellActions';

let registered: AppShellActions | null = null;

export function registerLookupShell(shell: AppShellActions): () => void {
  registered = shell;
  return () => {
    if (registered === shell) registered = null;
  };
}

export const registeredLookupShell = (): AppShellActions | null => registered;

// The first-run wizard as the application's dialog: a restored store is opened by a reload with
// the hand-over keys set; any other path closes the wizard.
import type { DialogPayloads, DialogSlotProps } from '../../core/appShell/dialogTypes';
import { getSettings } from '../../storage/settingsOps';
import { FirstRunWizard, type FirstRunResult } from './FirstRunWizard';
import { RESTORE_COMPLETE_KEY, RESTORE_DEVICE_KEY } from './wizardActions';

const wait = (ms: number) => new Promise((done) => setTimeout(done, ms));

export function WizardDialogSlot({ onClose }: DialogSlotProps<DialogPayloads['wizard']>) {
  const onComplete = async (result: FirstRunResult) => {
    if (result.setupChoice !== 'restoreStore') {
      onClose();
      return;
    }
    await wait(1000);
    const settings = await getSettings().catch(() => undefined);
    if (settings?.hasCompletedFirstRun && settings.deviceId) {
      localStorage.setItem(RESTORE_COMPLETE_KEY, 'true');
      localStorage.setItem(RESTORE_DEVICE_KEY, settings.deviceId);
      await wait(500);
      window.location.reload();
      return;
    }
    onClose();
  };
  return <FirstRunWizard isOpen onComplete={(result) => void onComplete(result)} />;
}

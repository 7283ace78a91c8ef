// The camera scanner as App's global "scanner" dialog.
import type { DialogSlotProps } from '../../core/appShell/dialogTypes';
import type { ScanCallback } from '../../core/appShell/shellActions';
import { usePOS } from '../../core/provider/usePOS';
import { BarcodeScanner } from './BarcodeScanner';

export function ScannerDialogSlot({ payload, onClose }: DialogSlotProps<{ onScan: ScanCallback; keepOpen: boolean; closeOnCode?: boolean }>) {
  const { locale } = usePOS();
  return (
    <BarcodeScanner isOpen onClose={onClose} onScan={payload.onScan} keepOpen={payload.keepOpen} closeOnCode={payload.closeOnCode ?? true} locale={locale} />
  );
}

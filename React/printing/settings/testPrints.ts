// The six test prints of the printer tab. Each reports through toasts and never throws.
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import type { KitchenPrintConfig, PrinterConfig } from '../../storage/types';
import { testNetworkPrinter, triggerNetworkPrint, triggerPrint } from '../nativeBridge';
import { printerText } from './printerTexts';
import {
  bluetoothKitchenTest,
  bluetoothReceiptTest,
  networkKitchenTest,
  networkReceiptTest,
  usbKitchenTest,
  usbReceiptTest,
} from './testPrintTexts';
import type { ShownPrinter } from './usePrinterSettings';

export interface TestPrintContext {
  locale: string;
  config: PrinterConfig;
  kitchen: KitchenPrintConfig;
  shownPrinter: ShownPrinter | null;
  setBusy: (busy: boolean) => void;
  refreshConnectedPrinter: () => Promise<void>;
}

const errorText = (error: unknown): string => (error instanceof Error ? error.message : String(error));

export async function testBluetoothReceipt(ctx: TestPrintContext): Promise<void> {
  const t = (key: string) => translate('printer', key, ctx.locale);
  const address = ctx.config.address || ctx.shownPrinter?.address || '';
  if (!address) {
    raiseToast(t('connectFirst'), 'warning');
    return;
  }
  const label = ctx.config.address || ctx.shownPrinter?.name || 'Printer';
  try {
    const printed = await triggerPrint({ type: 'text', data: bluetoothReceiptTest(label), interface: 'bluetooth', address });
    if (printed) {
      raiseToast(t('testPrintSent'), 'success');
      return;
    }
  } catch (error) {
    console.error('Bluetooth test print failed:', error);
  }
  await ctx.refreshConnectedPrinter();
  raiseToast(t('connectionFailed'), 'error');
}

export async function testUsbReceipt(ctx: TestPrintContext): Promise<void> {
  const printer = ctx.config.desktopPrinterName || '';
  if (!printer) {
    raiseToast(printerText('chooseSystemFirst', ctx.locale), 'warning');
    return;
  }
  ctx.setBusy(true);
  raiseToast(translate('printer', 'usbSendingInfo', ctx.locale), 'info');
  try {
    const printed = await triggerPrint({ type: 'text', data: usbReceiptTest(), interface: 'usb', address: printer });
    raiseToast(printerText(printed ? 'usbTestSent' : 'usbTestFailed', ctx.locale), printed ? 'success' : 'error');
  } catch (error) {
    raiseToast(printerText('failedPrefix', ctx.locale) + errorText(error), 'error');
  } finally {
    ctx.setBusy(false);
  }
}

interface NetworkTestTexts {
  missing: string;
  checking: string;
  connected: string;
  unreachable: string;
  /** Put before an exception's text. */
  failedPrefix: string;
}

async function networkTest(ctx: TestPrintContext, address: string, data: string, texts: NetworkTestTexts): Promise<void> {
  if (!address) {
    raiseToast(texts.missing, 'warning');
    return;
  }
  ctx.setBusy(true);
  raiseToast(texts.checking, 'info');
  try {
    const answer = await testNetworkPrinter(address);
    if (answer.success) {
      raiseToast(texts.connected, 'success');
      await triggerNetworkPrint({ address, data, type: 'text' });
    } else {
      raiseToast(answer.error || texts.unreachable, 'error');
    }
  } catch (error) {
    raiseToast(texts.failedPrefix + errorText(error), 'error');
  } finally {
    ctx.setBusy(false);
  }
}

// The kitchen tests name an exception in English whatever the locale.
const KITCHEN_FAILED_PREFIX = 'Failed: ';

export function testNetworkReceipt(ctx: TestPrintContext): Promise<void> {
  const address = ctx.config.address.trim();
  return networkTest(ctx, address, networkReceiptTest(address), {
    missing: printerText('enterValidIp', ctx.locale),
    checking: printerText('checkingNetwork', ctx.locale),
    connected: printerText('networkConnected', ctx.locale),
    unreachable: printerText('failedToReach', ctx.locale),
    failedPrefix: printerText('failedPrefix', ctx.locale),
  });
}

export function testNetworkKitchen(ctx: TestPrintContext): Promise<void> {
  const t = (key: string) => translate('printer', key, ctx.locale);
  return networkTest(ctx, ctx.kitchen.printerAddress.trim(), networkKitchenTest(), {
    missing: t('enterIpFirst'),
    checking: t('checkingNetworkPrinter'),
    connected: t('networkPrinterConnected'),
    unreachable: t('failedToReachPrinter'),
    failedPrefix: KITCHEN_FAILED_PREFIX,
  });
}

export async function testUsbKitchen(ctx: TestPrintContext): Promise<void> {
  const printer = ctx.kitchen.printerAddress;
  // The kitchen's own system printer: without one the test would land on whichever printer the bridge remembers.
  if (!printer) {
    raiseToast(printerText('chooseSystemFirst', ctx.locale), 'warning');
    return;
  }
  ctx.setBusy(true);
  try {
    const printed = await triggerPrint({ type: 'text', data: usbKitchenTest(), interface: 'usb', address: printer });
    if (printed) raiseToast(translate('printer', 'testPrintSent', ctx.locale), 'success');
    else raiseToast(translate('common', 'failed', ctx.locale), 'error');
  } catch (error) {
    raiseToast(KITCHEN_FAILED_PREFIX + errorText(error), 'error');
  } finally {
    ctx.setBusy(false);
  }
}

export async function testBluetoothKitchen(ctx: TestPrintContext): Promise<void> {
  const address = ctx.kitchen.printerAddress || ctx.shownPrinter?.address || '';
  if (!address) {
    raiseToast(translate('printer', 'connectFirst', ctx.locale), 'warning');
    return;
  }
  try {
    await triggerPrint({ type: 'text', data: bluetoothKitchenTest(), interface: 'bluetooth', address });
  } catch (error) {
    console.error('Kitchen Bluetooth test print failed:', error);
  }
}

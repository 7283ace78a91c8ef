// State and handlers of the printer tab: the device list, the printer the bridge holds as
// connected, connecting and disconnecting for the receipt or the kitchen, and the saves.
import { useCallback, useEffect, useRef, useState } from 'react';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import type { KitchenPrintConfig, PrinterConfig, ShopSettings } from '../../storage/types';
import {
  connectPrinter,
  disconnectPrinterByAddress,
  getConnectedPrinter,
  getConnectedPrinters,
  getPairedDevices,
  setSavedPrinter,
  type PrinterDevice,
} from '../nativeBridge';
import { printerText } from './printerTexts';
import {
  isSystemPrinterType,
  kitchenBluetoothAddress,
  readKitchenConfig,
  readPrinterConfig,
  receiptBluetoothAddress,
  type PrinterRole,
} from './printerConfigs';

export interface ShownPrinter {
  name: string;
  address: string;
  type?: string;
}

export interface PrinterSettingsInput {
  settings: Partial<ShopSettings>;
  locale: string;
  updateSettings: (patch: Partial<ShopSettings>) => Promise<void>;
  /** The printer tab is the settings screen's active tab. */
  active: boolean;
}

const HIDDEN_SCAN_NAMES = new Set(['unknown', 'bluetooth printer', '']);

interface PairedScanWindow {
  onPairedDevices?: (result: unknown) => void;
}

export function usePrinterSettings({ settings, locale, updateSettings, active }: PrinterSettingsInput) {
  const [devices, setDevices] = useState<PrinterDevice[]>([]);
  const [shownPrinter, setShownPrinter] = useState<ShownPrinter | null>(null);
  const [connectedAddresses, setConnectedAddresses] = useState<string[]>([]);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [connecting, setConnecting] = useState<{ address: string; role: PrinterRole } | null>(null);
  const [disconnecting, setDisconnecting] = useState(false);

  // Handlers run across awaits: they read the settings and the shown printer as they are now.
  const settingsRef = useRef(settings);
  settingsRef.current = settings;
  const shownRef = useRef(shownPrinter);
  shownRef.current = shownPrinter;
  const localeRef = useRef(locale);
  localeRef.current = locale;

  const t = useCallback((key: string) => translate('printer', key, localeRef.current), []);

  const updatePrinterConfig = useCallback(
    async (patch: Partial<PrinterConfig>) => {
      const current = readPrinterConfig(settingsRef.current);
      const nextInterface = patch.interface ?? current.interface;
      if (current.interface === 'bluetooth' && nextInterface !== 'bluetooth' && current.address) {
        try {
          await disconnectPrinterByAddress(current.address);
        } catch (err) {
          console.error('Auto-disconnect failed:', err);
        }
      }
      await updateSettings({ printerConfig: { ...current, ...patch } });
    },
    [updateSettings],
  );

  const updateKitchenConfig = useCallback(
    async (patch: Partial<KitchenPrintConfig>) => {
      const current = readKitchenConfig(settingsRef.current);
      const enabled = patch.enabled ?? current.enabled;
      const separate = patch.useSeparatePrinter ?? current.useSeparatePrinter;
      const nextInterface = patch.printerInterface ?? current.printerInterface;
      const leavesBluetooth = !enabled || !separate || nextInterface !== 'bluetooth';
      if (current.printerAddress && current.printerInterface === 'bluetooth' && leavesBluetooth) {
        try {
          await disconnectPrinterByAddress(current.printerAddress);
        } catch (err) {
          console.error('Kitchen auto-disconnect failed:', err);
        }
      }
      await updateSettings({ kitchenPrintConfig: { ...current, ...patch } });
    },
    [updateSettings],
  );

  const refreshConnectedPrinter = useCallback(async () => {
    try {
      const connected = await getConnectedPrinter();
      const config = readPrinterConfig(settingsRef.current);
      if (connected.connected && connected.name && connected.address) {
        const shown: ShownPrinter = { name: connected.name, address: connected.address, type: connected.type };
        setConnectedAddresses([connected.address]);
        setShownPrinter(shown);
        setSavedPrinter({ name: shown.name, address: shown.address, type: shown.type });
      } else if (config.desktopPrinterName) {
        const previous = shownRef.current;
        setShownPrinter({
          name: previous?.name || config.desktopPrinterName,
          address: config.desktopPrinterName,
          type: previous?.type || 'desktop-printer',
        });
        setConnectedAddresses([config.desktopPrinterName]);
      } else {
        setShownPrinter(null);
        setConnectedAddresses([]);
      }
    } catch {
      // the shown printer only informs; a failed read keeps what is shown
    }
  }, []);

  const refreshConnectedPrinters = useCallback(async () => {
    try {
      const answer = await getConnectedPrinters();
      const addresses = answer.devices.map((device) => device.address);
      const config = readPrinterConfig(settingsRef.current);
      const kitchen = readKitchenConfig(settingsRef.current);
      if (addresses.length === 0) {
        if (config.interface === 'bluetooth' && config.address) addresses.push(config.address);
        // The kitchen's stored Bluetooth printer counts whether or not it is a separate one.
        const kitchenAddress = kitchen.enabled && kitchen.printerInterface === 'bluetooth' ? kitchen.printerAddress : '';
        if (kitchenAddress && !addresses.includes(kitchenAddress)) addresses.push(kitchenAddress);
      }
      setConnectedAddresses(addresses);
      const active = answer.devices.find((device) => device.address === answer.activeAddress) ?? answer.devices[answer.devices.length - 1];
      if (active) setShownPrinter({ name: active.name, address: active.address, type: active.type });
      else if (!config.desktopPrinterName) {
        setShownPrinter(config.interface === 'bluetooth' && config.address ? { name: config.address, address: config.address, type: 'bluetooth' } : null);
      }
    } catch {
      setConnectedAddresses([]);
    }
  }, []);

  const scanPrinters = useCallback(async () => {
    setBusy(true);
    setError('');
    try {
      const answer = await getPairedDevices();
      if (answer.success) {
        setDevices(answer.devices);
        if (answer.devices.length === 0) setError(t('noDevicesPaired'));
      } else {
        setError(answer.error || t('scanFailed'));
      }
      const connected = await getConnectedPrinter();
      if (connected.connected && connected.name && connected.address) {
        setShownPrinter({ name: connected.name, address: connected.address, type: connected.type });
      }
    } finally {
      setBusy(false);
    }
  }, [t]);

  const togglePrinterConnection = useCallback(
    async (device: PrinterDevice, connectedNow: boolean, role: PrinterRole) => {
      const address = device.address ?? '';
      const config = readPrinterConfig(settingsRef.current);
      const kitchen = readKitchenConfig(settingsRef.current);
      if (connectedNow) {
        const receiptBt = receiptBluetoothAddress(config);
        const kitchenBt = kitchenBluetoothAddress(kitchen);
        // One printer serving both roles: dropping it from one role must not cut the other off.
        if (receiptBt !== '' && receiptBt === kitchenBt && receiptBt === address) {
          if (role === 'cashier') await updatePrinterConfig({ address: '' });
          else await updateKitchenConfig({ printerAddress: '' });
          raiseToast(t('disconnected'), 'info');
          return;
        }
        setDisconnecting(true);
        const answer = await disconnectPrinterByAddress(address);
        setDisconnecting(false);
        if (!answer.success) return;
        await refreshConnectedPrinters();
        if (role === 'cashier') {
          await updatePrinterConfig(isSystemPrinterType(device.type) ? { address: '', desktopPrinterName: '' } : { address: '' });
        } else {
          await updateKitchenConfig({ printerAddress: '' });
        }
        raiseToast(t('disconnected'), 'info');
        return;
      }

      const connectedText = (name: string | undefined) => t('connected').replace('{name}', name || address);
      setConnecting({ address, role });
      setError('');
      if (connectedAddresses.includes(address)) {
        if (role === 'cashier') await updatePrinterConfig({ address });
        else await updateKitchenConfig({ printerAddress: address });
        await refreshConnectedPrinters();
        raiseToast(connectedText(device.name), 'success');
        setConnecting(null);
        return;
      }
      const answer = await connectPrinter(address);
      setConnecting(null);
      if (!answer.success) {
        raiseToast(answer.error || t('connectionFailed'), 'error');
        return;
      }
      const chosen = answer.device ?? device;
      const chosenAddress = chosen.address || address;
      await refreshConnectedPrinters();
      if (role === 'cashier') {
        const patch: Partial<PrinterConfig> = { address: chosenAddress };
        if (isSystemPrinterType(chosen.type)) patch.desktopPrinterName = chosenAddress;
        await updatePrinterConfig(patch);
      } else {
        await updateKitchenConfig({ printerAddress: chosenAddress });
      }
      raiseToast(connectedText(chosen.name), 'success');
    },
    [connectedAddresses, refreshConnectedPrinters, t, updateKitchenConfig, updatePrinterConfig],
  );

  // The bridge reports scan results through this window callback while the tab is mounted.
  useEffect(() => {
    const page = window as unknown as PairedScanWindow;
    page.onPairedDevices = (raw: unknown) => {
      try {
        const result = (typeof raw === 'string' ? JSON.parse(raw) : raw) as { success?: boolean; devices?: PrinterDevice[]; scanning?: boolean; error?: string };
        if (result && result.success && Array.isArray(result.devices)) {
          setDevices(result.devices.filter((device) => !HIDDEN_SCAN_NAMES.has(String(device.name ?? '').trim().toLowerCase())));
          setError('');
          if (result.scanning !== true) setBusy(false);
        } else {
          setError(result?.error || t('scanFailed'));
          setBusy(false);
        }
      } catch (err) {
        console.error('onPairedDevices parse error:', err);
        setError(t('scanFailed'));
        setBusy(false);
      }
    };
    return () => {
      delete page.onPairedDevices;
    };
  }, [t]);

  useEffect(() => {
    const onConnection = (event: Event) => {
      const detail = (event as CustomEvent<{ connected?: boolean; reason?: string; name?: string; address?: string }>).detail ?? {};
      if (detail.connected && detail.address) {
        setShownPrinter({ name: detail.name || detail.address, address: detail.address });
        setError('');
      } else if (detail.connected === false) {
        setShownPrinter(null);
        if (detail.reason !== 'manual-disconnect') setError(printerText('offlineRescan', localeRef.current));
      }
    };
    window.addEventListener('morvel:printer-connection', onConnection);
    return () => window.removeEventListener('morvel:printer-connection', onConnection);
  }, []);

  const printerConfigKey = JSON.stringify(settings.printerConfig ?? null);
  const kitchenConfigKey = JSON.stringify(settings.kitchenPrintConfig ?? null);
  useEffect(() => {
    if (!active) return;
    let cancelled = false;
    void (async () => {
      await refreshConnectedPrinter();
      try {
        const answer = await getPairedDevices();
        if (!cancelled && answer.success) {
          setDevices(answer.devices.filter((device) => !['unknown', ''].includes(String(device.name ?? '').trim().toLowerCase())));
        }
      } catch (err) {
        console.error('windows getPairedDevices error:', err);
      }
    })();
    return () => {
      cancelled = true;
    };
  }, [active, locale, printerConfigKey, kitchenConfigKey, refreshConnectedPrinter]);

  useEffect(() => {
    if (!active) return;
    const onFocus = () => void refreshConnectedPrinter();
    const onVisible = () => {
      if (document.visibilityState === 'visible') void refreshConnectedPrinter();
    };
    window.addEventListener('focus', onFocus);
    document.addEventListener('visibilitychange', onVisible);
    return () => {
      window.removeEventListener('focus', onFocus);
      document.removeEventListener('visibilitychange', onVisible);
    };
  }, [active, refreshConnectedPrinter]);

  return {
    devices,
    shownPrinter,
    connectedAddresses,
    busy,
    setBusy,
    error,
    connecting,
    disconnecting,
    updatePrinterConfig,
    updateKitchenConfig,
    scanPrinters,
    refreshConnectedPrinter,
    refreshConnectedPrinters,
    togglePrinterConnection,
  };
}

export type PrinterSettingsState = ReturnType<typeof usePrinterSettings>;

// The two device lists of the tab: Bluetooth devices and the system (Windows) printers.
import { translate } from '../../i18n/translate';
import type { PrinterDevice } from '../nativeBridge';
import { printerText } from './printerTexts';

export interface BluetoothListProps {
  locale: string;
  devices: PrinterDevice[];
  /** Status and marks of one device for the role this list serves. */
  describe: (device: PrinterDevice) => { connected: boolean; mark?: string; status?: string; connecting: boolean };
  disabled: boolean;
  disconnecting: boolean;
  connectingLabel: string;
  onToggle: (device: PrinterDevice, connected: boolean) => void;
}

export function BluetoothDeviceList({ locale, devices, describe, disabled, disconnecting, connectingLabel, onToggle }: BluetoothListProps) {
  const t = (key: string) => translate('printer', key, locale);
  if (devices.length === 0) {
    return (
      <div className="py-3 text-sm text-gray-500">
        <p>{t('noDevices')}</p>
        <p>{t('pairFirst')}</p>
      </div>
    );
  }
  return (
    <ul className="divide-y divide-gray-100 dark:divide-gray-800">
      {devices.map((device) => {
        const { connected, mark, status, connecting } = describe(device);
        let label = connected ? t('disconnect') : t('connect');
        if (connecting) label = connectingLabel;
        else if (connected && disconnecting) label = printerText('disconnecting', locale);
        return (
          <li key={`${device.address}-${device.name}`} className="flex items-center justify-between gap-3 py-2" data-testid="bluetooth-device">
            <div>
              <div className="font-medium">{device.name || device.address}</div>
              <div className="text-xs text-gray-500">{device.address}</div>
              {mark && <div className="text-xs text-amber-600">{mark}</div>}
              {status && <div className="text-xs text-gray-600">{status}</div>}
            </div>
            <button type="button" className="rounded-lg border px-3 py-1 text-sm disabled:opacity-50" disabled={disabled} onClick={() => onToggle(device, connected)}>
              {label}
            </button>
          </li>
        );
      })}
    </ul>
  );
}

export interface SystemListProps {
  locale: string;
  printers: PrinterDevice[];
  busy: boolean;
  isSelected: (printer: PrinterDevice) => boolean;
  selectLabel: string;
  deselectLabel: string;
  onToggle: (printer: PrinterDevice, selected: boolean) => void;
  onLoad: () => void;
}

export function SystemPrinterList({ locale, printers, busy, isSelected, selectLabel, deselectLabel, onToggle, onLoad }: SystemListProps) {
  const x = (key: Parameters<typeof printerText>[0]) => printerText(key, locale);
  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-center justify-between gap-3">
        <div>
          <div className="font-medium">{x('systemPrinters')}</div>
          <div className="text-sm text-gray-500">{x('systemPrintersDesc')}</div>
        </div>
        <button type="button" className="rounded-lg border px-3 py-1 text-sm disabled:opacity-50" disabled={busy} onClick={onLoad}>
          {x('loadPrinters')}
        </button>
      </div>
      {busy ? (
        <p className="text-sm text-gray-500">{x('loadingSystemPrinters')}</p>
      ) : printers.length === 0 ? (
        <div className="text-sm text-gray-500">
          <p>{x('systemNotLoaded')}</p>
          <p>{x('systemNotLoadedDesc')}</p>
        </div>
      ) : (
        <ul className="divide-y divide-gray-100 dark:divide-gray-800">
          {printers.map((printer) => {
            const selected = isSelected(printer);
            const offline = printer.online === false;
            return (
              <li key={`${printer.address}-${printer.name}`} className="flex items-center justify-between gap-3 py-2" data-testid="system-printer" aria-selected={selected}>
                <div>
                  <div className="font-medium">{printer.name || printer.address}</div>
                  <div className="text-xs text-gray-500">{printer.address}</div>
                </div>
                <button
                  type="button"
                  className="rounded-lg border px-3 py-1 text-sm disabled:opacity-50"
                  disabled={!selected && offline}
                  onClick={() => onToggle(printer, selected)}
                >
                  {selected ? deselectLabel : offline ? x('offline') : selectLabel}
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}

// The printer tab of the settings screen: the receipt printer, the kitchen printer, the logo and
// the receipt's footer note. Every choice is saved at once through `updateSettings`.
import { useEffect, useState } from 'react';
import { Printer } from 'lucide-react';
import { usePOS } from '../../core/provider/usePOS';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import type { PaperWidth, PrinterInterface, ShopSettings } from '../../storage/types';
import { ActionButton, INTERFACE_OPTIONS, PAPER_OPTIONS, Section, SelectField, SwitchRow } from './controls';
import { BluetoothDeviceList, SystemPrinterList } from './DeviceLists';
import { KitchenPrinterSection } from './KitchenPrinterSection';
import { isBluetoothDevice, readKitchenConfig, readPrinterConfig, receiptBluetoothAddress, kitchenBluetoothAddress } from './printerConfigs';
import { printerText } from './printerTexts';
import { testBluetoothReceipt, testNetworkReceipt, testUsbReceipt, type TestPrintContext } from './testPrints';
import { usePrinterSettings } from './usePrinterSettings';

export const FOOTER_NOTE_MAX = 240;

export interface PrinterSettingsPanelProps {
  settings: Partial<ShopSettings>;
  locale: string;
  updateSettings: (patch: Partial<ShopSettings>) => Promise<void>;
  /** Whether the printer tab is the settings screen's active tab (default: shown alone, so active). */
  active?: boolean;
}

/** The tab as the settings screen mounts it, inside `POSProvider`. */
export function PrinterSettingsTab({ active = true }: { active?: boolean }) {
  const { state, locale, updateSettings } = usePOS();
  return <PrinterSettingsPanel settings={state.shopSettings ?? {}} locale={locale} updateSettings={updateSettings} active={active} />;
}

export function PrinterSettingsPanel({ settings, locale, updateSettings, active = true }: PrinterSettingsPanelProps) {
  const t = (key: string) => translate('printer', key, locale);
  const x = (key: Parameters<typeof printerText>[0]) => printerText(key, locale);
  const printer = usePrinterSettings({ settings, locale, updateSettings, active });
  const config = readPrinterConfig(settings);
  const kitchen = readKitchenConfig(settings);
  const storedNote = typeof settings.receiptFooterNote === 'string' ? settings.receiptFooterNote : '';

  const [ipBuffer, setIpBuffer] = useState(config.address);
  const [noteBuffer, setNoteBuffer] = useState(storedNote);
  useEffect(() => setIpBuffer(config.address), [config.address]);
  useEffect(() => setNoteBuffer(storedNote), [storedNote]);

  const ctx: TestPrintContext = {
    locale,
    config,
    kitchen,
    shownPrinter: printer.shownPrinter,
    setBusy: printer.setBusy,
    refreshConnectedPrinter: printer.refreshConnectedPrinter,
  };
  const bluetoothDevices = printer.devices.filter(isBluetoothDevice);
  const systemPrinters = printer.devices.filter((device) => !isBluetoothDevice(device));
  const receiptBt = receiptBluetoothAddress(config);
  const kitchenBt = kitchenBluetoothAddress(kitchen);
  const anyConnecting = printer.connecting !== null;

  return (
    <div className="flex flex-col gap-4" data-testid="printer-settings-tab">
      <header className="flex items-center gap-3">
        <Printer className={config.enabled ? 'text-green-600' : 'text-gray-400'} aria-hidden="true" />
        <div>
          <h2 className="text-lg font-semibold">{t('printerIntegration')}</h2>
          <p className="text-sm text-gray-500">{t('thermalFormat')}</p>
        </div>
      </header>

      <SwitchRow label={t('enablePrinter')} description={t('enablePrinterDesc')} checked={config.enabled} onToggle={() => void printer.updatePrinterConfig({ enabled: !config.enabled })} />

      {config.enabled && (
        <>
          <div className="grid grid-cols-2 gap-3">
            <SelectField<PrinterInterface> label={t('printerInterface')} value={config.interface} options={INTERFACE_OPTIONS} onChange={(value) => void printer.updatePrinterConfig({ interface: value })} />
            <SelectField<PaperWidth> label={t('paperWidth')} value={config.paperWidth} options={PAPER_OPTIONS} onChange={(value) => void printer.updatePrinterConfig({ paperWidth: value })} />
          </div>

          {config.interface === 'bluetooth' && (
            <Section>
              <div className="flex items-center justify-between">
                <h3 className="font-semibold">{t('bluetoothPrinter')}</h3>
                <button type="button" className="rounded-lg border px-3 py-1 text-sm disabled:opacity-50" disabled={printer.busy} onClick={() => void printer.scanPrinters()}>
                  {t('scan')}
                </button>
              </div>
              {printer.error && <div className="my-2 rounded-lg bg-red-50 p-2 text-sm text-red-700" role="alert">{printer.error}</div>}
              {printer.busy ? (
                <p className="py-3 text-sm text-gray-500">{t('searching')}</p>
              ) : (
                <BluetoothDeviceList
                  locale={locale}
                  devices={bluetoothDevices}
                  disabled={anyConnecting || printer.disconnecting}
                  disconnecting={printer.disconnecting}
                  connectingLabel={x('connectingDots')}
                  describe={(device) => {
                    const connected = device.address === receiptBt && printer.connectedAddresses.includes(device.address ?? '');
                    return {
                      connected,
                      mark: device.address === kitchenBt && !connected ? x('usedByKitchen') : undefined,
                      status: connected ? x('statusConnected') : x('statusReady'),
                      connecting: printer.connecting?.role === 'cashier' && printer.connecting.address === device.address,
                    };
                  }}
                  onToggle={(device, connected) => void printer.togglePrinterConnection(device, connected, 'cashier')}
                />
              )}
              <p className="mt-2 text-xs text-gray-500">
                {t('tip')}: {t('pairInstructions')}
              </p>
              <div className="mt-3">
                <ActionButton disabled={!config.address && !printer.shownPrinter?.address} onClick={() => void testBluetoothReceipt(ctx)}>
                  {t('testPrint')}
                </ActionButton>
              </div>
            </Section>
          )}

          {config.interface === 'usb' && (
            <Section title={x('usbTitle')}>
              <p className="mb-3 text-sm text-gray-500">{x('usbDesc')}</p>
              {config.desktopPrinterName && (
                <p className="mb-2 text-sm">
                  {x('selectedPrinter')}: <strong>{config.desktopPrinterName}</strong>
                </p>
              )}
              <SystemPrinterList
                locale={locale}
                printers={systemPrinters}
                busy={printer.busy}
                isSelected={(device) => device.address === config.desktopPrinterName || (!!printer.shownPrinter && device.address === printer.shownPrinter.address)}
                selectLabel={t('connect')}
                deselectLabel={t('disconnect')}
                onToggle={(device, selected) => void printer.togglePrinterConnection(device, selected, 'cashier')}
                onLoad={() => void printer.scanPrinters()}
              />
              <div className="mt-3">
                <ActionButton disabled={printer.busy || !config.desktopPrinterName} onClick={() => void testUsbReceipt(ctx)}>
                  {printer.busy ? t('usbSending') : t('usbTestPrint')}
                </ActionButton>
              </div>
            </Section>
          )}

          {config.interface === 'network' && (
            <Section title={x('networkConfig')}>
              <label className="flex flex-col gap-1 text-sm font-medium">
                {x('ipAddress')}
                <input
                  type="text"
                  value={ipBuffer}
                  placeholder={x('ipPlaceholder')}
                  onChange={(event) => setIpBuffer(event.target.value)}
                  onFocus={(event) => {
                    const field = event.currentTarget;
                    setTimeout(() => field.scrollIntoView?.({ block: 'center' }), 300);
                  }}
                  onBlur={() => {
                    if (ipBuffer !== config.address) void printer.updatePrinterConfig({ address: ipBuffer });
                  }}
                  className="rounded-lg border border-gray-300 px-3 py-2"
                />
              </label>
              <div className="mt-3">
                <ActionButton disabled={printer.busy || !config.address} onClick={() => void testNetworkReceipt(ctx)}>
                  {printer.busy ? x('testingConnection') : x('testConnection')}
                </ActionButton>
              </div>
            </Section>
          )}

          <SwitchRow label={t('autoPrintReceipt')} description={t('autoPrintReceiptDesc')} checked={config.autoPrint} onToggle={() => void printer.updatePrinterConfig({ autoPrint: !config.autoPrint })} />

          <KitchenPrinterSection locale={locale} kitchen={kitchen} config={config} printer={printer} ctx={ctx} />

          <SwitchRow
            label={t('printLogo')}
            description={t('printLogoDesc')}
            checked={settings.printLogo === true}
            onToggle={() => {
              const next = settings.printLogo !== true;
              void updateSettings({ printLogo: next }).then(() => raiseToast(next ? translate('common', 'success', locale) : t('logoDisabled'), 'success'));
            }}
          />

          <Section title={t('customFooterNote')}>
            <p className="mb-2 text-sm text-gray-500">{t('customFooterNoteDesc')}</p>
            <textarea
              aria-label={t('customFooterNote')}
              rows={4}
              maxLength={FOOTER_NOTE_MAX}
              value={noteBuffer}
              placeholder={t('customFooterPlaceholder')}
              onChange={(event) => setNoteBuffer(event.target.value.slice(0, FOOTER_NOTE_MAX))}
              onBlur={() => {
                if (noteBuffer !== storedNote) void updateSettings({ receiptFooterNote: noteBuffer }).then(() => raiseToast(t('customFooterSaved'), 'success'));
              }}
              className="w-full rounded-lg border border-gray-300 px-3 py-2"
            />
          </Section>
        </>
      )}
    </div>
  );
}

// The kitchen printer part of the printer tab.
import { useEffect, useState } from 'react';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import type { KitchenPrintConfig, PaperWidth, PrinterConfig, PrinterInterface } from '../../storage/types';
import { ActionButton, INTERFACE_OPTIONS, PAPER_OPTIONS, Section, SelectField, SwitchRow } from './controls';
import { BluetoothDeviceList, SystemPrinterList } from './DeviceLists';
import { isBluetoothDevice, kitchenBluetoothAddress, receiptBluetoothAddress } from './printerConfigs';
import { printerText } from './printerTexts';
import { testBluetoothKitchen, testNetworkKitchen, testUsbKitchen, type TestPrintContext } from './testPrints';
import type { PrinterSettingsState } from './usePrinterSettings';

export const TICKET_TITLE_MAX = 40;

interface Props {
  locale: string;
  kitchen: KitchenPrintConfig;
  config: PrinterConfig;
  printer: PrinterSettingsState;
  ctx: TestPrintContext;
}

export function KitchenPrinterSection({ locale, kitchen, config, printer, ctx }: Props) {
  const t = (key: string) => translate('printer', key, locale);
  const x = (key: Parameters<typeof printerText>[0]) => printerText(key, locale);
  const [titleBuffer, setTitleBuffer] = useState(kitchen.ticketTitle);
  const [ipBuffer, setIpBuffer] = useState(kitchen.printerAddress);
  useEffect(() => setTitleBuffer(kitchen.ticketTitle), [kitchen.ticketTitle]);
  useEffect(() => setIpBuffer(kitchen.printerAddress), [kitchen.printerAddress]);
  const receiptBt = receiptBluetoothAddress(config);
  const kitchenBt = kitchenBluetoothAddress(kitchen);

  return (
    <Section>
      <SwitchRow label={t('kitchenPrinter')} description={t('kitchenPrinterDescLong')} checked={kitchen.enabled} onToggle={() => void printer.updateKitchenConfig({ enabled: !kitchen.enabled })} />
      {kitchen.enabled && (
        <div className="flex flex-col gap-2">
          <SwitchRow
            label={t('kitchenAutoPrint')}
            description={t('kitchenAutoPrintDesc')}
            checked={kitchen.autoPrint !== false}
            onToggle={() => void printer.updateKitchenConfig({ autoPrint: kitchen.autoPrint === false })}
          />
          <SwitchRow
            label={t('kitchenSeparatePrinter')}
            description={t('kitchenSeparatePrinterDesc')}
            checked={kitchen.useSeparatePrinter}
            onToggle={() => void printer.updateKitchenConfig({ useSeparatePrinter: !kitchen.useSeparatePrinter })}
          />
          <label className="flex flex-col gap-1 text-sm font-medium">
            {t('kitchenTicketTitle')}
            <input
              type="text"
              maxLength={TICKET_TITLE_MAX}
              value={titleBuffer}
              placeholder={t('kitchenTicketTitlePlaceholder')}
              onChange={(event) => setTitleBuffer(event.target.value.slice(0, TICKET_TITLE_MAX))}
              onBlur={() => {
                const title = titleBuffer.trim();
                if (title !== kitchen.ticketTitle) {
                  void printer.updateKitchenConfig({ ticketTitle: title }).then(() => raiseToast(t('kitchenSaved'), 'success'));
                }
              }}
              className="rounded-lg border border-gray-300 px-3 py-2"
            />
          </label>
          <p className="text-sm text-gray-500">{t('kitchenNoPrice')}</p>

          {kitchen.useSeparatePrinter ? (
            <div className="flex flex-col gap-3">
              <div className="grid grid-cols-2 gap-3">
                <SelectField<PrinterInterface>
                  label={t('kitchenPrinterInterface')}
                  value={kitchen.printerInterface}
                  options={INTERFACE_OPTIONS}
                  onChange={(value) => void printer.updateKitchenConfig({ printerInterface: value })}
                />
                <SelectField<PaperWidth> label={t('paperWidth')} value={kitchen.paperWidth} options={PAPER_OPTIONS} onChange={(value) => void printer.updateKitchenConfig({ paperWidth: value })} />
              </div>

              {kitchen.printerInterface === 'network' && (
                <div className="flex flex-col gap-2">
                  <div className="font-medium">{t('networkPrinterTitle')}</div>
                  <p className="text-sm text-gray-500">{t('networkPrinterDesc')}</p>
                  <label className="flex flex-col gap-1 text-sm font-medium">
                    {t('ipAddress')}
                    <input
                      type="text"
                      value={ipBuffer}
                      placeholder={t('ipAddressPlaceholder')}
                      onChange={(event) => setIpBuffer(event.target.value)}
                      onBlur={() => {
                        if (ipBuffer !== kitchen.printerAddress) void printer.updateKitchenConfig({ printerAddress: ipBuffer });
                      }}
                      className="rounded-lg border border-gray-300 px-3 py-2"
                    />
                  </label>
                  <div>
                    <ActionButton disabled={printer.busy || !kitchen.printerAddress} onClick={() => void testNetworkKitchen(ctx)}>
                      {printer.busy ? t('testingConnection') : t('kitchenTestPrint')}
                    </ActionButton>
                  </div>
                </div>
              )}

              {kitchen.printerInterface === 'usb' && (
                <div className="flex flex-col gap-2">
                  <div className="font-medium">USB / OTG</div>
                  <p className="text-sm text-gray-500">{t('usbPrinterDesc')}</p>
                  <p className="text-sm text-gray-500">{x('kitchenSystemPrinterDesc')}</p>
                  {kitchen.printerAddress && (
                    <p className="text-sm">
                      {x('selectedPrinter')}: <strong>{kitchen.printerAddress}</strong>
                    </p>
                  )}
                  <div data-testid="kitchen-system-printers">
                    <SystemPrinterList
                      locale={locale}
                      printers={printer.devices.filter((device) => !isBluetoothDevice(device))}
                      busy={printer.busy}
                      isSelected={(device) => !!kitchen.printerAddress && device.address === kitchen.printerAddress}
                      selectLabel={x('choose')}
                      deselectLabel={x('chosen')}
                      onToggle={(device, selected) => void printer.updateKitchenConfig({ printerAddress: selected ? '' : device.address || device.name || '' })}
                      onLoad={() => void printer.scanPrinters()}
                    />
                  </div>
                  <div>
                    <ActionButton disabled={printer.busy || !kitchen.printerAddress} onClick={() => void testUsbKitchen(ctx)}>
                      {printer.busy ? t('usbSending') : t('kitchenTestPrint')}
                    </ActionButton>
                  </div>
                </div>
              )}

              {kitchen.printerInterface === 'bluetooth' && (
                <div className="flex flex-col gap-2">
                  <p className="text-sm text-gray-500">{t('kitchenBluetoothDesc')}</p>
                  <div className="flex items-center justify-between">
                    <h4 className="font-medium">{t('bluetoothPrinter')}</h4>
                    <button type="button" className="rounded-lg border px-3 py-1 text-sm disabled:opacity-50" disabled={printer.busy} onClick={() => void printer.scanPrinters()}>
                      {t('scan')}
                    </button>
                  </div>
                  <BluetoothDeviceList
                    locale={locale}
                    devices={printer.devices.filter(isBluetoothDevice)}
                    disabled={printer.connecting !== null || printer.disconnecting}
                    disconnecting={printer.disconnecting}
                    connectingLabel={x('connecting')}
                    describe={(device) => {
                      const isKitchen = !!kitchenBt && device.address === kitchenBt;
                      const connected = isKitchen && printer.connectedAddresses.includes(device.address ?? '');
                      return {
                        connected,
                        mark: !isKitchen && !!receiptBt && device.address === receiptBt ? x('usedByCashier') : isKitchen ? t('kitchenPrinter') : undefined,
                        connecting: printer.connecting?.role === 'kitchen' && printer.connecting.address === device.address,
                      };
                    }}
                    onToggle={(device, connected) => void printer.togglePrinterConnection(device, connected, 'kitchen')}
                  />
                  <div>
                    <ActionButton onClick={() => void testBluetoothKitchen(ctx)}>{t('kitchenTestPrint')}</ActionButton>
                  </div>
                </div>
              )}
            </div>
          ) : (
            <div>
              <div className="font-medium">{t('kitchenUsesCashierPrinter')}</div>
              <p className="text-sm text-gray-500">{t('kitchenUsesCashierPrinterDesc')}</p>
            </div>
          )}
        </div>
      )}
    </Section>
  );
}

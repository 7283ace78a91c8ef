// The feature switches, in their fixed order; dining writes its floor configuration with it.
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import type { ShopSettings } from '../../storage/types';
import { SettingsCard, SwitchRow } from '../controls';
import { pick } from '../texts';
import { diningSwitchPatch } from './shopFields';

type FeatureFlag = 'shiftEnabled' | 'supplierEnabled' | 'stockOpnameEnabled' | 'onlineOrdersEnabled' | 'deliveryEnabled' | 'diningEnabled' | 'attendanceEnabled';

interface Feature {
  flag: FeatureFlag;
  label: (locale: string) => string;
  description: (locale: string) => string;
}

const keyed = (section: string, key: string) => (locale: string) => translate(section, key, locale);
const pair = (id: string, en: string) => (locale: string) => pick(locale, id, en);

export const FEATURES: readonly Feature[] = [
  { flag: 'shiftEnabled', label: keyed('shift', 'shiftEnabled'), description: keyed('shift', 'shiftEnabledDesc') },
  { flag: 'supplierEnabled', label: keyed('supplier', 'supplierEnabled'), description: keyed('supplier', 'supplierEnabledDesc') },
  { flag: 'stockOpnameEnabled', label: keyed('stockOpname', 'stockOpnameEnabled'), description: keyed('stockOpname', 'stockOpnameEnabledDesc') },
  { flag: 'onlineOrdersEnabled', label: keyed('onlineOrders', 'featureLabel'), description: keyed('onlineOrders', 'featureDesc') },
  {
    flag: 'deliveryEnabled',
    label: pair('Pengantaran', 'Delivery'),
    description: pair('Tampilkan menu Pengantaran di sidebar untuk kelola kurir internal.', 'Show Delivery menu in sidebar to manage internal couriers.'),
  },
  { flag: 'diningEnabled', label: keyed('dining', 'diningEnabled'), description: keyed('dining', 'diningEnabledDesc') },
  {
    flag: 'attendanceEnabled',
    label: pair('Absensi Pegawai', 'Employee Attendance'),
    description: pair(
      'Catat jam masuk & pulang karyawan dengan PIN, hitung otomatis keterlambatan & lembur.',
      'Track employee clock in/out with PIN, automatically calculate late & overtime.',
    ),
  },
];

export function FeatureSwitches({ settings, locale, save }: { settings: ShopSettings; locale: string; save: (patch: Partial<ShopSettings>) => Promise<void> }) {
  const { state, createBackup } = usePOS();
  const toggle = async (flag: FeatureFlag) => {
    const on = settings[flag] !== true;
    await save(flag === 'diningEnabled' ? diningSwitchPatch(on, settings.diningConfig) : { [flag]: on });
    // The online catalogue reads the cloud backup, so it gets the change at once.
    if (flag === 'onlineOrdersEnabled' && state.cloud.connected && settings.cloudEmail && settings.subscriberId) await createBackup();
  };
  return (
    <SettingsCard testId="feature-switches">
      {FEATURES.map((feature) => (
        <SwitchRow
          key={feature.flag}
          label={feature.label(locale)}
          description={feature.description(locale)}
          checked={settings[feature.flag] === true}
          onToggle={() => void toggle(feature.flag)}
        />
      ))}
    </SettingsCard>
  );
}

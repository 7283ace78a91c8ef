// The "toko" tab: logo, name and address, money, loyalty, preferences, the feature switches
// and, while attendance is on, its shift schedule; the full data reset ends it. Every change is
// saved at once.
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import { Field, INPUT_CLASS, scrollIntoMiddle, SettingsCard } from '../controls';
import { useSettingsWriter } from '../useSettingsWriter';
import { FeatureSwitches } from './FeatureSwitches';
import { LogoSection } from './LogoSection';
import { LoyaltySection, MoneySection } from './MoneySection';
import { PreferencesSection } from './PreferencesSection';
import { ShiftSchedule } from './ShiftSchedule';
import { ResetDataPanel } from '../reset/ResetDataPanel';

export function ShopTab() {
  const { locale } = usePOS();
  const { settings, save } = useSettingsWriter();
  const t = (key: string) => translate('settings', key, locale);
  return (
    <div className="flex flex-col gap-4" data-testid="shop-tab">
      <LogoSection logo={settings.logo} locale={locale} save={(logo) => save({ logo })} />
      <SettingsCard testId="shop-identity">
        <div className="grid gap-3">
          <Field label={t('storeName')}>
            <input
              className={INPUT_CLASS}
              defaultValue={settings.name ?? ''}
              onFocus={(event) => scrollIntoMiddle(event.currentTarget)}
              onBlur={(event) => event.currentTarget.value !== (settings.name ?? '') && void save({ name: event.currentTarget.value })}
            />
          </Field>
          <Field label={t('address')}>
            <textarea
              rows={3}
              className={INPUT_CLASS}
              defaultValue={settings.address ?? ''}
              onFocus={(event) => scrollIntoMiddle(event.currentTarget)}
              onBlur={(event) => event.currentTarget.value !== (settings.address ?? '') && void save({ address: event.currentTarget.value })}
            />
          </Field>
        </div>
      </SettingsCard>
      <MoneySection settings={settings} locale={locale} save={save} />
      <LoyaltySection settings={settings} locale={locale} save={save} />
      <PreferencesSection settings={settings} locale={locale} save={save} />
      <FeatureSwitches settings={settings} locale={locale} save={save} />
      {settings.attendanceEnabled === true && <ShiftSchedule shifts={settings.shifts} locale={locale} save={(shifts) => save({ shifts })} />}
      <ResetDataPanel />
    </div>
  );
}

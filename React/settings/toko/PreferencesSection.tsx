// Low-stock threshold, language and currency.
import { translate } from '../../i18n/translate';
import type { ShopSettings } from '../../storage/types';
import { Field, INPUT_CLASS, SettingsCard } from '../controls';
import { NumberField } from '../NumberField';
import { pick } from '../texts';
import { CUSTOM_CURRENCY, currencyChoicePatch, currencyOptions, currencySelectValue, customCurrencyCode, showsCustomCurrency } from './shopFields';

interface Props {
  settings: ShopSettings;
  locale: string;
  save: (patch: Partial<ShopSettings>) => Promise<void>;
}

export function PreferencesSection({ settings, locale, save }: Props) {
  const t = (key: string) => translate('settings', key, locale);
  const custom = showsCustomCurrency(settings.currency, settings.currencySymbol);
  return (
    <SettingsCard title={t('preferences')} testId="preferences-section">
      <div className="grid gap-3 sm:grid-cols-2">
        <NumberField
          label={pick(locale, 'Batas Minimum Peringatan Stok', 'Low Stock Alert Threshold')}
          min={0}
          value={settings.lowStockAlertThreshold ?? 5}
          onSave={(value) => void save({ lowStockAlertThreshold: Math.max(0, value) })}
        />
        <Field label={t('language')}>
          <select className={INPUT_CLASS} value={settings.locale === 'en' ? 'en' : 'id'} onChange={(event) => void save({ locale: event.target.value })}>
            <option value="id">ID</option>
            <option value="en">EN</option>
          </select>
        </Field>
        <Field label={t('currency')}>
          <select
            className={INPUT_CLASS}
            value={currencySelectValue(settings.currency)}
            onChange={(event) => void save(currencyChoicePatch(event.target.value, settings.currencySymbol))}
          >
            {currencyOptions(locale).map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </select>
        </Field>
        {custom && (
          <div className="grid grid-cols-2 gap-2">
            <Field label={pick(locale, 'Kode (ISO)', 'Code (ISO)')}>
              <input
                className={INPUT_CLASS}
                placeholder="USD"
                value={settings.currency === CUSTOM_CURRENCY ? '' : (settings.currency ?? '')}
                onChange={(event) => void save({ currency: customCurrencyCode(event.target.value) })}
              />
            </Field>
            <Field label={pick(locale, 'Simbol', 'Symbol')}>
              <input className={INPUT_CLASS} placeholder="$" value={settings.currencySymbol ?? ''} onChange={(event) => void save({ currencySymbol: event.target.value })} />
            </Field>
          </div>
        )}
      </div>
    </SettingsCard>
  );
}

// Tax, member discount, service charge and loyalty points: every field saves on change.
import { translate } from '../../i18n/translate';
import type { LoyaltySettings, ShopSettings } from '../../storage/types';
import { SettingsCard, SwitchRow } from '../controls';
import { NumberField } from '../NumberField';
import { loyaltyPatch } from './shopFields';

interface Props {
  settings: ShopSettings;
  locale: string;
  save: (patch: Partial<ShopSettings>) => Promise<void>;
}

export function MoneySection({ settings, locale, save }: Props) {
  const symbol = settings.currencySymbol || '$';
  const percentage = (settings.serviceChargeType ?? 'percentage') === 'percentage';
  const typeButton = (type: 'percentage' | 'nominal', label: string) => (
    <button
      type="button"
      aria-pressed={(settings.serviceChargeType ?? 'percentage') === type}
      className={`rounded-lg px-3 py-2 text-sm font-medium ${(settings.serviceChargeType ?? 'percentage') === type ? 'bg-purple-600 text-white' : 'bg-gray-100 text-gray-700'}`}
      onClick={() => void save({ serviceChargeType: type })}
    >
      {label}
    </button>
  );
  return (
    <SettingsCard testId="money-section">
      <div className="grid gap-3 sm:grid-cols-2">
        <NumberField label={translate('cart', 'taxRate', locale)} suffix="%" value={settings.taxRate} onSave={(value) => void save({ taxRate: value })} />
        <NumberField label={translate('cart', 'memberDiscount', locale)} suffix="%" value={settings.memberDiscountRate} onSave={(value) => void save({ memberDiscountRate: value })} />
        <div className="flex items-end gap-2 sm:col-span-2">
          <div className="flex-1">
            <NumberField label={translate('settings', 'serviceCharge', locale)} suffix={percentage ? '%' : symbol} value={settings.serviceChargeRate} onSave={(value) => void save({ serviceChargeRate: value })} />
          </div>
          {typeButton('percentage', '%')}
          {typeButton('nominal', symbol)}
        </div>
      </div>
    </SettingsCard>
  );
}

export function LoyaltySection({ settings, locale, save }: Props) {
  const t = (key: string) => translate('loyalty', key, locale);
  const money = settings.currencySymbol || (settings.currency === 'USD' ? '$' : 'Rp');
  const stored = settings.loyaltySettings;
  const field = (member: keyof LoyaltySettings, label: string, suffix: string) => (
    <NumberField label={label} suffix={suffix} value={stored?.[member]} onSave={(value) => void save(loyaltyPatch(stored, member, value))} />
  );
  return (
    <SettingsCard title={t('loyalty')} testId="loyalty-section">
      <SwitchRow label={t('loyaltyEnabled')} description={t('onlyForMembers')} checked={settings.loyaltyEnabled === true} onToggle={() => void save({ loyaltyEnabled: settings.loyaltyEnabled !== true })} />
      <div className="grid gap-3 sm:grid-cols-3">
        {field('spendingRequirement', t('spendingRequirement'), money)}
        {field('pointsEarned', t('pointsEarned'), 'PTS')}
        {field('redeemValue', t('pointsValue'), money)}
      </div>
    </SettingsCard>
  );
}

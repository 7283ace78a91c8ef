// The shop logo: a PNG turned into the black-and-white picture receipts print.
import { ImagePlus, Trash2 } from 'lucide-react';
import { useRef } from 'react';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import { SettingsCard } from '../controls';
import { convertLogo, isPngFile } from './logoImage';

export function LogoSection({ logo, locale, save }: { logo: string | undefined; locale: string; save: (logo: string) => Promise<void> }) {
  const input = useRef<HTMLInputElement>(null);
  const t = (key: string) => translate('settings', key, locale);

  const choose = async (file: File | undefined) => {
    if (input.current) input.current.value = '';
    if (!file) return;
    if (!isPngFile(file)) {
      raiseToast(t('logoMustBePng'), 'warning');
      return;
    }
    try {
      await save(await convertLogo(file));
      raiseToast(t('logoSaved'), 'success');
    } catch (error) {
      console.error('Logo upload failed:', error);
      raiseToast(t('logoProcessFailed'), 'error');
    }
  };

  return (
    <SettingsCard title={t('branding')} hint={t('logoHint')} testId="logo-section">
      <div className="flex items-center gap-4">
        <div className="flex h-20 w-40 items-center justify-center overflow-hidden rounded-xl border border-dashed border-gray-300 bg-gray-50">
          {logo ? <img src={logo} alt="Logo" className="max-h-full max-w-full object-contain" data-testid="logo-preview" /> : <ImagePlus size={24} className="text-gray-400" aria-hidden="true" />}
        </div>
        <div className="flex flex-col gap-2">
          <label className="cursor-pointer rounded-xl bg-purple-600 px-3 py-2 text-center text-sm font-medium text-white hover:bg-purple-700">
            Logo (PNG)
            <input ref={input} type="file" accept="image/png,.png" className="sr-only" data-testid="logo-input" onChange={(event) => void choose(event.target.files?.[0])} />
          </label>
          {logo && (
            <button
              type="button"
              className="inline-flex items-center gap-1 rounded-xl border border-gray-200 px-3 py-2 text-sm text-gray-600 hover:bg-gray-50"
              onClick={() => void save('').then(() => raiseToast(t('logoCleared'), 'success'))}
            >
              <Trash2 size={14} aria-hidden="true" />
              {t('clearLogo')}
            </button>
          )}
        </div>
      </div>
    </SettingsCard>
  );
}

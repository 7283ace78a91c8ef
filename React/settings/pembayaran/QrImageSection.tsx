// The static payment QR picture shown when a customer pays by QR; saved as it was read.
import { QrCode } from 'lucide-react';
import { translate } from '../../i18n/translate';
import { SettingsCard } from '../controls';

const readAsDataUrl = (file: Blob): Promise<string> =>
  new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error('Failed to read image'));
    reader.readAsDataURL(file);
  });

export function QrImageSection({ image, locale, save }: { image: string | undefined; locale: string; save: (image: string) => Promise<void> }) {
  const t = (key: string) => translate('qrCode', key, locale);
  return (
    <SettingsCard title={t('qrReceipt')} hint={t('showWhenCustomer')} testId="qr-image-section">
      <label className="relative flex h-40 w-40 cursor-pointer items-center justify-center overflow-hidden rounded-xl border border-dashed border-gray-300 bg-gray-50">
        {image ? (
          <>
            <img src={image} alt="QR" className="h-full w-full object-contain" data-testid="qr-image" />
            <span className="absolute inset-x-0 bottom-0 bg-black/50 py-1 text-center text-xs text-white">{t('selectImage')}</span>
          </>
        ) : (
          <span className="flex flex-col items-center gap-1 text-xs text-gray-500">
            <QrCode size={28} aria-hidden="true" />
            {t('qrStatic')}
          </span>
        )}
        <input
          type="file"
          accept="image/*"
          className="sr-only"
          data-testid="qr-image-input"
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = '';
            if (file) void readAsDataUrl(file).then(save).catch((error: unknown) => console.error('QR image read failed:', error));
          }}
        />
      </label>
    </SettingsCard>
  );
}

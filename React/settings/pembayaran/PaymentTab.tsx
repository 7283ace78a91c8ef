// The "pembayaran" tab: payment methods, the static QR picture and the bank accounts.
import { usePOS } from '../../core/provider/usePOS';
import { useSettingsWriter } from '../useSettingsWriter';
import { BankAccountsSection } from './BankAccountsSection';
import { PaymentMethodsSection } from './PaymentMethodsSection';
import { QrImageSection } from './QrImageSection';

export function PaymentTab() {
  const { locale } = usePOS();
  const { settings, current, save } = useSettingsWriter();
  return (
    <div className="flex flex-col gap-4" data-testid="payment-tab">
      <PaymentMethodsSection settings={settings} current={current} locale={locale} save={save} />
      <QrImageSection image={settings.qrCodeImage} locale={locale} save={(qrCodeImage) => save({ qrCodeImage })} />
      <BankAccountsSection />
    </div>
  );
}

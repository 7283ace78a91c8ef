// The settings tab "cloud": sign in by e-mail link, or the connected account with this device.
import { CheckCircle2, Cloud } from 'lucide-react';
import { useState } from 'react';
import { PRIMARY_BUTTON_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { leaveDemo } from '../../core/demo/demoSession';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import { pick } from '../cloudTexts';
import { CloudSignInModal } from './CloudSignInModal';
import { DisconnectCloudModal } from './DisconnectCloudModal';

const orDash = (value: string | null | undefined) => (value && value !== '' ? value : '-');

export function CloudSettingsTab() {
  const { state, locale, disconnectCloud } = usePOS();
  const [signingIn, setSigningIn] = useState(false);
  const [confirming, setConfirming] = useState(false);
  const settings = state.shopSettings;

  // Mounted in both states: the sign-in completes (and the dialog closes with its toast) after
  // the tab has already switched to the connected view.
  const signIn = <CloudSignInModal isOpen={signingIn} initialEmail={state.cloud.email ?? ''} onClose={() => setSigningIn(false)} />;

  if (settings.isDemoMode) {
    return (
      <section className="rounded-2xl border border-amber-200 bg-amber-50 p-4" data-testid="cloud-demo-notice">
        <h2 className="font-semibold text-amber-900">Cloud Not Available</h2>
        <p className="mb-3 text-sm text-amber-800">{pick(locale, 'Tidak tersedia di Mode Demo', 'Not available in Demo Mode')}</p>
        <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={() => void leaveDemo()}>
          {pick(locale, 'Keluar Demo', 'Exit Demo')}
        </button>
      </section>
    );
  }

  if (!state.cloud.connected) {
    return (
      <section className="rounded-2xl border border-gray-200 bg-white p-6 text-center dark:border-gray-700 dark:bg-gray-900" data-testid="cloud-sign-in-entry">
        <Cloud className="mx-auto mb-3 text-purple-600" size={36} aria-hidden="true" />
        <h2 className="mb-1 font-semibold">{pick(locale, 'Hubungkan ke Cloud', 'Connect to the Cloud')}</h2>
        <p className="mb-4 text-sm text-gray-500">
          {pick(
            locale,
            'Masuk dengan email akun Morvel untuk backup cloud, gambar produk, katalog online dan bantuan.',
            'Sign in with your Morvel account e-mail for cloud backups, product images, the online catalogue and support.',
          )}
        </p>
        <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={() => setSigningIn(true)}>
          {pick(locale, 'Masuk dengan Email', 'Sign in with e-mail')}
        </button>
        {signIn}
      </section>
    );
  }

  return (
    <section className="flex flex-col gap-4" data-testid="cloud-connected">
      <div className="flex items-center gap-3 rounded-2xl border border-green-200 bg-green-50 p-4">
        <CheckCircle2 className="text-green-600" aria-hidden="true" />
        <div>
          <h2 className="font-semibold text-green-900">{translate('settings', 'connected', locale)}</h2>
          <p className="text-xs text-green-800">{translate('settings', 'cloudConnection', locale)}</p>
        </div>
      </div>
      <dl className="grid grid-cols-[8rem_1fr] gap-2 rounded-2xl border border-gray-200 bg-white p-4 text-sm dark:border-gray-700 dark:bg-gray-900">
        <dt className="text-gray-500">{translate('settings', 'store', locale)}</dt>
        <dd>{orDash(settings.shopName || settings.name)}</dd>
        <dt className="text-gray-500">Email</dt>
        <dd>{orDash(state.cloud.email)}</dd>
      </dl>
      <div className="rounded-2xl border border-gray-200 bg-white p-4 text-sm dark:border-gray-700 dark:bg-gray-900">
        <h3 className="mb-2 font-semibold">This Device</h3>
        <dl className="grid grid-cols-[8rem_1fr] gap-2">
          <dt className="text-gray-500">Name</dt>
          <dd>{orDash(settings.deviceName)}</dd>
          <dt className="text-gray-500">ID</dt>
          <dd className="break-all font-mono text-xs">{orDash(settings.deviceId)}</dd>
        </dl>
      </div>
      <button type="button" className={`${SECONDARY_BUTTON_CLASS} self-start text-red-600`} onClick={() => setConfirming(true)}>
        Disconnect Cloud
      </button>
      {signIn}
      <DisconnectCloudModal
        isOpen={confirming}
        locale={locale}
        onCancel={() => setConfirming(false)}
        onConfirm={() => {
          setConfirming(false);
          void disconnectCloud();
        }}
      />
    </section>
  );
}

// The red panel that ends the shop tab and opens the reset dialog.
import { useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { raiseToast } from '../../core/toast/toastEvent';
import { translate } from '../../i18n/translate';
import { clearAllStores, clearResetRuntimeState, resetSettingsToDefault } from '../../storage/resetOps';
import { resetAllData } from './resetAllData';
import { ResetDataModal } from './ResetDataModal';

export function ResetDataPanel() {
  const { state, locale, revokeDevice } = usePOS();
  const [open, setOpen] = useState(false);
  const t = (key: string) => translate('settings', key, locale);
  const reset = (confirmation: string) =>
    resetAllData(confirmation, {
      settings: state.shopSettings,
      cloudConnected: state.cloud.connected === true,
      revokeDevice,
      clearAllStores,
      clearResetRuntimeState,
      resetSettingsToDefault,
      notify: (kind) => raiseToast(t(kind === 'success' ? 'resetSuccess' : 'resetFailed'), kind),
      scheduleReload: (delayMs) => window.setTimeout(() => window.location.reload(), delayMs),
    });
  return (
    <section className="rounded-2xl border border-red-200 bg-red-50 p-4 dark:border-red-900 dark:bg-red-950" data-testid="reset-data-panel">
      <h2 className="font-semibold text-red-700 dark:text-red-300">{t('resetData')}</h2>
      <p className="text-xs text-red-600 dark:text-red-400">{t('resetDataDesc')}</p>
      <button type="button" onClick={() => setOpen(true)} className="mt-3 rounded-xl bg-red-600 px-4 py-2 text-sm font-semibold text-white">
        {t('resetData')}
      </button>
      {open && <ResetDataModal locale={locale} onClose={() => setOpen(false)} onReset={reset} />}
    </section>
  );
}

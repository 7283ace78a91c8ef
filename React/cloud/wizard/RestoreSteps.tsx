// The wizard's restore path on screen: the account's e-mail, its activation, the choice of a
// backup and the download into this device.
import { Loader2 } from 'lucide-react';
import { useState } from 'react';
import { PRIMARY_BUTTON_CLASS, SECONDARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { pageDeviceName, writeCloudConfig } from '../../core/cloud/cloudConfig';
import { getBackups } from '../../core/remote/cloudBackupApi';
import type { CloudBackupEntry } from '../../core/state/stateTypes';
import { translate } from '../../i18n/translate';
import type { WizardStep } from './firstRunRules';
import { checkActivation, storedShopName, verifyRestoreEmail } from './restoreSteps';
import { restoreIntoDevice, type WizardHost } from './wizardActions';

type RestoreStatus = 'idle' | 'verifying' | 'checking' | 'downloading' | 'creatingBackup' | 'success' | 'error';

export interface RestoreStepsProps {
  step: WizardStep;
  locale: string;
  deviceId: string;
  host: WizardHost;
  onStep: (step: WizardStep) => void;
  onNewStore: () => void;
  onRestored: () => void;
}

const bridgeDeviceName = (): string => pageDeviceName() || 'Restore Device';

export function RestoreSteps({ step, locale, deviceId, host, onStep, onNewStore, onRestored }: RestoreStepsProps) {
  const [email, setEmail] = useState('');
  const [status, setStatus] = useState<RestoreStatus>('idle');
  const [error, setError] = useState('');
  const [message, setMessage] = useState('');
  const [subscriberId, setSubscriberId] = useState('');
  const [activation, setActivation] = useState(false);
  const [backups, setBackups] = useState<CloudBackupEntry[] | null>(null);
  const [chosen, setChosen] = useState<string | null>(null);
  const t = (key: string) => translate('firstRun', key, locale);

  const fail = (text: string) => {
    setError(text);
    setStatus('error');
  };

  const verify = async () => {
    setError('');
    if (!email.includes('@')) return fail(t('invalidEmail'));
    setStatus('verifying');
    const outcome = await verifyRestoreEmail({ email, deviceId, deviceName: bridgeDeviceName(), locale });
    if (outcome.kind === 'error') return fail(outcome.message);
    setSubscriberId(outcome.subscriberId);
    setStatus('idle');
    setActivation(true);
  };

  const loadBackups = async (subscriber: string) => {
    setBackups(null);
    if (!subscriber) {
      setMessage('Subscriber ID missing - please check activation');
      setBackups([]);
      return;
    }
    try {
      setBackups(await getBackups({ email, subscriberId: subscriber, deviceId }));
    } catch {
      setMessage(t('restoreError'));
      setBackups([]);
    }
  };

  const check = async () => {
    setStatus('checking');
    setMessage('');
    const outcome = await checkActivation(email, deviceId, locale);
    setStatus('idle');
    if (!outcome.active) {
      setMessage(outcome.message);
      return;
    }
    setSubscriberId(outcome.subscriberId);
    await host.connectCloud(email, outcome.subscriberId);
    writeCloudConfig({ shopName: await storedShopName(), email, subscriberId: outcome.subscriberId, approved: true, deviceId });
    onStep('restoreSelectBackup');
    await loadBackups(outcome.subscriberId);
  };

  const download = async (source: string) => {
    if (!subscriberId) return setMessage('Subscriber ID missing - please check activation');
    if (!email) return setMessage('Email missing - please check activation');
    setChosen(source);
    setStatus('downloading');
    onStep('restoreDownload');
    try {
      const result = await restoreIntoDevice(host, { email, subscriberId, deviceId, locale }, source, () => {
        setStatus('creatingBackup');
        onStep('creatingBackup');
      });
      if (!result.ok) {
        setMessage(result.message || t('restoreError'));
        setStatus('idle');
        onStep('restoreSelectBackup');
        return;
      }
      setStatus('success');
      onRestored();
    } catch (failure) {
      console.error('Exception in restore:', failure);
      setMessage(t('restoreError'));
      setStatus('idle');
      onStep('restoreSelectBackup');
    } finally {
      setChosen(null);
    }
  };

  if (step === 'restoreDownload' || step === 'creatingBackup') {
    return (
      <div className="flex flex-col items-center gap-3 py-8 text-center" data-testid="restore-progress">
        <Loader2 size={32} className="animate-spin text-purple-600" aria-hidden="true" />
        <p className="text-sm text-gray-600">{step === 'creatingBackup' ? t('creatingBackupDesc') : t('restoreDownloadingDesc')}</p>
      </div>
    );
  }

  if (step === 'restoreSelectBackup') {
    if (backups === null) return <Loader2 className="mx-auto animate-spin text-purple-600" aria-label={t('restoreSelectBackup')} />;
    return (
      <div className="flex flex-col gap-3">
        {message && (
          <p role="alert" className="text-sm text-red-600">
            {message}
          </p>
        )}
        {backups.length === 0 ? (
          <div className="flex flex-col items-center gap-3 text-center">
            <p className="text-sm text-gray-600">{t('restoreNoBackup')}</p>
            <button type="button" className={PRIMARY_BUTTON_CLASS} onClick={onNewStore}>
              {locale === 'en' ? 'Setup New Store' : 'Setup Toko Baru'}
            </button>
            <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={() => void loadBackups(subscriberId)}>
              {t('tryAgain')}
            </button>
          </div>
        ) : (
          <ul className="flex flex-col gap-2">
            {backups.map((entry) => (
              <li key={entry.id} className="flex items-center justify-between rounded-xl border border-gray-200 p-3">
                <span>
                  <span className="block font-medium">{entry.name || entry.device_id}</span>
                  <span className="text-xs text-gray-500">{entry.created_at ? new Date(entry.created_at).toLocaleString(locale === 'en' ? 'en-GB' : 'id-ID') : 'No backup'}</span>
                </span>
                <button type="button" className={PRIMARY_BUTTON_CLASS} disabled={chosen !== null} onClick={() => void download(entry.device_id)}>
                  {chosen === entry.device_id && <Loader2 size={14} className="animate-spin" aria-hidden="true" />}
                  Restore
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
    );
  }

  return (
    <div className="flex flex-col gap-3">
      {!activation ? (
        <>
          <input
            type="email"
            aria-label="Email"
            placeholder="owner@example.com"
            className="w-full rounded-xl border border-gray-200 px-3 py-2 text-sm"
            value={email}
            disabled={status !== 'idle'}
            onChange={(event) => setEmail(event.target.value.toLowerCase())}
          />
          {status === 'error' ? (
            <>
              <p role="alert" className="text-sm text-red-600">
                {error}
              </p>
              <button type="button" className={SECONDARY_BUTTON_CLASS} onClick={() => setStatus('idle')}>
                {t('tryAgain')}
              </button>
            </>
          ) : (
            <button type="button" className={PRIMARY_BUTTON_CLASS} disabled={status !== 'idle' || email === ''} onClick={() => void verify()}>
              {status === 'verifying' ? (
                <>
                  <Loader2 size={16} className="animate-spin" aria-hidden="true" />
                  {t('restoreVerifying')}
                </>
              ) : (
                t('restoreStore')
              )}
            </button>
          )}
        </>
      ) : (
        <div className="flex flex-col gap-2 rounded-2xl border border-purple-100 bg-purple-50 p-4" data-testid="activation-box">
          <h2 className="font-semibold">{t('waitingActivation')}</h2>
          <p className="text-sm text-gray-600">{t('waitingActivationDesc')}</p>
          <p className="break-all font-mono text-xs">Device ID: {deviceId}</p>
          {message && (
            <p role="alert" className="text-sm text-red-600">
              {message}
            </p>
          )}
          <div className="flex gap-2">
            <button type="button" className={PRIMARY_BUTTON_CLASS} disabled={status === 'checking'} onClick={() => void check()}>
              {status === 'checking' ? translate('common', 'loading', locale) : t('checkActivation')}
            </button>
            <button
              type="button"
              className={SECONDARY_BUTTON_CLASS}
              onClick={() => {
                setActivation(false);
                setMessage('');
              }}
            >
              {translate('common', 'edit', locale)}
            </button>
          </div>
        </div>
      )}
    </div>
  );
}

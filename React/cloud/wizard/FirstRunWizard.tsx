// The first-run wizard: the language, then a new store with an owner PIN, a restore from the
// cloud account, or the demo. It writes what its path needs and calls `onComplete` once.
import { ArrowLeft, CheckCircle2, Loader2, Store } from 'lucide-react';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { ConfirmDialog } from '../../core/chrome/ConfirmDialog';
import { PRIMARY_BUTTON_CLASS } from '../../core/chrome/classLists';
import { CURRENCIES } from '../../core/currencies';
import { pageLocalStorage } from '../../core/session/actionContext';
import { usePOS } from '../../core/provider/usePOS';
import { translate } from '../../i18n/translate';
import { pick } from '../cloudTexts';
import { checkNewPin, FIRST_RUN_LANGUAGES, firstRunDeviceId, NEW_STORE_PATH, pathOf, previousStep, type SetupChoice, type WizardLanguage, type WizardStep } from './firstRunRules';
import { PinPadStep } from './PinPadStep';
import { RestoreSteps } from './RestoreSteps';
import { completeNewStore, startWizardDemo, type WizardHost } from './wizardActions';

export interface FirstRunResult {
  locale: string;
  currency: string;
  setupChoice: SetupChoice;
  adminUserId?: string;
}

export interface FirstRunWizardProps {
  isOpen: boolean;
  onComplete: (result: FirstRunResult) => void;
}

const TITLES: Partial<Record<WizardStep, [string, string]>> = {
  language: ['languageTitle', 'languageSubtitle'],
  setupChoice: ['setupTitle', 'setupSubtitle'],
  currency: ['currencyTitle', 'currencySubtitle'],
  createPin: ['createPinTitle', 'createPinSubtitle'],
  confirmPin: ['confirmPinTitle', 'confirmPinSubtitle'],
  restoreEmail: ['restoreTitle', 'restoreSubtitle'],
  restoreSelectBackup: ['restoreSelectBackup', 'restoreSelectBackupSubtitle'],
  restoreDownload: ['restoreDownloading', 'restoreDownloadingDesc'],
  creatingBackup: ['creatingBackup', 'creatingBackupDesc'],
};

const isTextField = (target: EventTarget | null) => target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement;

export function FirstRunWizard({ isOpen, onComplete }: FirstRunWizardProps) {
  const { state, dispatch, connectCloud, refreshAppState } = usePOS();
  const [step, setStep] = useState<WizardStep>('language');
  const [language, setLanguage] = useState<WizardLanguage>('en');
  const [choice, setChoice] = useState<SetupChoice | null>(null);
  const [currency, setCurrency] = useState('USD');
  const [custom, setCustom] = useState(false);
  const [customCode, setCustomCode] = useState('');
  const [customSymbol, setCustomSymbol] = useState('');
  const [pin, setPin] = useState('');
  const [confirm, setConfirm] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const [askDemo, setAskDemo] = useState(false);
  const completed = useRef(false);
  const deviceId = useMemo(() => firstRunDeviceId(state.shopSettings, pageLocalStorage()), [state.shopSettings]);
  const t = (key: string) => translate('firstRun', key, language);
  const host: WizardHost = useMemo(() => ({ dispatch, connectCloud, refreshAppState }), [dispatch, connectCloud, refreshAppState]);

  useEffect(() => {
    if (!isOpen) completed.current = false;
  }, [isOpen]);

  const finish = useCallback(
    (result: FirstRunResult) => {
      if (completed.current) return;
      completed.current = true;
      onComplete(result);
    },
    [onComplete],
  );

  const symbol = custom ? customSymbol : (CURRENCIES.find((entry) => entry.code === currency)?.symbol ?? '');

  const startDemo = async (confirmed: boolean) => {
    setBusy(true);
    try {
      const outcome = await startWizardDemo(host, deviceId, language, confirmed);
      if (outcome === 'needsConfirmation') {
        setAskDemo(true);
        return;
      }
      if (outcome !== 'started') throw new Error(outcome.failed);
      setStep('complete');
      setTimeout(() => finish({ locale: language, currency: 'USD', setupChoice: 'demo', adminUserId: 'demo_admin' }), 2000);
    } catch (failure) {
      console.error('Demo mode setup failed:', failure);
      window.alert(`Demo Setup Failed (iOS): ${failure instanceof Error ? failure.message : String(failure)}`);
    } finally {
      setBusy(false);
    }
  };

  const next = () => {
    if (step === 'language') setStep('setupChoice');
    else if (step === 'setupChoice' && choice && !busy) {
      if (choice === 'newStore') setStep('currency');
      else if (choice === 'restoreStore') setStep('restoreEmail');
      else void startDemo(false);
    } else if (step === 'currency' && currency) setStep('createPin');
  };

  const submitPin = () => {
    const check = checkNewPin(pin);
    if (check === 'tooShort') setError(t('pinTooShort'));
    else if (check === 'weak') setError(t('pinInvalidPattern'));
    else {
      setError('');
      setStep('confirmPin');
    }
  };

  const submitConfirm = async () => {
    if (confirm !== pin) {
      setError(t('pinMismatch'));
      return;
    }
    setBusy(true);
    try {
      const owner = await completeNewStore(host, { locale: language, currency, currencySymbol: symbol, pin });
      setStep('complete');
      setTimeout(() => finish({ locale: language, currency, setupChoice: 'newStore', adminUserId: owner.id }), 2000);
    } catch (failure) {
      console.error('Failed to create admin user:', failure);
      setError('Failed to create user. Please try again.');
    } finally {
      setBusy(false);
    }
  };

  const keyNext = useRef(next);
  keyNext.current = next;
  useEffect(() => {
    if (!isOpen) return undefined;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Enter' || isTextField(event.target)) return;
      if (step === 'language' || step === 'currency' || step === 'setupChoice') keyNext.current();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [isOpen, step]);

  if (!isOpen) return null;

  const path = choice === 'restoreStore' ? NEW_STORE_PATH : pathOf(choice);
  const dots = path.filter((entry) => entry !== 'complete');
  const back = previousStep(step, choice);
  const [title, subtitle] = TITLES[step] ?? ['completeTitle', ''];
  const completeLine = choice === 'demo' ? t('completeDemo') : choice === 'restoreStore' ? t('completeRestore') : t('completeNewStore');

  return (
    <div className="fixed inset-0 z-[300] flex items-center justify-center bg-gradient-to-br from-purple-50 to-white p-4" data-testid="first-run-wizard">
      <div role="dialog" aria-modal="true" aria-label={t(title)} className="flex max-h-full w-full max-w-xl flex-col overflow-y-auto rounded-3xl border border-gray-100 bg-white p-6 shadow-xl">
        <header className="mb-5 flex items-start gap-3">
          {back ? (
            <button type="button" aria-label={translate('common', 'back', language)} className="rounded-lg p-1 text-gray-500 hover:bg-gray-100" onClick={() => setStep(back)}>
              <ArrowLeft size={20} aria-hidden="true" />
            </button>
          ) : (
            <Store className="text-purple-600" aria-hidden="true" />
          )}
          <div className="flex-1">
            <h1 className="text-lg font-semibold">{t(title)}</h1>
            {subtitle && <p className="text-sm text-gray-500">{t(subtitle)}</p>}
          </div>
        </header>
        {step !== 'complete' && (
          <div className="mb-5 flex justify-center gap-1.5" aria-hidden="true">
            {dots.map((entry) => (
              <span key={entry} className={`h-1.5 w-6 rounded-full ${choice !== 'restoreStore' && entry === step ? 'bg-purple-600' : 'bg-gray-200'}`} />
            ))}
          </div>
        )}

        {step === 'language' && (
          <div className="grid grid-cols-2 gap-3">
            {FIRST_RUN_LANGUAGES.map((entry) => (
              <button key={entry.code} type="button" aria-pressed={language === entry.code} className={`rounded-2xl border p-4 text-left ${language === entry.code ? 'border-purple-500 bg-purple-50' : 'border-gray-200'}`} onClick={() => setLanguage(entry.code)}>
                <span className="mr-2 text-2xl">{entry.flag}</span>
                {entry.name}
              </button>
            ))}
          </div>
        )}

        {step === 'setupChoice' && (
          <div className="flex flex-col gap-3">
            {(
              [
                ['newStore', 'createNewStore', 'createNewStoreDesc'],
                ['restoreStore', 'restoreStore', 'restoreStoreDesc'],
                ['demo', 'tryDemoMode', 'tryDemoModeDesc'],
              ] as const
            ).map(([id, label, description]) => (
              <button key={id} type="button" aria-pressed={choice === id} className={`rounded-2xl border p-4 text-left ${choice === id ? 'border-purple-500 bg-purple-50' : 'border-gray-200'}`} onClick={() => setChoice(id)}>
                <span className="block font-semibold">{t(label)}</span>
                <span className="text-sm text-gray-500">{t(description)}</span>
              </button>
            ))}
          </div>
        )}

        {step === 'currency' && (
          <div className="flex flex-col gap-3">
            <div className="grid grid-cols-3 gap-2">
              {CURRENCIES.map((entry) => (
                <button
                  key={entry.code}
                  type="button"
                  aria-pressed={!custom && currency === entry.code}
                  className={`rounded-xl border p-2 text-left text-xs ${!custom && currency === entry.code ? 'border-purple-500 bg-purple-50' : 'border-gray-200'}`}
                  onClick={() => {
                    setCustom(false);
                    setCurrency(entry.code);
                  }}
                >
                  <span className="block text-base font-semibold">{entry.symbol}</span>
                  <span className="block font-medium">{entry.code}</span>
                  <span className="block truncate text-gray-500">{entry.name}</span>
                </button>
              ))}
              <button
                type="button"
                aria-pressed={custom}
                className={`rounded-xl border p-2 text-left text-xs ${custom ? 'border-purple-500 bg-purple-50' : 'border-gray-200'}`}
                onClick={() => {
                  setCustom(true);
                  if (customCode) setCurrency(customCode);
                }}
              >
                <span className="block text-base">🌐</span>
                <span className="block font-medium">{pick(language, 'Lainnya', 'Other')}</span>
                <span className="block truncate text-gray-500">{customCode || pick(language, 'Input Kode Manual', 'Manual Code Input')}</span>
              </button>
            </div>
            {custom && (
              <div className="grid grid-cols-2 gap-3">
                <label className="text-xs font-medium text-gray-600">
                  {pick(language, 'Kode (ISO)', 'Code (ISO)')}
                  <input
                    className="mt-1 w-full rounded-xl border border-gray-200 px-3 py-2 text-sm"
                    placeholder="USD"
                    value={customCode}
                    onChange={(event) => {
                      const code = event.target.value.toUpperCase().slice(0, 4);
                      setCustomCode(code);
                      setCurrency(code);
                    }}
                  />
                </label>
                <label className="text-xs font-medium text-gray-600">
                  {pick(language, 'Simbol', 'Symbol')}
                  <input className="mt-1 w-full rounded-xl border border-gray-200 px-3 py-2 text-sm" placeholder="$" value={customSymbol} onChange={(event) => setCustomSymbol(event.target.value)} />
                </label>
              </div>
            )}
          </div>
        )}

        {step === 'createPin' && (
          <PinPadStep pin={pin} error={error} locale={language} onChange={(value) => { setPin(value); setError(''); }} onSubmit={submitPin} />
        )}
        {step === 'confirmPin' && (
          <PinPadStep pin={confirm} error={error} busy={busy} locale={language} onChange={(value) => { setConfirm(value); setError(''); }} onSubmit={() => void submitConfirm()} />
        )}

        {(step === 'restoreEmail' || step === 'restoreSelectBackup' || step === 'restoreDownload' || step === 'creatingBackup') && (
          <RestoreSteps
            step={step}
            locale={language}
            deviceId={deviceId}
            host={host}
            onStep={setStep}
            onNewStore={() => {
              setChoice('newStore');
              setStep('currency');
            }}
            onRestored={() => {
              setStep('complete');
              finish({ locale: language, currency, setupChoice: 'restoreStore' });
            }}
          />
        )}

        {step === 'complete' && (
          <div className="flex flex-col items-center gap-3 py-6 text-center">
            <CheckCircle2 size={48} className="text-green-600" aria-hidden="true" />
            <h2 className="text-lg font-semibold">{t('completeTitle')}</h2>
            <p className="text-sm text-gray-600">{completeLine}</p>
            <p className="flex items-center gap-2 text-sm text-gray-500">
              <Loader2 size={16} className="animate-spin" aria-hidden="true" />
              {t('completeLoading')}
            </p>
          </div>
        )}

        {(step === 'language' || step === 'setupChoice' || step === 'currency') && (
          <button type="button" className={`${PRIMARY_BUTTON_CLASS} mt-5`} disabled={(step === 'setupChoice' && (!choice || busy)) || (step === 'currency' && !currency)} onClick={next}>
            {busy ? (
              <>
                <Loader2 size={16} className="animate-spin" aria-hidden="true" />
                {t('completeLoading')}
              </>
            ) : (
              translate('common', 'next', language)
            )}
          </button>
        )}
      </div>
      <ConfirmDialog
        show={askDemo}
        title={t('tryDemoMode')}
        message={pick(language, 'Perangkat ini sudah punya data toko. Data disimpan sebagai backup lokal dulu dan kembali saat demo berakhir.', 'This device already holds shop data. It is saved as a local backup first and comes back when the demo ends.')}
        confirmText={t('tryDemoMode')}
        cancelText={translate('common', 'cancel', language)}
        onCancel={() => setAskDemo(false)}
        onConfirm={() => {
          setAskDemo(false);
          void startDemo(true);
        }}
      />
    </div>
  );
}

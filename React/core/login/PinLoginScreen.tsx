// The PIN screen that stands in front of the application while nobody is logged in.
import { Check, Delete } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { translate } from '../../i18n/translate';
import { BrandMark } from '../chrome/BrandMark';

export const MAX_PIN_DIGITS = 12;
export const MIN_PIN_DIGITS = 4;
export const PIN_ERROR_MS = 2_000;

export interface PinLoginScreenProps {
  login: (pin: string) => Promise<boolean>;
  locale: string;
}

/** Keys are ignored while the focus is in a writable input or a text area. */
function typingElsewhere(): boolean {
  const active = document.activeElement;
  if (!active) return false;
  if (active.tagName === 'TEXTAREA') return true;
  return active.tagName === 'INPUT' && !(active as HTMLInputElement).readOnly;
}

export function PinLoginScreen({ login, locale }: PinLoginScreenProps) {
  const [pin, setPin] = useState('');
  const [error, setError] = useState(false);
  const pinRef = useRef('');
  const busy = useRef(false);
  const errorTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const t = (section: string, key: string) => translate(section, key, locale);

  const changePin = useCallback((next: string) => {
    pinRef.current = next;
    setPin(next);
  }, []);

  const clearError = useCallback(() => {
    if (errorTimer.current) clearTimeout(errorTimer.current);
    errorTimer.current = null;
    setError(false);
  }, []);

  const markError = useCallback(() => {
    if (errorTimer.current) clearTimeout(errorTimer.current);
    setError(true);
    errorTimer.current = setTimeout(() => {
      errorTimer.current = null;
      setError(false);
    }, PIN_ERROR_MS);
  }, []);

  useEffect(() => () => void (errorTimer.current && clearTimeout(errorTimer.current)), []);

  const appendDigit = useCallback(
    (digit: string) => {
      if (pinRef.current.length < MAX_PIN_DIGITS) changePin(pinRef.current + digit);
    },
    [changePin],
  );
  const dropDigit = useCallback(() => changePin(pinRef.current.slice(0, -1)), [changePin]);

  const confirm = useCallback(async () => {
    const typed = pinRef.current;
    if (typed.length < MIN_PIN_DIGITS) {
      markError();
      return;
    }
    if (busy.current) return;
    busy.current = true;
    try {
      const ok = await login(typed);
      if (!ok) {
        changePin('');
        markError();
      }
    } catch (failure) {
      console.warn('[Login] Login failed:', failure);
      changePin('');
      markError();
    } finally {
      busy.current = false;
    }
  }, [login, markError, changePin]);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (typingElsewhere()) return;
      const { key } = event;
      if (key === 'Enter') {
        event.preventDefault();
        void confirm();
      } else if (key === 'Backspace') {
        event.preventDefault();
        clearError();
        dropDigit();
      } else if (key === 'Escape' || key === 'Clear') {
        event.preventDefault();
        clearError();
        changePin('');
      } else if (/^[0-9]$/.test(key)) {
        event.preventDefault();
        clearError();
        appendDigit(key);
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [confirm, clearError, dropDigit, appendDigit, changePin]);

  const padKey = (action: () => void) => () => {
    clearError();
    action();
  };

  const digitKey = (digit: string) => (
    <button key={digit} type="button" className={PAD_KEY_CLASS} onClick={padKey(() => appendDigit(digit))}>
      {digit}
    </button>
  );

  return (
    <div className="fixed inset-0 z-[1000] flex items-center justify-center overflow-y-auto bg-gray-50 p-4" data-testid="pin-login">
      <div className="flex w-full max-w-xs flex-col items-center">
        <BrandMark size={64} />
        <h1 className="mt-4 text-2xl font-bold text-gray-900">{t('login', 'welcome')}</h1>
        <p className="mt-1 text-sm text-gray-500">{t('login', 'enterPin')}</p>
        <input
          type="password"
          readOnly
          value={pin}
          placeholder="••••"
          aria-label={t('login', 'enterPin')}
          aria-invalid={error}
          className={`mt-6 w-full rounded-2xl border-2 bg-white px-4 py-3 text-center text-2xl tracking-[0.4em] text-gray-900 outline-none ${
            error ? 'border-red-500' : 'border-gray-200'
          }`}
        />
        <p className="mt-2 h-5 text-sm font-medium text-red-600" role={error ? 'alert' : undefined}>
          {error ? t('login', 'pinError') : ''}
        </p>
        <div className="mt-4 grid w-full grid-cols-3 gap-3">
          {['1', '2', '3', '4', '5', '6', '7', '8', '9'].map(digitKey)}
          <button type="button" aria-label="⌫" className={PAD_KEY_CLASS} onClick={padKey(dropDigit)}>
            <Delete size={22} aria-hidden="true" />
          </button>
          {digitKey('0')}
          <button
            type="button"
            aria-label="OK"
            className={`${PAD_KEY_CLASS} !bg-purple-600 !text-white hover:!bg-purple-700`}
            onClick={padKey(() => void confirm())}
          >
            <Check size={24} aria-hidden="true" />
          </button>
        </div>
        <p className="mt-8 text-xs text-gray-400">{t('login', 'version')}</p>
      </div>
    </div>
  );
}

const PAD_KEY_CLASS =
  'flex h-16 items-center justify-center rounded-2xl border border-gray-200 bg-white text-2xl font-semibold text-gray-800 transition-all hover:bg-gray-100 active:scale-95';

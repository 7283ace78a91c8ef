// The PIN entry of the wizard: a masked field filled from the pad or the keyboard's digits.
import { Delete } from 'lucide-react';
import { useEffect } from 'react';
import { translate } from '../../i18n/translate';
import { PIN_MAX, PIN_MIN } from './firstRunRules';

export interface PinPadStepProps {
  pin: string;
  error: string;
  busy?: boolean;
  locale: string;
  onChange: (pin: string) => void;
  onSubmit: () => void;
}

const isTextField = (target: EventTarget | null) => target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement;

export function PinPadStep({ pin, error, busy = false, locale, onChange, onSubmit }: PinPadStepProps) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (isTextField(event.target)) return;
      if (/^\d$/.test(event.key)) onChange((pin + event.key).slice(0, PIN_MAX));
      else if (event.key === 'Backspace') onChange(pin.slice(0, -1));
      else if (event.key === 'Escape') onChange('');
      else if (event.key === 'Enter' && pin.length >= PIN_MIN && !busy) onSubmit();
      else return;
      event.preventDefault();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [pin, busy, onChange, onSubmit]);

  const press = (digit: string) => onChange((pin + digit).slice(0, PIN_MAX));
  const key = 'h-14 rounded-2xl bg-gray-100 text-xl font-semibold text-gray-800 hover:bg-gray-200 disabled:opacity-50';
  return (
    <div className="mx-auto flex w-full max-w-xs flex-col items-center gap-4">
      <input readOnly aria-label="PIN" placeholder="••••" value={'•'.repeat(pin.length)} className="w-full rounded-xl border border-gray-200 py-3 text-center text-2xl tracking-[0.5em]" />
      {error && (
        <p role="alert" className="text-sm text-red-600">
          {error}
        </p>
      )}
      <div className="grid w-full grid-cols-3 gap-3">
        {['1', '2', '3', '4', '5', '6', '7', '8', '9'].map((digit) => (
          <button key={digit} type="button" className={key} onClick={() => press(digit)}>
            {digit}
          </button>
        ))}
        <button type="button" className={`${key} text-sm`} onClick={() => onChange('')}>
          {translate('common', 'clear', locale)}
        </button>
        <button type="button" className={key} onClick={() => press('0')}>
          0
        </button>
        <button type="button" aria-label="OK" className={`${key} bg-purple-600 text-white hover:bg-purple-700`} disabled={pin.length < PIN_MIN || busy} onClick={onSubmit}>
          ✓
        </button>
      </div>
      <button type="button" aria-label={translate('common', 'delete', locale) || 'Delete'} className="text-gray-500" onClick={() => onChange(pin.slice(0, -1))}>
        <Delete size={18} aria-hidden="true" />
      </button>
    </div>
  );
}

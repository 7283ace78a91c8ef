// The time clock's PIN field and keypad. Digits come from the buttons or the keyboard (not
// while another text field has the focus); at most 8 are kept.
import { Fingerprint } from 'lucide-react';
import { useEffect, useRef } from 'react';

export const MAX_ATTENDANCE_PIN = 8;
export const MIN_ATTENDANCE_PIN = 4;

const typingElsewhere = (target: EventTarget | null): boolean => {
  if (!(target instanceof HTMLElement)) return false;
  if (target instanceof HTMLInputElement) return target.type !== 'password';
  return target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement || target.isContentEditable;
};

interface Props {
  pin: string;
  onPin: (pin: string) => void;
  onPunch: () => void;
  disabled: boolean;
  punchLabel: string;
  active: boolean;
}

export function PinKeypad({ pin, onPin, onPunch, disabled, punchLabel, active }: Props) {
  const latest = useRef({ pin, onPin, onPunch, disabled, active });
  latest.current = { pin, onPin, onPunch, disabled, active };
  const canPunch = pin.length >= MIN_ATTENDANCE_PIN && !disabled;

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const now = latest.current;
      if (!now.active || typingElsewhere(event.target)) return;
      if (/^[0-9]$/.test(event.key)) {
        if (now.pin.length < MAX_ATTENDANCE_PIN) now.onPin(now.pin + event.key);
      } else if (event.key === 'Backspace' || event.key === 'Delete') {
        now.onPin(now.pin.slice(0, -1));
      } else if (event.key === 'Escape' || event.key === 'Clear') {
        now.onPin('');
      } else if (event.key === 'Enter') {
        if (now.pin.length >= MIN_ATTENDANCE_PIN && !now.disabled) now.onPunch();
      } else {
        return;
      }
      event.preventDefault();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  const digit = (value: string) => (
    <button
      key={value}
      type="button"
      className="h-14 rounded-2xl bg-gray-100 text-xl font-semibold text-gray-800 hover:bg-gray-200"
      onClick={() => pin.length < MAX_ATTENDANCE_PIN && onPin(pin + value)}
    >
      {value}
    </button>
  );

  return (
    <div className="flex flex-col gap-3">
      <input
        type="password"
        readOnly
        aria-label="PIN"
        placeholder="••••"
        value={pin}
        className="rounded-2xl border border-gray-200 px-4 py-3 text-center text-2xl tracking-[0.5em]"
        data-testid="attendance-pin"
      />
      <div className="grid grid-cols-3 gap-2">
        {['1', '2', '3', '4', '5', '6', '7', '8', '9'].map(digit)}
        <button type="button" className="h-14 rounded-2xl bg-gray-100 text-sm font-semibold text-gray-600" onClick={() => onPin('')}>
          Clear
        </button>
        {digit('0')}
        <button
          type="button"
          disabled={!canPunch}
          aria-label={punchLabel}
          className="flex h-14 items-center justify-center rounded-2xl bg-purple-600 text-white disabled:opacity-40"
          onClick={onPunch}
          data-testid="attendance-punch"
        >
          <Fingerprint size={22} aria-hidden="true" />
        </button>
      </div>
    </div>
  );
}

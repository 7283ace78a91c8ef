// A barcode field with its camera and label-print buttons and its clash message.
import { Camera, Printer } from 'lucide-react';
import { productText } from './formTexts';

export interface BarcodeInputProps {
  value: string;
  onChange: (code: string) => void;
  onScan: () => void;
  onPrint: () => void;
  message?: string | null;
  disabled?: boolean;
  locale: string;
  label: string;
  inputRef?: React.Ref<HTMLInputElement>;
}

export function BarcodeInput({ value, onChange, onScan, onPrint, message, disabled, locale, label, inputRef }: BarcodeInputProps) {
  return (
    <div>
      <div className="flex gap-2">
        <input
          ref={inputRef}
          aria-label={label}
          aria-invalid={message ? true : undefined}
          className={`w-full rounded-xl border px-3 py-2 text-sm outline-none focus:border-purple-400 ${message ? 'border-red-400' : 'border-gray-200'}`}
          value={value}
          disabled={disabled}
          onChange={(event) => onChange(event.target.value.trim())}
        />
        <button type="button" disabled={disabled} title={productText('scanCamera', locale)} aria-label={productText('scanCamera', locale)} onClick={onScan} className="rounded-xl border border-gray-200 px-2 text-gray-600 hover:bg-gray-50">
          <Camera size={16} aria-hidden="true" />
        </button>
        <button type="button" disabled={disabled} title={productText('printLabel', locale)} aria-label={productText('printLabel', locale)} onClick={onPrint} className="rounded-xl border border-gray-200 px-2 text-gray-600 hover:bg-gray-50">
          <Printer size={16} aria-hidden="true" />
        </button>
      </div>
      {message && (
        <p role="alert" className="mt-1 text-xs text-red-600">
          {message}
        </p>
      )}
    </div>
  );
}

// Inputs of the product form for typed amounts and whole numbers.
import { type InputHTMLAttributes, useState } from 'react';
import { cleanDecimalText, cleanWholeText, isPendingDecimal, parseDecimalText, parseWholeText, settleDecimalText } from './numberText';

type BaseProps = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'type'>;

/** An amount held as text by the caller (the basic tab's price and cost). */
export function DecimalTextInput({ text, onText, ...rest }: BaseProps & { text: string; onText: (text: string) => void }) {
  return (
    <input
      {...rest}
      type="text"
      inputMode="decimal"
      value={text}
      onChange={(event) => onText(cleanDecimalText(event.target.value))}
      onBlur={() => onText(settleDecimalText(text))}
    />
  );
}

/**
 * An amount held as a number by the caller (SKU rows, tiers). While typed, the field keeps its
 * own text, so a trailing separator ("12,") is not lost; leaving it shows the plain number.
 */
export function DecimalValueInput({
  value,
  onValue,
  emptyWhenZero = false,
  ...rest
}: BaseProps & { value: number; onValue: (value: number) => void; emptyWhenZero?: boolean }) {
  const [draft, setDraft] = useState<string | null>(null);
  const shown = draft ?? (emptyWhenZero && value === 0 ? '' : String(value));
  return (
    <input
      {...rest}
      type="text"
      inputMode="decimal"
      value={shown}
      onChange={(event) => {
        const text = cleanDecimalText(event.target.value);
        setDraft(text);
        if (!isPendingDecimal(text)) onValue(parseDecimalText(text));
      }}
      onBlur={() => setDraft(null)}
    />
  );
}

/** A whole number held as text by the caller. */
export function WholeTextInput({ text, onText, ...rest }: BaseProps & { text: string; onText: (text: string) => void }) {
  return <input {...rest} type="text" inputMode="numeric" value={text} onChange={(event) => onText(cleanWholeText(event.target.value))} />;
}

/** A whole number held as a number; `emptyWhenZero` shows 0 as an empty field. */
export function WholeValueInput({
  value,
  onValue,
  emptyWhenZero = false,
  ...rest
}: BaseProps & { value: number; onValue: (value: number) => void; emptyWhenZero?: boolean }) {
  return (
    <input
      {...rest}
      type="text"
      inputMode="numeric"
      value={emptyWhenZero && value === 0 ? '' : String(value)}
      onChange={(event) => onValue(parseWholeText(event.target.value))}
    />
  );
}

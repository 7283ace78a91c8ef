// A number field that saves on every change. It keeps the typed text (so "2." or an empty
// field stay as typed) while the stored number follows it.
import { useEffect, useState } from 'react';
import { numberFromField } from './toko/shopFields';
import { Field, INPUT_CLASS } from './controls';

export function NumberField({ label, value, suffix, min, onSave }: { label: string; value: number | undefined; suffix?: string; min?: number; onSave: (value: number) => void }) {
  const stored = value ?? 0;
  const [text, setText] = useState(String(stored));
  useEffect(() => {
    setText((typed) => (numberFromField(typed) === stored ? typed : String(stored)));
  }, [stored]);
  return (
    <Field label={label} suffix={suffix}>
      <input
        type="number"
        inputMode="decimal"
        min={min}
        className={INPUT_CLASS}
        value={text}
        onChange={(event) => {
          setText(event.target.value);
          onSave(numberFromField(event.target.value));
        }}
      />
    </Field>
  );
}

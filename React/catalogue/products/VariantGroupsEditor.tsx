// Variant groups: a name each, options as chips, an input that adds an option on Enter or +.
import { useState } from 'react';
import { Plus, Trash2, X } from 'lucide-react';
import { generateId } from '../../base/ids';
import { isDuplicateVariantOption } from '../../core/catalogue/skuIdentity';
import { translate } from '../../i18n/translate';
import { productText } from './formTexts';
import type { FormVariantGroup } from './productFormModel';

export interface VariantGroupsEditorProps {
  groups: readonly FormVariantGroup[];
  onChange: (groups: FormVariantGroup[]) => void;
  locale: string;
}

/** The group with the option added; a blank text or one that repeats an option (by key) is ignored. */
export function withOption(group: FormVariantGroup, text: string): FormVariantGroup {
  const value = text.trim();
  if (value === '' || isDuplicateVariantOption(group.options, value)) return group;
  return { ...group, options: [...group.options, { id: generateId('vo'), value }] };
}

function OptionInput({ onAdd, locale }: { onAdd: (text: string) => void; locale: string }) {
  const [text, setText] = useState('');
  const add = () => {
    onAdd(text);
    setText('');
  };
  return (
    <div className="flex gap-2">
      <input
        className="w-full rounded-lg border border-gray-200 px-2 py-1.5 text-sm outline-none focus:border-purple-400"
        placeholder={translate('product', 'addVariantOption', locale)}
        aria-label={translate('product', 'addVariantOption', locale)}
        value={text}
        onChange={(event) => setText(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            event.preventDefault();
            add();
          }
        }}
      />
      <button type="button" aria-label={translate('common', 'add', locale)} onClick={add} className="rounded-lg bg-purple-600 px-2 text-white">
        <Plus size={14} aria-hidden="true" />
      </button>
    </div>
  );
}

export function VariantGroupsEditor({ groups, onChange, locale }: VariantGroupsEditorProps) {
  const replace = (index: number, group: FormVariantGroup) => onChange(groups.map((g, i) => (i === index ? group : g)));
  return (
    <div className="space-y-3">
      {groups.map((group, index) => (
        <div key={group.id} className="space-y-2 rounded-xl border border-gray-100 p-3" data-testid="variant-group">
          <div className="flex gap-2">
            <input
              className="w-full rounded-lg border border-gray-200 px-2 py-1.5 text-sm font-medium outline-none focus:border-purple-400"
              placeholder={translate('product', 'variantGroupName', locale)}
              aria-label={translate('product', 'variantGroupName', locale)}
              value={group.name}
              onChange={(event) => replace(index, { ...group, name: event.target.value })}
            />
            <button type="button" aria-label={productText('removeGroup', locale)} onClick={() => onChange(groups.filter((_, i) => i !== index))} className="p-1 text-gray-400 hover:text-red-600">
              <Trash2 size={16} aria-hidden="true" />
            </button>
          </div>
          <div className="flex flex-wrap gap-1">
            {group.options.map((option) => (
              <span key={option.id} className="inline-flex items-center gap-1 rounded-full bg-purple-50 px-2 py-0.5 text-xs text-purple-700">
                {option.value}
                <button
                  type="button"
                  aria-label={`${productText('removeOption', locale)} ${option.value}`}
                  onClick={() => replace(index, { ...group, options: group.options.filter((o) => o.id !== option.id) })}
                >
                  <X size={12} aria-hidden="true" />
                </button>
              </span>
            ))}
          </div>
          <OptionInput locale={locale} onAdd={(text) => replace(index, withOption(group, text))} />
        </div>
      ))}
      <button
        type="button"
        onClick={() => onChange([...groups, { id: generateId('vg'), name: '', options: [] }])}
        className="inline-flex items-center gap-1 rounded-xl border border-dashed border-purple-300 px-3 py-2 text-sm font-medium text-purple-600"
      >
        <Plus size={14} aria-hidden="true" /> {translate('product', 'addVariantGroup', locale)}
      </button>
    </div>
  );
}

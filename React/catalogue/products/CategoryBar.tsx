// The category chips of the inventory toolbar: add, then each category with edit and delete.
import { Pencil, Plus, X } from 'lucide-react';
import { translate } from '../../i18n/translate';
import type { Category } from '../../storage/types';

export interface CategoryBarProps {
  categories: readonly Category[];
  onAdd: () => void;
  onEdit: (category: Category) => void;
  onDelete: (category: Category) => void;
  locale: string;
}

export function CategoryBar({ categories, onAdd, onEdit, onDelete, locale }: CategoryBarProps) {
  return (
    <div className="flex items-center gap-2 overflow-x-auto pb-1">
      <button type="button" onClick={onAdd} className="inline-flex shrink-0 items-center gap-1 rounded-full border border-dashed border-purple-300 px-3 py-1 text-xs font-medium text-purple-600">
        <Plus size={12} aria-hidden="true" /> {translate('common', 'add', locale)}
      </button>
      {categories.map((category) => (
        <span key={category.id} data-testid="category-chip" className="inline-flex shrink-0 items-center gap-1 rounded-full bg-white px-3 py-1 text-xs text-gray-700 shadow-sm">
          {category.name}
          <button type="button" aria-label={`${translate('category', 'editCategory', locale)} ${category.name}`} onClick={() => onEdit(category)} className="text-gray-400 hover:text-purple-600">
            <Pencil size={12} aria-hidden="true" />
          </button>
          <button type="button" aria-label={`${translate('common', 'delete', locale)} ${category.name}`} onClick={() => onDelete(category)} className="text-gray-400 hover:text-red-600">
            <X size={12} aria-hidden="true" />
          </button>
        </span>
      ))}
    </div>
  );
}

// The expense categories: the stored value is the Indonesian word in every language.
import { translate } from '../../i18n/translate';

export interface ExpenseCategory {
  value: string;
  labelKey: string;
}

const CATEGORIES: readonly ExpenseCategory[] = [
  { value: 'Operasional', labelKey: 'categoryOperational' },
  { value: 'Gaji', labelKey: 'categorySalary' },
  { value: 'Utilitas', labelKey: 'categoryUtilities' },
  { value: 'Pembelian', labelKey: 'categoryPurchase' },
  { value: 'Lainnya', labelKey: 'categoryOther' },
];

export const DEFAULT_EXPENSE_CATEGORY = 'Operasional';

export function getExpenseCategories(): readonly ExpenseCategory[] {
  return CATEGORIES;
}

/** The label of a stored category; one that is not in the list is shown unchanged. */
export function expenseCategoryLabel(value: string, locale: string): string {
  const known = CATEGORIES.find((category) => category.value === value);
  return known ? translate('expense', known.labelKey, locale) : value;
}

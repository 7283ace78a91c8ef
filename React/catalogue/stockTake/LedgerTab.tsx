// The stock ledger: every movement, newest first, filtered by type.
import { useState } from 'react';
import { translate } from '../../i18n/translate';
import { TRANSLATIONS } from '../../i18n/translations';
import type { InventoryMovement } from '../../storage/types';
import { sessionDate } from './HistoryTab';
import { movementTypeKey } from './stockTakeModel';
import { stockTakeText } from './stockTakeTexts';

export const MOVEMENT_TYPES = ['sale', 'refund', 'stock_opname', 'manual', 'purchase'] as const;

export function movementLabel(type: string, locale: string): string {
  const key = movementTypeKey(type);
  const known = TRANSLATIONS.stockOpname?.[key] !== undefined;
  return known ? translate('stockOpname', key, locale) : type;
}

export function LedgerTab({ movements, locale }: { movements: readonly InventoryMovement[]; locale: string }) {
  const t = (key: string) => translate('stockOpname', key, locale);
  const [type, setType] = useState<string>('all');
  const shown = type === 'all' ? movements : movements.filter((movement) => movement.type === type);
  const chip = (value: string, label: string) => (
    <button key={value} type="button" aria-pressed={type === value} onClick={() => setType(value)} className={`rounded-full px-3 py-1 text-xs font-medium ${type === value ? 'bg-purple-600 text-white' : 'bg-gray-100 text-gray-600'}`}>
      {label}
    </button>
  );
  return (
    <div className="space-y-3">
      <div className="flex flex-wrap gap-2">
        {chip('all', stockTakeText('allHistory', locale))}
        {MOVEMENT_TYPES.map((value) => chip(value, movementLabel(value, locale)))}
      </div>
      {shown.length === 0 ? (
        <div className="py-16 text-center">
          <p className="text-base font-semibold text-gray-800">{t('noMovements')}</p>
          <p className="text-sm text-gray-500">{t('noMovementsDesc')}</p>
        </div>
      ) : (
        <table className="w-full rounded-2xl bg-white text-left text-sm">
          <thead className="text-xs text-gray-500">
            <tr>
              <th className="px-3 py-2">{t('date')}</th>
              <th className="px-3 py-2">{t('productAndVariant')}</th>
              <th className="px-3 py-2">{t('type')}</th>
              <th className="px-3 py-2">{t('qtyChange')}</th>
              <th className="px-3 py-2">{t('by')}</th>
            </tr>
          </thead>
          <tbody>
            {shown.map((movement) => (
              <tr key={movement.id} data-testid="movement-row" className="border-t border-gray-50">
                <td className="px-3 py-2 text-xs text-gray-500">{sessionDate(movement.createdAt, locale)}</td>
                <td className="px-3 py-2">
                  {movement.productName} <span className="text-xs text-gray-500">{movement.variantLabel}</span>
                </td>
                <td className="px-3 py-2">{movementLabel(movement.type, locale)}</td>
                <td className={`px-3 py-2 font-semibold ${movement.qtyChange > 0 ? 'text-green-600' : movement.qtyChange < 0 ? 'text-red-600' : ''}`}>
                  {movement.qtyChange > 0 ? `+${movement.qtyChange}` : movement.qtyChange}
                </td>
                <td className="px-3 py-2 text-xs">{movement.createdBy || '-'}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </div>
  );
}

// The dining configuration's settings-screen operations, each saved at once through
// `updateSettings`. Renaming a table also moves its open bills and the cart to the new name.
import { useCallback, useRef } from 'react';
import { generateId } from '../../base/ids';
import { usePOS } from '../../core/provider/usePOS';
import { DINING_DEFAULTS } from '../../core/state/initialState';
import { storage } from '../../storage/storage';
import type { DiningArea, DiningConfig } from '../../storage/types';
import { addArea, currentTables, deleteArea, isTableNameTaken, updateArea, updateTable } from '../../core/dining/diningLayout';
import { carriedByRename } from '../../core/dining/tableRename';

export function useDiningConfig() {
  const pos = usePOS();
  const { updateSettings, dispatch } = pos;
  const latest = useRef(pos.state);
  latest.current = pos.state;
  const config = (): DiningConfig => latest.current.shopSettings.diningConfig ?? { ...DINING_DEFAULTS };

  const updateDiningConfig = useCallback((patch: Partial<DiningConfig>) => updateSettings({ diningConfig: { ...config(), ...patch } }), [updateSettings]);  

  const addDiningArea = useCallback(
    async (name: string, columns: number): Promise<boolean> => {
      const next = addArea(config(), generateId('AR'), name, columns);
      if (!next) return false;
      await updateDiningConfig({ areas: next.areas });
      return true;
    },
    [updateDiningConfig],  
  );

  const updateDiningArea = useCallback((id: string, patch: Partial<DiningArea>) => updateDiningConfig({ areas: updateArea(config(), id, patch).areas }), [updateDiningConfig]);  

  const deleteDiningArea = useCallback(
    async (id: string): Promise<boolean> => {
      const next = deleteArea(config(), id);
      if (!next) return false;
      await updateDiningConfig({ areas: next.areas, tables: next.tables });
      return true;
    },
    [updateDiningConfig],  
  );

  /**
   * Renames a table: refused (false) for an empty name or one another table of the layout uses;
   * the table's open bills and the cart follow the new name.
   */
  const renameTable = useCallback(
    async (id: string, name: string): Promise<boolean> => {
      const current = config();
      const trimmed = name.trim();
      const tables = currentTables(current);
      const table = tables.find((candidate) => candidate.id === id);
      if (!table || trimmed === '' || isTableNameTaken(tables, id, trimmed)) return false;
      if (table.name === trimmed) return true;
      await updateDiningConfig({ tables: updateTable(current, id, { name: trimmed }).tables });
      const state = latest.current;
      const { bills, cartTable } = carriedByRename(tables, id, trimmed, state);
      for (const bill of bills) {
        await storage.saveDraft(bill);
        dispatch({ type: 'ADD_DRAFT', payload: bill });
      }
      if (cartTable !== state.tableNumber) dispatch({ type: 'SET_TABLE_NUMBER', payload: cartTable });
      return true;
    },
    [updateDiningConfig, dispatch],  
  );

  return { config: pos.state.shopSettings.diningConfig ?? DINING_DEFAULTS, locale: pos.locale, updateDiningConfig, addDiningArea, updateDiningArea, deleteDiningArea, renameTable };
}

// Bills hold the table's name, not its id: renaming a table carries its open bills along, so a
// table with an open bill never shows as free after a rename. Names are unique over the whole
// layout, so the bills on a table's name are that table's own.
import type { DiningTable, Draft } from '../../storage/types';

const key = (name: string | null | undefined): string => (name ?? '').trim().toLowerCase();

/** The bills standing on the old name, each moved to the new one. */
export function billsCarriedToName(drafts: readonly Draft[], oldName: string, newName: string): Draft[] {
  const old = key(oldName);
  if (old === '' || key(newName) === old) return [];
  return drafts.filter((bill) => key(bill.tableNumber) === old).map((bill) => ({ ...bill, tableNumber: newName.trim() }));
}

/** The cart's table after a rename: the new name when the cart stood on the old one. */
export function cartTableAfterRename(cartTable: string | null, oldName: string, newName: string): string | null {
  return cartTable !== null && key(cartTable) !== '' && key(cartTable) === key(oldName) ? newName.trim() : cartTable;
}

export interface RenameCarry {
  bills: Draft[];
  cartTable: string | null;
}

/**
 * What a rename of one table carries: its bills and the cart when they stand on its old name.
 * While another table of the layout still holds that name (a layout saved before names were
 * unique), the bills cannot be told apart and stay where they are, with that other table.
 */
export function carriedByRename(
  tables: readonly Pick<DiningTable, 'id' | 'name'>[],
  tableId: string,
  newName: string,
  state: { drafts: readonly Draft[]; tableNumber: string | null },
): RenameCarry {
  const table = tables.find((candidate) => candidate.id === tableId);
  const stays: RenameCarry = { bills: [], cartTable: state.tableNumber };
  if (!table) return stays;
  const shared = tables.some((other) => other.id !== tableId && key(other.name) === key(table.name));
  if (shared) return stays;
  return {
    bills: billsCarriedToName(state.drafts, table.name, newName),
    cartTable: cartTableAfterRename(state.tableNumber, table.name, newName),
  };
}

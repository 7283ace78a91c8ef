// Bills hold the table's name, not its id: renaming a table carries its open bills along, so a
// table with an open bill never shows as free after a rename.
import type { Draft } from '../../storage/types';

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

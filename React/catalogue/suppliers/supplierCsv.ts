// The suppliers' CSV export: every text quoted, the creation time as local ISO text.
import { csvQuoted, joinCsvLines } from '../../core/files/csv';
import { toLocalIsoString } from '../../core/format';
import type { Supplier } from '../../storage/types';

export const SUPPLIER_CSV_NAME = 'suppliers.csv';
export const SUPPLIER_CSV_HEADER = 'name,phone,address,notes,created_at';

export function suppliersCsv(suppliers: readonly Supplier[]): string {
  const rows = suppliers.map((supplier) =>
    [
      csvQuoted(supplier.name),
      csvQuoted(supplier.phone),
      csvQuoted(supplier.address),
      csvQuoted(supplier.notes),
      typeof supplier.createdAt === 'number' ? toLocalIsoString(supplier.createdAt) : '',
    ].join(','),
  );
  return joinCsvLines([SUPPLIER_CSV_HEADER, ...rows]);
}

/** The suppliers the screen lists: never "self"; the name (ignoring case) or the phone holds the search text. */
export function listedSuppliers(suppliers: readonly Supplier[], search: string): Supplier[] {
  const needle = search.toLowerCase();
  return suppliers.filter(
    (supplier) => supplier.id !== 'self' && ((supplier.name ?? '').toLowerCase().includes(needle) || (supplier.phone ?? '').includes(search)),
  );
}

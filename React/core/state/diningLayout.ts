// Normalising of the stored dining areas and tables, so that every screen can rely on
// complete records with grid positions that fit their area.
import type { DiningArea, DiningTable } from '../../storage/types';
import { DEFAULT_DINING_AREA } from './initialState';

type Loose = Record<string, unknown>;

const asRecord = (value: unknown): Loose => (value && typeof value === 'object' ? (value as Loose) : {});

/** A whole number of at least 1 from a positive number (or numeric text), else null. */
function positiveWhole(value: unknown): number | null {
  const number = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  if (!Number.isFinite(number) || number <= 0) return null;
  const whole = Math.floor(number);
  return whole >= 1 ? whole : null;
}

const idText = (value: unknown): string | null =>
  (typeof value === 'string' && value !== '') || typeof value === 'number' ? String(value) : null;

const trimmedText = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');

const ALLOWED_COLUMNS = new Set([2, 3, 4, 5, 6]);

export function normalizeDiningAreas(value: unknown): DiningArea[] {
  if (!Array.isArray(value)) return [{ ...DEFAULT_DINING_AREA }];
  const areas = value.map((raw, index): DiningArea => {
    const area = asRecord(raw);
    const columns = area.gridColumns;
    return {
      ...area,
      id: idText(area.id) ?? `area-${index + 1}`,
      name: trimmedText(area.name) || `Area ${index + 1}`,
      isActive: area.isActive !== false,
      gridColumns: typeof columns === 'number' && ALLOWED_COLUMNS.has(columns) ? columns : 4,
    };
  });
  return areas.length > 0 ? areas : [{ ...DEFAULT_DINING_AREA }];
}

/** Tables placed in `areas` (already normalised): unknown areas fall back to the default area. */
export function normalizeDiningTables(value: unknown, areas: readonly DiningArea[]): DiningTable[] {
  if (!Array.isArray(value)) return [];
  const defaultArea = areas.find((area) => area.isActive) ?? areas[0];
  const placedPerArea = new Map<string, number>();
  return value.map((raw, index): DiningTable => {
    const table = asRecord(raw);
    const areaId = trimmedText(table.areaId) || defaultArea?.id || DEFAULT_DINING_AREA.id;
    const columns = areas.find((area) => area.id === areaId)?.gridColumns ?? 4;
    const placed = placedPerArea.get(areaId) ?? 0;
    placedPerArea.set(areaId, placed + 1);
    const colSpan = Math.min(columns, Math.max(1, positiveWhole(table.colSpan) ?? 1));
    const rowSpan = Math.max(1, positiveWhole(table.rowSpan) ?? 1);
    const givenCol = positiveWhole(table.col);
    const givenRow = positiveWhole(table.row);
    return {
      ...table,
      id: idText(table.id) ?? `table-${index + 1}`,
      name: trimmedText(table.name) || `Table ${index + 1}`,
      capacity: positiveWhole(table.capacity) ?? 4,
      isActive: table.isActive !== false,
      areaId,
      colSpan,
      rowSpan,
      col: givenCol !== null ? Math.min(Math.max(1, columns - colSpan + 1), givenCol) : (placed % columns) + 1,
      row: givenRow ?? Math.floor(placed / columns) + 1,
    };
  });
}

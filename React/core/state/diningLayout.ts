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

const isEntry = (value: unknown): value is Loose => value !== null && typeof value === 'object' && !Array.isArray(value);

/**
 * Complete areas: id kept, else "area-main-" and its position from 1; name trimmed, else
 * "Area " and its position; active unless false; 2 … 6 columns, else 4. Entries that are no
 * record are dropped; an empty or missing list gives the default area.
 */
export function normalizeDiningAreas(value: unknown): DiningArea[] {
  if (!Array.isArray(value)) return [{ ...DEFAULT_DINING_AREA }];
  const areas = value.filter(isEntry).map((area, index): DiningArea => {
    const columns = area.gridColumns;
    return {
      ...area,
      id: idText(area.id) ?? `${DEFAULT_DINING_AREA.id}-${index + 1}`,
      name: trimmedText(area.name) || `Area ${index + 1}`,
      isActive: area.isActive !== false,
      gridColumns: typeof columns === 'number' && ALLOWED_COLUMNS.has(columns) ? columns : 4,
    };
  });
  return areas.length > 0 ? areas : [{ ...DEFAULT_DINING_AREA }];
}

/**
 * Tables placed in `areas` (already normalised). A table without area stands in the first
 * area; an area id that names no area is kept (its grid counts 4 columns). Each table without
 * a place takes the next default place of its area, and its columns always fit the area.
 */
export function normalizeDiningTables(value: unknown, areas: readonly DiningArea[]): DiningTable[] {
  if (!Array.isArray(value)) return [];
  const firstArea = areas[0]?.id ?? DEFAULT_DINING_AREA.id;
  const placedPerArea = new Map<string, number>();
  return value.map((raw, index): DiningTable => {
    const table = asRecord(raw);
    const areaId = idText(typeof table.areaId === 'string' ? table.areaId.trim() : table.areaId) ?? firstArea;
    const columns = areas.find((area) => area.id === areaId)?.gridColumns ?? 4;
    const placed = placedPerArea.get(areaId) ?? 0;
    placedPerArea.set(areaId, placed + 1);
    const colSpan = Math.min(columns, positiveWhole(table.colSpan) ?? 1);
    const rowSpan = positiveWhole(table.rowSpan) ?? 1;
    const col = positiveWhole(table.col) ?? (placed % columns) + 1;
    return {
      ...table,
      id: idText(table.id) ?? `TB-${index + 1}`,
      name: trimmedText(table.name) || `Table ${index + 1}`,
      capacity: positiveWhole(table.capacity) ?? 1,
      isActive: table.isActive !== false,
      areaId,
      colSpan,
      rowSpan,
      col: Math.min(columns - colSpan + 1, col),
      row: positiveWhole(table.row) ?? Math.floor(placed / columns) + 1,
    };
  });
}

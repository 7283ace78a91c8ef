// The dining floor as the table designer edits it: area columns, grid placement, the grid's
// rows, and the configuration changes (areas and tables) as pure functions over a
// `DiningConfig`. Records are normalised by the state's own dining normalisers.
import { normalizeDiningAreas, normalizeDiningTables } from '../state/diningLayout';
import type { DiningArea, DiningConfig, DiningTable } from '../../storage/types';

export interface GridPlace {
  col: number;
  row: number;
  colSpan: number;
  rowSpan: number;
}

export const MIN_GRID_ROWS = 4;
export const MAX_TABLE_ROW_SPAN = 4;
export const NEW_TABLE_CAPACITY = 4;
export const DEFAULT_AREA_COLUMNS = 4;
export const AREA_COLUMN_CHOICES: readonly number[] = [2, 3, 4, 5, 6];

const clamp = (value: number, low: number, high: number): number => Math.min(Math.max(value, low), Math.max(low, high));

/** The n-th table (from 0) of an area with `columns` columns, row after row. */
export function defaultPlacement(n: number, columns: number): GridPlace {
  const cols = Math.max(1, Math.floor(columns) || DEFAULT_AREA_COLUMNS);
  return { col: (n % cols) + 1, row: Math.floor(n / cols) + 1, colSpan: 1, rowSpan: 1 };
}

/** The columns of an area (the first area for an empty id); 4 when unset or outside 2 … 6. */
export function areaColumns(areaId: string | null | undefined, areas: readonly DiningArea[]): number {
  const area = areaId ? areas.find((candidate) => candidate.id === areaId) : areas[0];
  const columns = area?.gridColumns;
  return typeof columns === 'number' && AREA_COLUMN_CHOICES.includes(columns) ? columns : DEFAULT_AREA_COLUMNS;
}

/** At least 4 rows, and enough for the lowest table of the area. */
export function getDiningGridRows(tables: readonly Pick<DiningTable, 'row' | 'rowSpan'>[]): number {
  return tables.reduce((rows, table) => Math.max(rows, (table.row || 1) + (table.rowSpan || 1) - 1), MIN_GRID_ROWS);
}

/** The configuration's areas when it has some, else the default area. */
export const currentAreas = (config: Pick<DiningConfig, 'areas'> | null | undefined): DiningArea[] => normalizeDiningAreas(config?.areas);

/** Tables normalised on their areas, every table's columns kept inside its area. */
export function placeTables(tables: unknown, areas: readonly DiningArea[]): DiningTable[] {
  return normalizeDiningTables(tables, areas).map((table) => {
    const columns = areaColumns(table.areaId, areas);
    const col = clamp(table.col, 1, columns - table.colSpan + 1);
    return col === table.col ? table : { ...table, col };
  });
}

/** Every table of the configuration, normalised on its areas, active or not. */
export const currentTables = (config: Pick<DiningConfig, 'areas' | 'tables'> | null | undefined): DiningTable[] =>
  placeTables(config?.tables, currentAreas(config));

/** The tables standing in an area (a table without area belongs to the first area). */
export function tablesOfArea(tables: readonly DiningTable[], areaId: string, areas: readonly DiningArea[]): DiningTable[] {
  const first = areas[0]?.id;
  return tables.filter((table) => (table.areaId || first) === areaId);
}

const nameKey = (name: string): string => name.trim().toLowerCase();

/**
 * The name of a new table: "Meja n+1" / "Table n+1" for a layout holding n tables in all its
 * areas, counted up past any name the layout already uses. Bills find their table by name, so
 * a name is never given twice, not even in another area.
 */
export function newTableName(layoutTables: readonly Pick<DiningTable, 'name'>[], locale: string): string {
  const word = locale === 'en' ? 'Table' : 'Meja';
  const used = new Set(layoutTables.map((table) => nameKey(table.name)));
  let number = layoutTables.length + 1;
  while (used.has(nameKey(`${word} ${number}`))) number += 1;
  return `${word} ${number}`;
}

/** Another table of the layout, in any area, already carries this name (case and blanks ignored). */
export function isTableNameTaken(tables: readonly DiningTable[], tableId: string, name: string): boolean {
  const key = nameKey(name);
  return tables.some((other) => other.id !== tableId && nameKey(other.name) === key);
}

export function addArea(config: DiningConfig, id: string, name: string, columns: number): DiningConfig | null {
  const trimmed = name.trim();
  if (trimmed === '') return null;
  const gridColumns = AREA_COLUMN_CHOICES.includes(columns) ? columns : DEFAULT_AREA_COLUMNS;
  return { ...config, areas: [...currentAreas(config), { id, name: trimmed, isActive: true, gridColumns }] };
}

export function updateArea(config: DiningConfig, id: string, patch: Partial<DiningArea>): DiningConfig {
  return { ...config, areas: currentAreas(config).map((area) => (area.id === id ? { ...area, ...patch, id } : area)) };
}

/**
 * Removes an area and moves its tables to the first active remaining area (else the first
 * remaining one), keeping their place clamped into the new area's columns. Refused (null)
 * while only one area exists.
 */
export function deleteArea(config: DiningConfig, id: string): DiningConfig | null {
  const areas = currentAreas(config);
  if (areas.length <= 1 || !areas.some((area) => area.id === id)) return null;
  const remaining = areas.filter((area) => area.id !== id);
  const target = remaining.find((area) => area.isActive) ?? remaining[0];
  const first = areas[0].id;
  const moved = currentTables(config).map((table) => ((table.areaId || first) === id ? { ...table, areaId: target.id } : table));
  return { ...config, areas: remaining, tables: placeTables(moved, remaining) };
}

/** Appends a new table to an area at the default place of its count; null without the area. */
export function addTable(config: DiningConfig, id: string, areaId: string, locale: string): { config: DiningConfig; table: DiningTable } | null {
  const areas = currentAreas(config);
  if (!areas.some((area) => area.id === areaId)) return null;
  const tables = currentTables(config);
  const inArea = tablesOfArea(tables, areaId, areas);
  const table: DiningTable = {
    id,
    name: newTableName(tables, locale),
    capacity: NEW_TABLE_CAPACITY,
    isActive: true,
    areaId,
    ...defaultPlacement(inArea.length, areaColumns(areaId, areas)),
  };
  return { config: { ...config, tables: [...tables, table] }, table };
}

export function updateTable(config: DiningConfig, id: string, patch: Partial<DiningTable>): DiningConfig {
  const areas = currentAreas(config);
  const tables = currentTables(config).map((table) => (table.id === id ? { ...table, ...patch, id } : table));
  return { ...config, tables: placeTables(tables, areas) };
}

export function removeTable(config: DiningConfig, id: string): DiningConfig {
  return { ...config, tables: currentTables(config).filter((table) => table.id !== id) };
}

/** Moving a table to another area puts it at column 1, row 1, one cell. */
export const moveTableToArea = (config: DiningConfig, id: string, areaId: string): DiningConfig =>
  updateTable(config, id, { areaId, ...defaultPlacement(0, areaColumns(areaId, currentAreas(config))) });

/** A new size: the width within the area's columns, the column moved left when it no longer fits. */
export function resizeTable(config: DiningConfig, id: string, size: { colSpan?: number; rowSpan?: number }): DiningConfig {
  const table = currentTables(config).find((candidate) => candidate.id === id);
  if (!table) return config;
  const columns = areaColumns(table.areaId, currentAreas(config));
  const colSpan = clamp(Math.floor(size.colSpan ?? table.colSpan) || 1, 1, columns);
  const rowSpan = Math.max(1, Math.floor(size.rowSpan ?? table.rowSpan) || 1);
  return updateTable(config, id, { colSpan, rowSpan, col: clamp(table.col, 1, columns - colSpan + 1) });
}

/** Seats from a typed value: at least 1, 1 when it is not a number. */
export function seatsFrom(text: string): number {
  const value = Math.floor(Number(text));
  return Number.isFinite(value) && text.trim() !== '' ? Math.max(1, value) : 1;
}

export interface CanvasBox {
  width: number;
  height: number;
}

/**
 * The grid cell under a pointer at (x, y) inside the canvas, clamped so that a table of the
 * given spans stays on the canvas.
 */
export function cellAt(x: number, y: number, box: CanvasBox, columns: number, rows: number, spans: Pick<GridPlace, 'colSpan' | 'rowSpan'>): { col: number; row: number } {
  const cellWidth = box.width / columns;
  const cellHeight = box.height / rows;
  const col = Math.floor(x / cellWidth) + 1;
  const row = Math.floor(y / cellHeight) + 1;
  return { col: clamp(col, 1, columns - spans.colSpan + 1), row: clamp(row, 1, rows - spans.rowSpan + 1) };
}

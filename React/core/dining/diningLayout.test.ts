import { describe, expect, it } from 'vitest';
import { normalizeDiningAreas, normalizeDiningTables } from '../state/diningLayout';
import type { DiningConfig, DiningTable, Draft } from '../../storage/types';
import {
  addArea,
  addTable,
  areaColumns,
  cellAt,
  currentAreas,
  defaultPlacement,
  deleteArea,
  getDiningGridRows,
  isTableNameTaken,
  moveTableToArea,
  placeTables,
  removeTable,
  resizeTable,
  seatsFrom,
  tablesOfArea,
  updateTable,
} from './diningLayout';
import { billsCarriedToName, carriedByRename, cartTableAfterRename } from './tableRename';

const emptyConfig = (): DiningConfig => ({ defaultOrderType: 'take_away', autoQueueNumber: false, areas: [], tables: [] });
const area = (id: string, gridColumns: number, isActive = true) => ({ id, name: id, isActive, gridColumns });
const table = (id: string, areaId: string, patch: Partial<DiningTable> = {}): DiningTable => ({
  id,
  name: id,
  capacity: 2,
  isActive: true,
  areaId,
  col: 1,
  row: 1,
  colSpan: 1,
  rowSpan: 1,
  ...patch,
});

describe('placement and grid', () => {
  it.each([
    [0, 4, { col: 1, row: 1 }],
    [3, 4, { col: 4, row: 1 }],
    [4, 4, { col: 1, row: 2 }],
    [2, 2, { col: 1, row: 2 }],
    [7, 3, { col: 2, row: 3 }],
  ])('default placement of table %i on %i columns', (n, columns, place) => {
    expect(defaultPlacement(n, columns)).toEqual({ ...place, colSpan: 1, rowSpan: 1 });
  });

  it.each([
    [[], 4],
    [[{ row: 2, rowSpan: 2 }], 4],
    [[{ row: 4, rowSpan: 2 }], 5],
    [[{ row: 1, rowSpan: 1 }, { row: 6, rowSpan: 3 }], 8],
  ])('grid rows of %j', (tables, rows) => {
    expect(getDiningGridRows(tables)).toBe(rows);
  });

  it('area columns: the first area for an empty id, 4 when unknown', () => {
    const areas = [area('a', 3), area('b', 6)];
    expect(areaColumns('b', areas)).toBe(6);
    expect(areaColumns('', areas)).toBe(3);
    expect(areaColumns('zz', areas)).toBe(4);
  });

  it.each([
    ['a pointer in the first cell', 10, 10, { colSpan: 1, rowSpan: 1 }, { col: 1, row: 1 }],
    ['the cell under the pointer', 250, 130, { colSpan: 1, rowSpan: 1 }, { col: 3, row: 2 }],
    ['a 2-row table on a 4-row canvas reaches row 3 at most', 10, 390, { colSpan: 1, rowSpan: 2 }, { col: 1, row: 3 }],
    ['a 2-column table stays inside the columns', 390, 10, { colSpan: 2, rowSpan: 1 }, { col: 3, row: 1 }],
    ['left of or above the canvas clamps to 1', -40, -5, { colSpan: 1, rowSpan: 1 }, { col: 1, row: 1 }],
  ])('drag: %s', (_name, x, y, spans, cell) => {
    // A 4 x 4 canvas of 400 x 400: cells of 100.
    expect(cellAt(x, y, { width: 400, height: 400 }, 4, 4, spans)).toEqual(cell);
  });
});

describe('areas', () => {
  it('a shop without configuration has one "Main Area" of 4 columns; adding one stores both', () => {
    const config = emptyConfig();
    expect(currentAreas(config)).toEqual([{ id: 'area-main', name: 'Main Area', isActive: true, gridColumns: 4 }]);
    const added = addArea(config, 'AR-1', '  Floor 2 ', 3);
    expect(added?.areas).toEqual([
      { id: 'area-main', name: 'Main Area', isActive: true, gridColumns: 4 },
      { id: 'AR-1', name: 'Floor 2', isActive: true, gridColumns: 3 },
    ]);
  });

  it('adds nothing for a blank name', () => {
    expect(addArea(emptyConfig(), 'AR-1', '   ', 3)).toBeNull();
  });

  it('refuses to delete the only area', () => {
    expect(deleteArea(emptyConfig(), 'area-main')).toBeNull();
  });

  it('deleting an area moves its tables to the first active area, clamped into its columns', () => {
    const config: DiningConfig = {
      ...emptyConfig(),
      areas: [area('off', 6, false), area('main', 4), area('wide', 6)],
      tables: [table('t5', 'wide', { col: 5 }), table('t6', 'wide', { col: 6 }), table('stay', 'main', { col: 2 })],
    };
    const after = deleteArea(config, 'wide');
    expect(after?.areas.map((a) => a.id)).toEqual(['off', 'main']);
    const placed = Object.fromEntries((after?.tables ?? []).map((t) => [t.id, [t.areaId, t.col]]));
    expect(placed).toEqual({ t5: ['main', 4], t6: ['main', 4], stay: ['main', 2] });
  });
});

describe('tables', () => {
  const twoColumns = (): DiningConfig => ({ ...emptyConfig(), areas: [area('a', 2)] });

  it('three new tables on a 2-column area stand at (1,1), (2,1), (1,2) as Meja 1, 2 and 3', () => {
    let config = twoColumns();
    for (const id of ['t1', 't2', 't3']) config = addTable(config, id, 'a', 'id')!.config;
    expect(config.tables.map((t) => [t.name, t.col, t.row, t.capacity])).toEqual([
      ['Meja 1', 1, 1, 4],
      ['Meja 2', 2, 1, 4],
      ['Meja 3', 1, 2, 4],
    ]);
    expect(addTable(config, 't4', 'a', 'en')?.table.name).toBe('Table 4');
  });

  it('a new table never repeats a name left by a deleted one', () => {
    let config = twoColumns();
    for (const id of ['t1', 't2', 't3']) config = addTable(config, id, 'a', 'id')!.config;
    config = removeTable(config, 't2');
    const added = addTable(config, 't4', 'a', 'id')!;
    expect(added.table.name).toBe('Meja 4');
    const names = added.config.tables.map((t) => t.name.toLowerCase());
    expect(new Set(names).size).toBe(names.length);
  });

  it('no table without a known area', () => {
    expect(addTable(twoColumns(), 't1', 'nowhere', 'id')).toBeNull();
  });

  it('a new table takes the next free number over every area, so a second area does not start at Meja 1 again', () => {
    let config: DiningConfig = { ...emptyConfig(), areas: [area('a', 2), area('b', 3)] };
    for (const id of ['a1', 'a2']) config = addTable(config, id, 'a', 'id')!.config;
    const first = addTable(config, 'b1', 'b', 'id')!;
    expect([first.table.name, first.table.col, first.table.row]).toEqual(['Meja 3', 1, 1]);
    config = removeTable(first.config, 'a1');
    expect(addTable(config, 'b2', 'b', 'id')?.table.name).toBe('Meja 4');
  });

  it('tells a name already used anywhere in the layout, in any case and with blanks', () => {
    const config: DiningConfig = {
      ...emptyConfig(),
      areas: [area('a', 4), area('b', 4)],
      tables: [table('t1', 'a', { name: 'VIP' }), table('t2', 'a', { name: 'Meja 2' }), table('t3', 'b', { name: 'Bar' })],
    };
    const tables = normalizeDiningTables(config.tables, config.areas);
    expect(isTableNameTaken(tables, 't2', ' vip ')).toBe(true);
    expect(isTableNameTaken(tables, 't3', 'vip')).toBe(true);
    expect(isTableNameTaken(tables, 't1', 'bar')).toBe(true);
    expect(isTableNameTaken(tables, 't1', 'VIP')).toBe(false);
    expect(isTableNameTaken(tables, 't1', 'Teras 1')).toBe(false);
  });

  it.each([
    ['width 3 on a 4-column area moves column 3 to 2', { col: 3 }, { colSpan: 3 }, { col: 2, colSpan: 3, rowSpan: 1 }],
    ['width above the columns is cut to the columns', { col: 2 }, { colSpan: 9 }, { col: 1, colSpan: 4, rowSpan: 1 }],
    ['height is at least 1', { col: 1 }, { rowSpan: 0 }, { col: 1, colSpan: 1, rowSpan: 1 }],
    ['height 3 keeps the column', { col: 4 }, { rowSpan: 3 }, { col: 4, colSpan: 1, rowSpan: 3 }],
  ])('resize: %s', (_name, place, size, expected) => {
    const config: DiningConfig = { ...emptyConfig(), areas: [area('a', 4)], tables: [table('t', 'a', place)] };
    expect(resizeTable(config, 't', size).tables[0]).toMatchObject(expected);
  });

  it('moving a table to another area resets it to column 1, row 1, one cell', () => {
    const config: DiningConfig = {
      ...emptyConfig(),
      areas: [area('a', 4), area('b', 3)],
      tables: [table('t', 'a', { col: 3, row: 5, colSpan: 2, rowSpan: 2 })],
    };
    expect(moveTableToArea(config, 't', 'b').tables[0]).toMatchObject({ areaId: 'b', col: 1, row: 1, colSpan: 1, rowSpan: 1 });
  });

  it('an update is normalised: a column past the area is clamped', () => {
    const config: DiningConfig = { ...emptyConfig(), areas: [area('a', 3)], tables: [table('t', 'a')] };
    expect(updateTable(config, 't', { col: 8, row: 0 }).tables[0]).toMatchObject({ col: 3, row: 1 });
  });

  it('a table without area belongs to the first area', () => {
    const areas = [area('a', 4), area('b', 4)];
    const tables = [table('t1', ''), table('t2', 'b')];
    expect(tablesOfArea(tables, 'a', areas).map((t) => t.id)).toEqual(['t1']);
  });

  it.each([
    ['3', 3],
    ['0', 1],
    ['-2', 1],
    ['abc', 1],
    ['', 1],
    ['4.7', 4],
  ])('seats from %j', (text, seats) => {
    expect(seatsFrom(text)).toBe(seats);
  });
});

describe('normalising on the areas', () => {
  it('areas: trimmed names, columns within 2 … 6, fallbacks by position, empty entries dropped, the default area for an empty list', () => {
    expect(normalizeDiningAreas([{ id: 'x', name: '  Patio ', gridColumns: 9, isActive: false }, null, { gridColumns: 3 }])).toEqual([
      { id: 'x', name: 'Patio', gridColumns: 4, isActive: false },
      { id: 'area-main-2', name: 'Area 2', gridColumns: 3, isActive: true },
    ]);
    expect(normalizeDiningAreas([])).toEqual([{ id: 'area-main', name: 'Main Area', isActive: true, gridColumns: 4 }]);
    expect(normalizeDiningAreas([undefined, null])).toEqual([{ id: 'area-main', name: 'Main Area', isActive: true, gridColumns: 4 }]);
  });

  it.each<[string, Record<string, unknown>, Partial<DiningTable>]>([
    ['no id: "TB-" and the position', {}, { id: 'TB-2', name: 'Table 2' }],
    ['no seats: 1', { capacity: undefined }, { capacity: 1 }],
    ['0 seats: 1', { capacity: 0 }, { capacity: 1 }],
    ['seats kept', { capacity: 6 }, { capacity: 6 }],
    ['no area: the first area, even an inactive one', { areaId: '' }, { areaId: 'off' }],
    ['an unknown area kept', { areaId: 'gone' }, { areaId: 'gone' }],
  ])('tables: %s', (_name, fields, expected) => {
    const areas = normalizeDiningAreas([area('off', 4, false), area('on', 4)]);
    const tables = normalizeDiningTables([table('t1', 'on'), { areaId: 'on', ...fields }], areas);
    expect(tables[1]).toMatchObject(expected);
  });

  it('tables: default places counted per area, spans and columns clamped into the area', () => {
    const areas = normalizeDiningAreas([area('a', 2), area('b', 3)]);
    const tables = placeTables(
      [{ areaId: 'a' }, { areaId: 'b' }, { areaId: 'a' }, { areaId: 'a' }, { areaId: 'b', col: 3, colSpan: 2 }, { areaId: 'a', colSpan: 7 }],
      areas,
    );
    expect(tables.map((t) => [t.areaId, t.col, t.row, t.colSpan])).toEqual([
      ['a', 1, 1, 1],
      ['b', 1, 1, 1],
      ['a', 2, 1, 1],
      ['a', 1, 2, 1],
      ['b', 2, 1, 2],
      ['a', 1, 2, 2],
    ]);
  });
});

describe('renaming a table carries its open bills', () => {
  const bill = (id: string, tableNumber: string | null): Draft => ({
    id,
    timestamp: 1,
    items: [],
    name: id,
    manualDiscount: 0,
    manualDiscountType: 'nominal',
    source: 'local',
    tableNumber,
  });

  it('moves every bill on the old name (any case, blanks) to the new name', () => {
    const drafts = [bill('d1', '5 '), bill('d2', 'meja 5'), bill('d3', '5'), bill('d4', null)];
    expect(billsCarriedToName(drafts, '5', 'VIP 5').map((b) => [b.id, b.tableNumber, b.name])).toEqual([
      ['d1', 'VIP 5', 'd1'],
      ['d3', 'VIP 5', 'd3'],
    ]);
  });

  it('moves nothing when only the case changes or the old name is empty', () => {
    expect(billsCarriedToName([bill('d1', 'bar')], 'Bar', 'BAR')).toEqual([]);
    expect(billsCarriedToName([bill('d1', '')], '', 'X')).toEqual([]);
  });

  it.each([
    ['5', '5', 'VIP', 'VIP'],
    [' 5', '5', 'VIP', 'VIP'],
    ['6', '5', 'VIP', '6'],
    [null, '5', 'VIP', null],
  ])('cart on %j after renaming %j to %j', (cart, oldName, newName, expected) => {
    expect(cartTableAfterRename(cart, oldName, newName)).toBe(expected);
  });

  it.each<[string, DiningTable[], string[], string | null]>([
    ['a name no other table holds: its bills and the cart follow', [table('t1', 'a', { name: 'Meja 1' }), table('t2', 'b', { name: 'Meja 2' })], ['d1'], 'Teras 1'],
    [
      'a name another area still holds (an older layout): nothing moves, the bills stay with that table',
      [table('t1', 'a', { name: 'Meja 1' }), table('t2', 'b', { name: 'meja 1' })],
      [],
      'Meja 1',
    ],
  ])('%s', (_name, tables, carried, cartTable) => {
    const state = { drafts: [bill('d1', 'Meja 1'), bill('d2', 'Meja 2')], tableNumber: 'Meja 1' };
    const carry = carriedByRename(tables, 't1', 'Teras 1', state);
    expect(carry.bills.map((b) => [b.id, b.tableNumber])).toEqual(carried.map((id) => [id, 'Teras 1']));
    expect(carry.cartTable).toBe(cartTable);
  });
});

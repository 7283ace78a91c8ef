// The table designer: an area's grid with its tables, dragged into place, and the details of
// the selected table. Every change is saved at once.
import { GripVertical, Plus, Trash2 } from 'lucide-react';
import { type PointerEvent as ReactPointerEvent, useEffect, useMemo, useRef, useState } from 'react';
import { generateId } from '../../base/ids';
import type { DiningArea, DiningConfig } from '../../storage/types';
import { raiseToast } from '../../core/sale/saleContext';
import {
  addTable,
  areaColumns,
  cellAt,
  currentTables,
  getDiningGridRows,
  MAX_TABLE_ROW_SPAN,
  moveTableToArea,
  removeTable,
  resizeTable,
  seatsFrom,
  tablesOfArea,
  updateTable,
} from '../../core/dining/diningLayout';
import { designerText } from './designerTexts';

export interface TableDesignerProps {
  locale: string;
  uiRounded?: boolean;
  diningAreas: DiningArea[];
  diningConfig: DiningConfig;
  updateDiningConfig: (patch: Partial<DiningConfig>) => Promise<void> | void;
  /** Renames a table with its open bills; false when refused. Without it the name is saved alone. */
  renameTable?: (id: string, name: string) => Promise<boolean>;
}

interface Drag {
  id: string;
  colSpan: number;
  rowSpan: number;
  cell: { col: number; row: number };
}

export function TableDesigner({ locale, uiRounded = true, diningAreas, diningConfig, updateDiningConfig, renameTable }: TableDesignerProps) {
  const t = (key: Parameters<typeof designerText>[0]) => designerText(key, locale);
  const config = useMemo(() => ({ ...diningConfig, areas: diningAreas }), [diningConfig, diningAreas]);
  const tables = useMemo(() => currentTables(config), [config]);
  const [areaId, setAreaId] = useState<string | null>(diningAreas[0]?.id ?? null);
  const shownArea = diningAreas.find((area) => area.id === areaId) ?? diningAreas[0] ?? null;
  const areaTables = shownArea ? tablesOfArea(tables, shownArea.id, diningAreas) : [];
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const selected = tables.find((table) => table.id === selectedId) ?? areaTables[0] ?? tables[0] ?? null;
  const [nameDraft, setNameDraft] = useState(selected?.name ?? '');
  useEffect(() => setNameDraft(selected?.name ?? ''), [selected?.id, selected?.name]);

  const columns = shownArea ? areaColumns(shownArea.id, diningAreas) : 4;
  const rows = getDiningGridRows(areaTables);
  const canvas = useRef<HTMLDivElement | null>(null);
  const [drag, setDrag] = useState<Drag | null>(null);
  const dragRef = useRef<Drag | null>(null);
  dragRef.current = drag;
  const rounded = uiRounded ? 'rounded-xl' : '';

  const save = (next: DiningConfig) => void Promise.resolve(updateDiningConfig({ tables: next.tables })).catch((error: unknown) => console.warn('[Dining] Save failed:', error));

  // While dragging, the pointer is followed anywhere in the window; release saves the cell.
  useEffect(() => {
    if (!drag) return undefined;
    const onMove = (event: PointerEvent) => {
      const box = canvas.current?.getBoundingClientRect();
      const current = dragRef.current;
      if (!box || !current) return;
      const x = event.clientX - box.left;
      const y = event.clientY - box.top;
      if (x < 0 || y < 0 || x > box.width || y > box.height) return;
      setDrag({ ...current, cell: cellAt(x, y, box, columns, rows, current) });
    };
    const onUp = () => {
      const current = dragRef.current;
      setDrag(null);
      if (current) save(updateTable(config, current.id, current.cell));
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    return () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
    };
  }, [drag?.id]); // eslint-disable-line react-hooks/exhaustive-deps

  const startDrag = (event: ReactPointerEvent, id: string) => {
    event.preventDefault();
    const table = tables.find((candidate) => candidate.id === id);
    if (!table) return;
    setSelectedId(id);
    setDrag({ id, colSpan: table.colSpan, rowSpan: table.rowSpan, cell: { col: table.col, row: table.row } });
  };

  const add = () => {
    if (!shownArea) return;
    const added = addTable(config, generateId('TB'), shownArea.id, locale);
    if (!added) return;
    save(added.config);
    setSelectedId(added.table.id);
  };

  const commitName = async () => {
    if (!selected) return;
    const trimmed = nameDraft.trim();
    if (trimmed === '' || trimmed === selected.name) {
      setNameDraft(selected.name);
      return;
    }
    if (renameTable) {
      const done = await renameTable(selected.id, trimmed);
      if (!done) {
        raiseToast(t('nameTaken'), 'warning');
        setNameDraft(selected.name);
      }
      return;
    }
    save(updateTable(config, selected.id, { name: trimmed }));
  };

  const remove = () => {
    if (!selected) return;
    const next = removeTable(config, selected.id);
    save(next);
    const left = shownArea ? tablesOfArea(next.tables, shownArea.id, diningAreas) : [];
    setSelectedId(left[0]?.id ?? next.tables[0]?.id ?? null);
  };

  return (
    <section className={`flex flex-col gap-4 border border-gray-100 bg-white p-4 ${uiRounded ? 'rounded-2xl' : ''}`} data-testid="table-designer">
      <div className="flex flex-wrap items-start justify-between gap-3">
        <div>
          <p className="text-xs font-semibold text-purple-600">Restaurant layout</p>
          <h3 className="text-lg font-semibold">{t('designerTitle')}</h3>
          <p className="text-sm text-gray-500">{t('designerIntro')}</p>
        </div>
        <button type="button" onClick={add} disabled={!shownArea} className={`flex items-center gap-1 bg-purple-600 px-3 py-2 text-sm font-semibold text-white disabled:opacity-40 ${rounded}`}>
          <Plus size={16} aria-hidden="true" />
          {t('addTable')}
        </button>
      </div>
      <div className="flex flex-wrap gap-2">
        {diningAreas.map((area) => (
          <button
            key={area.id}
            type="button"
            aria-pressed={area.id === shownArea?.id}
            onClick={() => setAreaId(area.id)}
            className={`rounded-full px-3 py-1 text-sm ${area.id === shownArea?.id ? 'bg-purple-600 text-white' : 'border border-gray-200'}`}
          >
            {area.name}
          </button>
        ))}
      </div>
      <div className="flex flex-col gap-4 lg:flex-row">
        <div className="min-w-0 flex-1 overflow-x-auto">
          <p className="text-xs font-semibold text-gray-500">Layout canvas</p>
          <p className="mb-2 text-sm">
            {t('arrangeFor')} {shownArea?.name ?? '-'}. <span className="text-gray-500">{areaTables.length} {t('tables')}</span>
          </p>
          <div
            ref={canvas}
            data-testid="designer-canvas"
            className="relative grid select-none gap-0 bg-gray-50"
            style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`, gridTemplateRows: `repeat(${rows}, 118px)`, minWidth: Math.max(320, 108 * columns) }}
          >
            {Array.from({ length: rows * columns }, (_, index) => (
              <div key={`cell-${index}`} className="border border-dashed border-gray-200" style={{ gridColumn: (index % columns) + 1, gridRow: Math.floor(index / columns) + 1 }} />
            ))}
            {areaTables.map((table) => {
              const place = drag?.id === table.id ? drag.cell : table;
              return (
                <div
                  key={table.id}
                  data-testid="designer-table"
                  data-table-name={table.name}
                  onClick={() => setSelectedId(table.id)}
                  style={{ gridColumn: `${place.col} / span ${table.colSpan}`, gridRow: `${place.row} / span ${table.rowSpan}` }}
                  className={`relative m-1 flex flex-col justify-center border p-2 text-sm ${rounded} ${table.id === selected?.id ? 'border-purple-500 bg-purple-50' : 'border-gray-300 bg-white'} ${table.isActive ? '' : 'opacity-50'}`}
                >
                  <button type="button" aria-label="Drag" onPointerDown={(event) => startDrag(event, table.id)} className="absolute right-1 top-1 cursor-grab touch-none p-1 text-gray-400">
                    <GripVertical size={14} aria-hidden="true" />
                  </button>
                  <span className="text-xs text-gray-500">{t('table')}</span>
                  <span className="font-semibold">{table.name}</span>
                </div>
              );
            })}
          </div>
        </div>
        <div className={`flex w-full shrink-0 flex-col gap-3 bg-gray-50 p-3 text-sm lg:w-72 ${rounded}`} data-testid="table-details">
          <p className="font-semibold">{t('details')}</p>
          {selected ? (
            <>
              <label className="flex flex-col gap-1">
                {t('tableName')}
                <input
                  value={nameDraft}
                  onChange={(event) => setNameDraft(event.target.value)}
                  onBlur={() => void commitName()}
                  onKeyDown={(event) => {
                    if (event.key === 'Enter') event.currentTarget.blur();
                  }}
                  className="rounded-lg border border-gray-200 px-2 py-1"
                />
              </label>
              <label className="flex flex-col gap-1">
                Area / Floor
                <select
                  value={selected.areaId}
                  onChange={(event) => {
                    save(moveTableToArea(config, selected.id, event.target.value));
                    setAreaId(event.target.value);
                  }}
                  className="rounded-lg border border-gray-200 px-2 py-1"
                >
                  {diningAreas.map((area) => (
                    <option key={area.id} value={area.id}>
                      {area.name}
                    </option>
                  ))}
                </select>
              </label>
              <p className="flex gap-4">
                <span>Col {selected.col}</span>
                <span>Row {selected.row}</span>
              </p>
              <label className="flex flex-col gap-1">
                {t('seats')}
                <input type="number" min={1} value={selected.capacity} onChange={(event) => save(updateTable(config, selected.id, { capacity: seatsFrom(event.target.value) }))} className="rounded-lg border border-gray-200 px-2 py-1" />
              </label>
              <label className="flex flex-col gap-1">
                {t('width')}
                <select value={selected.colSpan} onChange={(event) => save(resizeTable(config, selected.id, { colSpan: Number(event.target.value) }))} className="rounded-lg border border-gray-200 px-2 py-1">
                  {Array.from({ length: areaColumns(selected.areaId, diningAreas) }, (_, i) => i + 1).map((n) => (
                    <option key={n} value={n}>
                      {n}
                      {t('cols')}
                    </option>
                  ))}
                </select>
                <span className="text-xs text-gray-500">{t('widthHint')}</span>
              </label>
              <label className="flex flex-col gap-1">
                {t('height')}
                <select value={selected.rowSpan} onChange={(event) => save(resizeTable(config, selected.id, { rowSpan: Number(event.target.value) }))} className="rounded-lg border border-gray-200 px-2 py-1">
                  {Array.from({ length: MAX_TABLE_ROW_SPAN }, (_, i) => i + 1).map((n) => (
                    <option key={n} value={n}>
                      {n}
                      {t('rows')}
                    </option>
                  ))}
                </select>
                <span className="text-xs text-gray-500">{t('heightHint')}</span>
              </label>
              <label className="flex items-start justify-between gap-2">
                <span>
                  <span className="block">Table active</span>
                  <span className="block text-xs text-gray-500">{t('activeHint')}</span>
                </span>
                <input type="checkbox" role="switch" checked={selected.isActive} onChange={() => save(updateTable(config, selected.id, { isActive: !selected.isActive }))} />
              </label>
              <button type="button" onClick={remove} className="flex items-center justify-center gap-1 rounded-lg border border-red-200 px-3 py-2 text-red-600">
                <Trash2 size={14} aria-hidden="true" />
                {t('deleteTable')}
              </button>
            </>
          ) : (
            <p className="text-gray-500">
              {t('noTablesIn')} {shownArea?.name ?? '-'}
              {t('noTablesTail')}
            </p>
          )}
        </div>
      </div>
      <p className="text-xs text-gray-500">{t('tip')}</p>
      {diningAreas.length === 0 && <p className="text-xs text-orange-600">{t('needArea')}</p>}
    </section>
  );
}

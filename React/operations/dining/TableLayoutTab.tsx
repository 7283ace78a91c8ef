// The settings screen's "tableLayout" tab: default order type, queue numbers, the dining
// areas and the table designer.
import { Trash2 } from 'lucide-react';
import { useState } from 'react';
import { usePOS } from '../../core/provider/usePOS';
import { AREA_COLUMN_CHOICES, currentAreas, currentTables, DEFAULT_AREA_COLUMNS, tablesOfArea } from '../../core/dining/diningLayout';
import { designerText } from './designerTexts';
import { TableDesigner } from './TableDesigner';
import { useDiningConfig } from './useDiningConfig';

export function TableLayoutTab() {
  const { state } = usePOS();
  const dining = useDiningConfig();
  const { locale, config } = dining;
  const t = (key: Parameters<typeof designerText>[0]) => designerText(key, locale);
  const areas = currentAreas(config);
  const tables = currentTables(config);
  const [drafts, setDrafts] = useState<Record<string, string>>({});
  const [newName, setNewName] = useState('');
  const [newColumns, setNewColumns] = useState(DEFAULT_AREA_COLUMNS);
  const run = (work: Promise<unknown>) => void work.catch((error: unknown) => console.warn('[Dining] Save failed:', error));

  const commitAreaName = (id: string, old: string) => {
    const typed = drafts[id];
    if (typed === undefined) return;
    setDrafts(({ [id]: _dropped, ...rest }) => rest);
    const trimmed = typed.trim();
    if (trimmed === '' || trimmed === old) return;
    run(Promise.resolve(dining.updateDiningArea(id, { name: trimmed })));
  };

  return (
    <div className="flex flex-col gap-4" data-testid="table-layout-tab">
      <div>
        <h2 className="text-lg font-semibold">{t('tabTitle')}</h2>
        <p className="text-sm text-gray-500">{t('tabIntro')}</p>
      </div>
      <div className="flex flex-col gap-2">
        <p className="text-sm font-semibold">{t('defaultOrderType')}</p>
        <div className="flex gap-2">
          {(['take_away', 'dine_in'] as const).map((type) => (
            <button
              key={type}
              type="button"
              aria-pressed={config.defaultOrderType === type}
              onClick={() => run(Promise.resolve(dining.updateDiningConfig({ defaultOrderType: type })))}
              className={`rounded-lg px-3 py-2 text-sm ${config.defaultOrderType === type ? 'bg-purple-600 text-white' : 'border border-gray-200'}`}
            >
              {type === 'take_away' ? t('takeAway') : t('dineIn')}
            </button>
          ))}
        </div>
      </div>
      <label className="flex items-center justify-between gap-2">
        <span>
          <span className="block text-sm font-semibold">{t('queueEnabled')}</span>
          <span className="block text-xs text-gray-500">{t('queueEnabledDesc')}</span>
        </span>
        <input type="checkbox" role="switch" checked={config.autoQueueNumber} onChange={() => run(Promise.resolve(dining.updateDiningConfig({ autoQueueNumber: !config.autoQueueNumber })))} />
      </label>
      <div className="flex flex-col gap-2">
        <p className="text-sm font-semibold">
          {t('areasTitle')} <span className="font-normal text-gray-500">{areas.length} {t('area')}</span>
        </p>
        <p className="text-xs text-gray-500">
          {t('areasExamples')} {t('areasGrid')}
        </p>
        {areas.map((area) => (
          <div key={area.id} className="flex flex-wrap items-center gap-2" data-testid="dining-area-row">
            <input
              value={drafts[area.id] ?? area.name}
              placeholder={t('areaName')}
              onChange={(event) => setDrafts((was) => ({ ...was, [area.id]: event.target.value }))}
              onBlur={() => commitAreaName(area.id, area.name)}
              onKeyDown={(event) => {
                if (event.key === 'Enter') event.currentTarget.blur();
              }}
              className="min-w-0 flex-1 rounded-lg border border-gray-200 px-2 py-1 text-sm"
            />
            <select value={area.gridColumns} onChange={(event) => run(Promise.resolve(dining.updateDiningArea(area.id, { gridColumns: Number(event.target.value) })))} className="rounded-lg border border-gray-200 px-2 py-1 text-sm">
              {AREA_COLUMN_CHOICES.map((n) => (
                <option key={n} value={n}>
                  {n}
                  {t('cols')}
                </option>
              ))}
            </select>
            <span className="hidden text-xs text-gray-500 sm:inline" data-testid="area-table-count">
              {tablesOfArea(tables, area.id, areas).length} {t('tables')}
            </span>
            <span className="text-xs text-gray-500 sm:hidden" data-testid="area-table-count-narrow">
              Total {tablesOfArea(tables, area.id, areas).length} {t('tablesTitle')}
            </span>
            <button type="button" title={t('deleteArea')} aria-label={t('deleteArea')} disabled={areas.length <= 1} onClick={() => run(dining.deleteDiningArea(area.id))} className="rounded p-1 text-red-500 disabled:opacity-30">
              <Trash2 size={16} aria-hidden="true" />
            </button>
          </div>
        ))}
        <div className="flex flex-wrap items-center gap-2">
          <input value={newName} placeholder={t('newArea')} onChange={(event) => setNewName(event.target.value)} className="min-w-0 flex-1 rounded-lg border border-gray-200 px-2 py-1 text-sm" />
          <select value={newColumns} onChange={(event) => setNewColumns(Number(event.target.value))} className="rounded-lg border border-gray-200 px-2 py-1 text-sm">
            {AREA_COLUMN_CHOICES.map((n) => (
              <option key={n} value={n}>
                {n}
                {t('cols')}
              </option>
            ))}
          </select>
          <button
            type="button"
            onClick={() =>
              run(
                dining.addDiningArea(newName, newColumns).then((added) => {
                  if (!added) return;
                  setNewName('');
                  setNewColumns(DEFAULT_AREA_COLUMNS);
                }),
              )
            }
            className="rounded-lg bg-purple-600 px-3 py-1.5 text-sm text-white"
          >
            {t('addArea')}
          </button>
        </div>
      </div>
      <TableDesigner
        locale={locale}
        uiRounded={state.shopSettings.uiRounded !== false}
        diningAreas={areas}
        diningConfig={config}
        updateDiningConfig={dining.updateDiningConfig}
        renameTable={dining.renameTable}
      />
    </div>
  );
}

// The order-source list operations of the settings tab; each answers the whole list to save.
import { getDefaultOrderSources } from '../../storage/defaults';
import { DEFAULT_SOURCE_ICON } from '../../core/orderSourceIcon';
import type { OrderSource } from '../../storage/types';

export const DEFAULT_SOURCE_COLOR = '#7C3AED';

const order = (source: OrderSource): number => (typeof source.sortOrder === 'number' ? source.sortOrder : 0);

/** The list the tab works on: the stored sources, else the defaults of the page language, by `sortOrder`. */
export function workingSources(stored: readonly OrderSource[] | undefined, locale: string): OrderSource[] {
  const list = stored && stored.length > 0 ? [...stored] : getDefaultOrderSources(locale === 'id' ? 'id' : 'en');
  return list.sort((a, b) => order(a) - order(b));
}

/** Swaps a source with its neighbour and numbers the whole list 0, 1, 2 … in the new order. */
export function moveSource(sorted: readonly OrderSource[], index: number, step: -1 | 1): OrderSource[] {
  const target = index + step;
  if (target < 0 || target >= sorted.length) return [...sorted];
  const next = [...sorted];
  [next[index], next[target]] = [next[target], next[index]];
  return next.map((source, at) => ({ ...source, sortOrder: at }));
}

export function toggleSource(sorted: readonly OrderSource[], id: string): OrderSource[] {
  return sorted.map((source) => (source.id === id ? { ...source, isActive: source.isActive === false } : source));
}

/** The id a new source gets from its name; "_2", "_3" … while it is taken. */
export function sourceIdFor(name: string, sources: readonly OrderSource[]): string {
  const slug = name.toLowerCase().replace(/[^a-z0-9]+/g, '_').replace(/^_+|_+$/g, '');
  const base = slug || `source_${sources.length + 1}`;
  const taken = new Set(sources.map((source) => source.id));
  let id = base;
  for (let n = 2; taken.has(id); n += 1) id = `${base}_${n}`;
  return id;
}

export interface SourceForm {
  name: string;
  icon: string;
  color: string;
}

/** The list after the form's save, or null for a name that is blank. */
export function saveSourceForm(sorted: readonly OrderSource[], form: SourceForm, editingId: string | null): OrderSource[] | null {
  const name = form.name.trim();
  if (name === '') return null;
  const icon = form.icon.trim() || DEFAULT_SOURCE_ICON;
  const color = form.color || DEFAULT_SOURCE_COLOR;
  if (editingId !== null) return sorted.map((source) => (source.id === editingId ? { ...source, name, icon, color } : source));
  const added: OrderSource = { id: sourceIdFor(name, sorted), name, icon, color, isActive: true, isDefault: false, sortOrder: sorted.length };
  return [...sorted, added];
}

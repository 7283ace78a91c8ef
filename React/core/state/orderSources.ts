// Which order sources a sale can take, and which one it gets for an order type.
import { getDefaultOrderSources } from '../../storage/defaults';
import type { OrderSource, OrderType } from '../../storage/types';

const sortKey = (source: OrderSource): number => (typeof source.sortOrder === 'number' ? source.sortOrder : 0);

/**
 * The sources offered: the given list (the English defaults when it is empty or not a list),
 * the active ones by `sortOrder`; all of them when none is active.
 */
export function getActiveOrderSources(sources: readonly OrderSource[] | null | undefined): OrderSource[] {
  const list = Array.isArray(sources) && sources.length > 0 ? sources : getDefaultOrderSources('en');
  const sorted = [...list].sort((a, b) => sortKey(a) - sortKey(b));
  const active = sorted.filter((source) => source.isActive !== false);
  return active.length > 0 ? active : sorted;
}

/** The source id a sale of `orderType` gets: the current one while it is offered, else a default. */
export function resolveOrderSourceId(
  orderType: OrderType | string | null | undefined,
  sources: readonly OrderSource[] | null | undefined,
  currentId: string | null | undefined,
): string {
  const active = getActiveOrderSources(sources);
  if (currentId && active.some((source) => source.id === currentId)) return currentId;
  if (orderType === 'delivery') {
    return (active.find((source) => source.id !== 'walk_in') ?? active[0])?.id ?? 'walk_in';
  }
  return (active.find((source) => source.id === 'walk_in') ?? active[0])?.id ?? 'walk_in';
}

// A screen loaded when first shown: its code is a chunk of its own, fetched on the first visit
// to its view, so the first screen does not wait for the screens it does not show.
import { lazy, Suspense, type ComponentType } from 'react';
import type { ViewScreenProps } from '../core/appShell/viewTypes';

export function lazyScreen(load: () => Promise<ComponentType<ViewScreenProps>>): ComponentType<ViewScreenProps> {
  const Loaded = lazy(async () => ({ default: await load() }));
  function LazyScreen(props: ViewScreenProps) {
    return (
      <Suspense fallback={<div className="flex-1" data-testid="screen-loading" />}>
        <Loaded {...props} />
      </Suspense>
    );
  }
  return LazyScreen;
}

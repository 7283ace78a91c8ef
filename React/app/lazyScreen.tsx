// Screens and dialogs outside the sales screen load when first shown, so the first screen
// carries only what it needs. The tables keep one line per registration.
import { lazy, Suspense, type ComponentType, type ReactNode } from 'react';

/** What shows while a screen's code arrives: an empty busy area, no text to flash. */
const SCREEN_FALLBACK = <div aria-busy="true" className="flex-1" />;

/**
 * A component of the same type as the export `name` of the module `load` imports, loading it
 * on first render and showing `fallback` meanwhile (an empty busy area by default; dialogs
 * pass null).
 */
export function lazyScreen<M extends Record<K, ComponentType<never>>, K extends keyof M & string>(
  load: () => Promise<M>,
  name: K,
  fallback: ReactNode = SCREEN_FALLBACK,
): M[K] {
  const Loaded = lazy(async () => ({ default: (await load())[name] as ComponentType<object> }));
  function LazyScreen(props: object) {
    return (
      <Suspense fallback={fallback}>
        <Loaded {...props} />
      </Suspense>
    );
  }
  LazyScreen.displayName = `Lazy(${name})`;
  // The wrapper passes every prop through, so it stands for the loaded component's type.
  return LazyScreen as unknown as M[K];
}

// Screens and dialogs outside the sales screen load when first shown, so the first screen
// carries only what it needs. The tables keep one line per registration.
import { lazy, Suspense, type ComponentType, type ReactNode } from 'react';

/** What shows while a screen's code arrives: an empty busy area, no text to flash. */
const SCREEN_FALLBACK = <div aria-busy="true" className="flex-1" />;

/**
 * A component that loads `name` from the module `load` imports on first render and shows
 * `fallback` meanwhile (an empty busy area by default; dialogs pass null).
 */
export function lazyScreen<K extends string, P extends object>(
  load: () => Promise<{ [key in NoInfer<K>]: (props: P) => ReactNode }>,
  name: K,
  fallback: ReactNode = SCREEN_FALLBACK,
): (props: P) => ReactNode {
  const Loaded = lazy(async () => {
    const component: ComponentType<P> = (await load())[name];
    return { default: component };
  });
  function LazyScreen(props: P) {
    return (
      <Suspense fallback={fallback}>
        <Loaded {...props} />
      </Suspense>
    );
  }
  LazyScreen.displayName = `Lazy(${name})`;
  return LazyScreen;
}

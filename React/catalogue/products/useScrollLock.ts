// Keeps the page behind a dialog from scrolling while it is open; the old values return after.
import { useEffect } from 'react';

export function useScrollLock(active: boolean): void {
  useEffect(() => {
    if (!active) return;
    const root = document.getElementById('root');
    const targets = [document.documentElement, document.body, root].filter((el): el is HTMLElement => el !== null);
    const saved = targets.map((el) => [el.style.overflow, el.style.overscrollBehavior] as const);
    for (const el of targets) {
      el.style.overflow = 'hidden';
      el.style.overscrollBehavior = 'none';
    }
    return () => {
      targets.forEach((el, index) => {
        el.style.overflow = saved[index][0];
        el.style.overscrollBehavior = saved[index][1];
      });
    };
  }, [active]);
}

// Installs the shortcut handler on the document (capture phase) while App is mounted and the
// application shows: behind the PIN screen the keys belong to the PIN pad.
import { useEffect, useRef } from 'react';
import { handleShortcut, type ShortcutTargets } from './shortcutHandler';

export function useShortcuts(targets: ShortcutTargets, enabled = true): void {
  const latest = useRef(targets);
  latest.current = targets;
  useEffect(() => {
    if (!enabled) return undefined;
    const onKey = (event: KeyboardEvent) => handleShortcut(event, latest.current);
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, [enabled]);
}

// Installs the shortcut handler on the document (capture phase) while App is mounted.
import { useEffect, useRef } from 'react';
import { handleShortcut, type ShortcutTargets } from './shortcutHandler';

export function useShortcuts(targets: ShortcutTargets): void {
  const latest = useRef(targets);
  latest.current = targets;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => handleShortcut(event, latest.current);
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, []);
}

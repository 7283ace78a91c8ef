// Dark mode: the class "dark" on the document element.
import type { ThemeMode } from '../../storage/types';

export const DARK_CLASS = 'dark';
export const DARK_SCHEME_QUERY = '(prefers-color-scheme: dark)';

/** Dark for "dark", and for "system" (or unset) while the system prefers dark; never while the first-run wizard is open. */
export function isDarkTheme(themeMode: ThemeMode | string | null | undefined, systemPrefersDark: boolean, wizardOpen = false): boolean {
  if (wizardOpen) return false;
  if (themeMode === 'dark') return true;
  if (themeMode === 'light') return false;
  return systemPrefersDark;
}

export function systemPrefersDark(win: Window = window): boolean {
  try {
    return typeof win.matchMedia === 'function' && win.matchMedia(DARK_SCHEME_QUERY).matches;
  } catch {
    return false;
  }
}

export function applyDarkMode(doc: Document, dark: boolean): void {
  doc.documentElement.classList.toggle(DARK_CLASS, dark);
}

/**
 * The mode the header's theme button saves: the opposite of what shows. (Read from the stored
 * mode alone, "system" on a light system would save "light" and the press would change nothing.)
 */
export function nextThemeMode(themeMode: ThemeMode | string | null | undefined, shownDark: boolean): ThemeMode {
  if (themeMode === 'light') return 'dark';
  if (themeMode === 'dark') return 'light';
  return shownDark ? 'light' : 'dark';
}

// Applies the brand palette and dark mode whenever the theme colour, the mode or the first-run
// wizard flag changes. The system preference is read at those moments only.
import { useEffect } from 'react';
import type { ThemeMode } from '../../storage/types';
import { applyBrandPalette } from './brandPalette';
import { applyDarkMode, isDarkTheme, systemPrefersDark } from './darkMode';

export function useTheme(themeColor: string | undefined, themeMode: ThemeMode | string | undefined, wizardOpen: boolean): void {
  useEffect(() => {
    applyBrandPalette(document, themeColor);
    applyDarkMode(document, isDarkTheme(themeMode, systemPrefersDark(), wizardOpen));
  }, [themeColor, themeMode, wizardOpen]);
}

// Opening a messaging or mail link: through the bridge inside the shell (its window hands the
// link to the desktop), else a hidden link in this window, else a plain navigation.
import { openExternalUrl } from '../../printing/nativeBridge';

export function openLink(url: string): void {
  if (openExternalUrl(url)) return;
  try {
    const anchor = document.createElement('a');
    anchor.href = url;
    anchor.rel = 'noopener noreferrer';
    anchor.style.display = 'none';
    document.body.appendChild(anchor);
    anchor.click();
    anchor.remove();
  } catch {
    window.location.href = url;
  }
}

// Outside links from core: the bridge's external-link opener inside the shell, else nothing.
interface LinkWindow {
  AndroidBridge?: { openExternalUrl?: (url: string) => unknown; openUrl?: (url: string) => unknown };
}

/** Hands the link to the bridge; false when there is no bridge or it refused. */
export function openThroughBridge(url: string): boolean {
  const bridge = (window as unknown as LinkWindow).AndroidBridge;
  const open = bridge?.openExternalUrl ?? bridge?.openUrl;
  if (typeof open !== 'function') return false;
  try {
    const answer = open.call(bridge, url);
    return answer !== false;
  } catch {
    return false;
  }
}

/** WhatsApp's web click-to-chat address, with the number in the path when there is one. */
export function whatsAppWebLink(number: string, text?: string): string {
  const query = text === undefined ? '' : `?text=${encodeURIComponent(text)}`;
  return `https://wa.me/${number}${query}`;
}

export function whatsAppAppLink(number: string, text: string): string {
  const phone = number ? `phone=${number}&` : '';
  return `whatsapp://send?${phone}text=${encodeURIComponent(text)}`;
}

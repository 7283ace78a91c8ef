// The support tickets' unread count for the settings menu badge: read from the support
// service when the shell mounts, and published by the support centre whenever it loads tickets.
import { useEffect, useState } from 'react';
import { getSupportUnreadCount } from '../remote/supportClient';

export const SUPPORT_UNREAD_EVENT = 'morvel-support-unread';

let latest = 0;

export function publishSupportUnreadCount(count: number): void {
  latest = Number.isFinite(count) && count > 0 ? Math.floor(count) : 0;
  window.dispatchEvent(new CustomEvent(SUPPORT_UNREAD_EVENT, { detail: latest }));
}

/** The badge text: nothing at 0, "99+" above 99. */
export function supportBadgeText(count: number): string {
  if (!(count > 0)) return '';
  return count > 99 ? '99+' : String(count);
}

export function useSupportUnreadCount(): number {
  const [count, setCount] = useState(latest);
  useEffect(() => {
    const onCount = (event: Event) => setCount(Number((event as CustomEvent<number>).detail) || 0);
    window.addEventListener(SUPPORT_UNREAD_EVENT, onCount);
    let live = true;
    void getSupportUnreadCount().then((fetched) => {
      if (live && fetched !== latest) publishSupportUnreadCount(fetched);
    });
    return () => {
      live = false;
      window.removeEventListener(SUPPORT_UNREAD_EVENT, onCount);
    };
  }, []);
  return count;
}

// The one back step (window.__onAppBack and Escape): the first open thing of this list closes.
import type { ViewName } from '../state/stateTypes';

export type BackTarget =
  | 'payment'
  | 'expense'
  | 'drafts'
  | 'productEditor'
  | 'variantPicker'
  | 'scanner'
  | 'accessDenied'
  | 'quickCustomer'
  | 'mobileSidebar'
  | 'mobileCart';

export const BACK_ORDER: readonly BackTarget[] = [
  'payment',
  'expense',
  'drafts',
  'productEditor',
  'variantPicker',
  'scanner',
  'accessDenied',
  'quickCustomer',
  'mobileSidebar',
  'mobileCart',
];

export type BackStep = { close: BackTarget } | { navigate: 'sales' } | null;

/** What the back step does now; null when nothing is left to go back from. */
export function nextBackStep(open: Readonly<Record<BackTarget, boolean>>, activeView: ViewName): BackStep {
  const target = BACK_ORDER.find((name) => open[name]);
  if (target) return { close: target };
  if (activeView !== 'sales') return { navigate: 'sales' };
  return null;
}

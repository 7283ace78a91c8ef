import { describe, expect, it, vi } from 'vitest';
import type { ViewName } from '../state/stateTypes';
import { handleShortcut, type ShortcutKey, type ShortcutTargets } from './shortcutHandler';

type Call = [string, ...unknown[]];

function targets(overrides: Partial<ShortcutTargets> = {}) {
  const calls: Call[] = [];
  const record =
    (name: string) =>
    (...args: unknown[]) =>
      void calls.push([name, ...args]);
  const t: ShortcutTargets = {
    activeView: 'sales',
    dialogOpen: false,
    helpOpen: false,
    cartCount: 2,
    isProcessing: false,
    toggleHelp: record('toggleHelp'),
    closeHelp: record('closeHelp'),
    back: () => {
      calls.push(['back']);
      return true;
    },
    navigateTo: record('navigateTo'),
    focusSearch: record('focusSearch'),
    openScanner: record('openScanner'),
    openPayment: record('openPayment'),
    openNewProduct: record('openNewProduct'),
    openQuickCustomer: record('openQuickCustomer'),
    saveToDraft: record('saveToDraft'),
    openDrafts: record('openDrafts'),
    openExpense: record('openExpense'),
    clearCart: record('clearCart'),
    ...overrides,
  };
  return { t, calls };
}

function press(spec: string, target: EventTarget | null = document.body) {
  const parts = spec.split('+');
  const key = parts.pop() ?? '';
  const event: ShortcutKey & { prevented: boolean; stopped: boolean } = {
    key: key === 'Plus' ? '+' : key,
    ctrlKey: parts.includes('Ctrl'),
    metaKey: parts.includes('Meta'),
    target,
    prevented: false,
    stopped: false,
    preventDefault() {
      this.prevented = true;
    },
    stopPropagation() {
      this.stopped = true;
    },
  };
  return event;
}

const input = () => document.createElement('input');

interface Row {
  name: string;
  key: string;
  state?: Partial<ShortcutTargets>;
  editable?: boolean;
  calls: Call[];
  prevented: boolean;
  stopped?: boolean;
}

const rows: Row[] = [
  { name: 'Escape goes back', key: 'Escape', calls: [['back']], prevented: true, stopped: true },
  { name: 'Escape closes the help first', key: 'Escape', state: { helpOpen: true, dialogOpen: true }, calls: [['closeHelp']], prevented: true, stopped: true },
  { name: 'Escape with nothing to go back to passes', key: 'Escape', state: { back: () => false }, calls: [], prevented: false },
  { name: 'F1 toggles the help', key: 'F1', calls: [['toggleHelp']], prevented: true, stopped: true },
  { name: 'F1 works in a text field and a dialog', key: 'F1', editable: true, state: { dialogOpen: true }, calls: [['toggleHelp']], prevented: true, stopped: true },
  { name: 'Ctrl+1 does nothing with a dialog open', key: 'Ctrl+1', state: { dialogOpen: true }, calls: [], prevented: false },
  { name: 'Ctrl+1 goes to sales', key: 'Ctrl+1', state: { activeView: 'reports' }, calls: [['navigateTo', 'sales']], prevented: true },
  { name: 'Command+5 goes to reports', key: 'Meta+5', calls: [['navigateTo', 'reports']], prevented: true },
  { name: 'Ctrl+0 goes to settings', key: 'Ctrl+0', calls: [['navigateTo', 'settings']], prevented: true },
  { name: 'Ctrl+9 goes to the stock take', key: 'Ctrl+9', calls: [['navigateTo', 'stockOpname']], prevented: true },
  { name: 'Ctrl+digit in a text field passes', key: 'Ctrl+2', editable: true, calls: [], prevented: false },
  { name: 'Ctrl+F focuses the search, even in a field', key: 'Ctrl+f', editable: true, calls: [['focusSearch']], prevented: true, stopped: true },
  { name: 'Ctrl+B from another view switches to sales and opens the scanner', key: 'Ctrl+b', state: { activeView: 'inventory' }, calls: [['navigateTo', 'sales'], ['openScanner']], prevented: true, stopped: true },
  { name: 'Ctrl+B on sales only opens the scanner', key: 'Ctrl+B', calls: [['openScanner']], prevented: true, stopped: true },
  { name: 'Ctrl+Enter pays', key: 'Ctrl+Enter', calls: [['openPayment']], prevented: true, stopped: true },
  { name: 'Ctrl+Enter with an empty cart passes', key: 'Ctrl+Enter', state: { cartCount: 0 }, calls: [], prevented: false },
  { name: 'Ctrl+Enter during a payment passes', key: 'Ctrl+Enter', state: { isProcessing: true }, calls: [], prevented: false },
  { name: '"/" focuses the search', key: '/', calls: [['focusSearch']], prevented: true },
  { name: '"/" in a text field is typed', key: '/', editable: true, calls: [], prevented: false },
  { name: 'F2 on inventory opens a new product', key: 'F2', state: { activeView: 'inventory' }, calls: [['openNewProduct']], prevented: true },
  { name: 'F2 on sales passes', key: 'F2', calls: [], prevented: false },
  { name: 'F4 on sales opens the quick customer', key: 'F4', calls: [['openQuickCustomer']], prevented: true },
  { name: 'F4 elsewhere passes', key: 'F4', state: { activeView: 'history' }, calls: [], prevented: false },
  { name: 'F8 pays', key: 'F8', calls: [['openPayment']], prevented: true },
  { name: 'F8 with an empty cart passes', key: 'F8', state: { cartCount: 0 }, calls: [], prevented: false },
  { name: 'Ctrl+N on inventory', key: 'Ctrl+n', state: { activeView: 'inventory' }, calls: [['openNewProduct']], prevented: true },
  { name: 'Ctrl+N elsewhere is still prevented', key: 'Ctrl+n', calls: [], prevented: true },
  { name: 'Ctrl+S saves the open bill', key: 'Ctrl+s', calls: [['saveToDraft']], prevented: true },
  { name: 'Ctrl+S with an empty cart saves nothing', key: 'Ctrl+s', state: { cartCount: 0 }, calls: [], prevented: true },
  { name: 'Ctrl+S in a text field is left to the page', key: 'Ctrl+s', editable: true, calls: [], prevented: false },
  { name: 'Ctrl+D on sales opens the open bills', key: 'Ctrl+d', calls: [['openDrafts']], prevented: true },
  { name: 'Ctrl+D elsewhere', key: 'Ctrl+d', state: { activeView: 'customers' }, calls: [], prevented: true },
  { name: 'Ctrl+E opens the expense on any view', key: 'Ctrl+e', state: { activeView: 'logs' }, calls: [['openExpense']], prevented: true },
  { name: 'Ctrl+"," opens settings', key: 'Ctrl+,', calls: [['navigateTo', 'settings']], prevented: true },
  { name: 'Ctrl+Backspace clears the cart', key: 'Ctrl+Backspace', calls: [['clearCart']], prevented: true },
  { name: 'Ctrl+Delete clears the cart', key: 'Ctrl+Delete', calls: [['clearCart']], prevented: true },
  { name: 'Ctrl+Delete off sales', key: 'Ctrl+Delete', state: { activeView: 'inventory' as ViewName }, calls: [], prevented: true },
  { name: 'a plain letter passes', key: 'a', calls: [], prevented: false },
];

describe('keyboard shortcuts', () => {
  it.each(rows)('$name', ({ key, state, editable, calls, prevented, stopped = false }) => {
    const { t, calls: made } = targets(state);
    const event = press(key, editable ? input() : document.body);
    handleShortcut(event, t);
    expect(made).toEqual(calls);
    expect(event.prevented).toBe(prevented);
    expect(event.stopped).toBe(stopped);
  });

  it('treats content-editable elements, text areas and selects as editable', () => {
    for (const tag of ['textarea', 'select']) {
      const { t, calls } = targets();
      handleShortcut(press('Ctrl+s', document.createElement(tag)), t);
      expect(calls).toEqual([]);
    }
    const { t, calls } = targets();
    const editable = document.createElement('div');
    Object.defineProperty(editable, 'isContentEditable', { value: true });
    handleShortcut(press('Ctrl+1', editable), t);
    expect(calls).toEqual([]);
    const spy = vi.fn();
    handleShortcut(press('Ctrl+1', document.createElement('div')), { ...t, navigateTo: spy });
    expect(spy).toHaveBeenCalledWith('sales');
  });
});

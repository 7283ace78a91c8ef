import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { raiseToast, TOAST_EVENT } from './toastEvent';
import { addToast, type Toast, toastDuration } from './toastList';
import { ToastProvider } from './ToastProvider';
import { type ToastContextValue, useToast } from './useToast';

let api: ToastContextValue | null = null;
function Probe() {
  api = useToast();
  return null;
}
const toastApi = (): ToastContextValue => {
  if (!api) throw new Error('not rendered');
  return api;
};

function mount() {
  return render(
    <ToastProvider>
      <Probe />
    </ToastProvider>,
  );
}

const shown = () => Array.from(document.querySelectorAll('[data-toast-type]'), (node) => node.textContent);

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(1_700_000_000_000);
  api = null;
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('toast list', () => {
  it.each([
    ['error', undefined, 3_200],
    ['warning', undefined, 3_200],
    ['success', undefined, 1_800],
    ['info', undefined, 1_800],
    ['error', 500, 500],
    ['info', 0, 0],
  ] as const)('%s with duration %s lasts %i ms', (type, given, expected) => {
    expect(toastDuration(type, given)).toBe(expected);
  });

  it('merges a repeat in place, keeping its id and taking the new duration', () => {
    let list: Toast[] = [];
    list = addToast(list, 'A', 'info', 1_800, 1).list;
    list = addToast(list, 'B', 'info', 1_800, 2).list;
    const again = addToast(list, 'A', 'info', 900, 3);
    expect(again.id).toBe('toast-1');
    expect(again.list.map((t) => [t.id, t.message, t.count, t.duration])).toEqual([
      ['toast-1', 'A', 2, 900],
      ['toast-2', 'B', 1, 1_800],
    ]);
  });

  it('does not merge the same message of another type', () => {
    const first = addToast([], 'Saved', 'info', 1_800, 1).list;
    expect(addToast(first, 'Saved', 'error', 3_200, 2).list).toHaveLength(2);
  });

  it('keeps two toasts of the same millisecond apart', () => {
    const first = addToast([], 'A', 'info', 1_800, 5);
    const second = addToast(first.list, 'B', 'info', 1_800, 5);
    const third = addToast(second.list, 'C', 'info', 1_800, 5);
    expect([first.id, second.id, third.id]).toEqual(['toast-5', 'toast-5-2', 'toast-5-3']);
  });
});

describe('ToastProvider', () => {
  it('throws outside the provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => render(<Probe />)).toThrow('useToast must be used within a ToastProvider');
  });

  it('shows the same error raised three times as one toast "x3" that ends 3.2 s after the first', () => {
    mount();
    act(() => toastApi().showToast('Printer offline', 'error'));
    act(() => vi.advanceTimersByTime(400));
    act(() => toastApi().showToast('Printer offline', 'error'));
    act(() => vi.advanceTimersByTime(400));
    act(() => toastApi().showToast('Printer offline', 'error'));
    expect(shown()).toEqual(['Printer offlinex3']);
    act(() => vi.advanceTimersByTime(3_200 - 800 - 1));
    expect(shown()).toHaveLength(1);
    act(() => vi.advanceTimersByTime(1));
    expect(shown()).toEqual([]);
  });

  it('shows at most 3: a fourth different toast pushes out the oldest', () => {
    mount();
    for (const [i, message] of ['one', 'two', 'three', 'four'].entries()) {
      vi.setSystemTime(1_700_000_000_000 + i);
      act(() => toastApi().showToast(message, 'info', 0));
    }
    expect(shown()).toEqual(['two', 'three', 'four']);
  });

  it('closes only the toast whose close button was pressed, even within one millisecond', () => {
    mount();
    act(() => {
      toastApi().showToast('first', 'success', 0);
      toastApi().showToast('second', 'success', 0);
    });
    expect(shown()).toEqual(['first', 'second']);
    fireEvent.click(screen.getAllByRole('button', { name: 'Close' })[0]);
    expect(shown()).toEqual(['second']);
  });

  it('takes the morvel-toast event with its default duration, ignoring other fields', () => {
    mount();
    act(() => {
      window.dispatchEvent(new CustomEvent(TOAST_EVENT, { detail: { message: 'Stok habis', type: 'warning', duration: 60_000 } }));
    });
    expect(screen.getByRole('status')).toHaveAttribute('data-toast-type', 'warning');
    act(() => vi.advanceTimersByTime(3_200));
    expect(shown()).toEqual([]);
  });

  it.each([
    [{ message: 'Hello' }, 'info'],
    [{ message: 'Hello', type: 'nonsense' }, 'info'],
    [{ message: 'Hello', type: 'error' }, 'error'],
  ])('an event %j shows a toast of type %s', (detail, type) => {
    mount();
    act(() => void window.dispatchEvent(new CustomEvent(TOAST_EVENT, { detail })));
    expect(screen.getByText('Hello').closest('[data-toast-type]')).toHaveAttribute('data-toast-type', type);
  });

  it('ignores an event without a message text', () => {
    mount();
    act(() => {
      window.dispatchEvent(new CustomEvent(TOAST_EVENT, { detail: { message: 42 } }));
      window.dispatchEvent(new CustomEvent(TOAST_EVENT));
    });
    expect(shown()).toEqual([]);
  });

  it('raiseToast reaches the provider', () => {
    mount();
    act(() => raiseToast('Via event', 'success'));
    expect(shown()).toEqual(['Via event']);
  });
});

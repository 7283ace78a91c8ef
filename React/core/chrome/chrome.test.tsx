import { act, cleanup, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ConfirmDialog } from './ConfirmDialog';
import { PageHeader } from './PageHeader';
import { MOBILE_QUERY, useIsMobile } from './useMediaQuery';

afterEach(cleanup);

/** A window.matchMedia whose answers the test sets, with change listeners. */
function fakeMatchMedia(initialWidth: number) {
  let width = initialWidth;
  const lists = new Map<string, { listeners: Set<() => void>; query: string }>();
  const answer = (query: string) => {
    const max = /max-width:\s*(\d+)px/.exec(query);
    const min = /min-width:\s*(\d+)px/.exec(query);
    return (!max || width <= Number(max[1])) && (!min || width >= Number(min[1]));
  };
  vi.stubGlobal('matchMedia', (query: string) => {
    const entry = lists.get(query) ?? { listeners: new Set<() => void>(), query };
    lists.set(query, entry);
    return {
      get matches() {
        return answer(query);
      },
      media: query,
      addEventListener: (_: string, fn: () => void) => entry.listeners.add(fn),
      removeEventListener: (_: string, fn: () => void) => entry.listeners.delete(fn),
    };
  });
  return (next: number) => {
    width = next;
    lists.forEach((entry) => entry.listeners.forEach((fn) => fn()));
  };
}

describe('ConfirmDialog', () => {
  it('renders nothing while hidden', () => {
    const { container } = render(<ConfirmDialog show={false} message="m" onConfirm={vi.fn()} onCancel={vi.fn()} />);
    expect(container).toBeEmptyDOMElement();
  });

  it('shows its defaults, cancel on the left and confirm on the right', () => {
    const onConfirm = vi.fn();
    const onCancel = vi.fn();
    render(<ConfirmDialog show message="Hapus produk?" onConfirm={onConfirm} onCancel={onCancel} />);
    expect(screen.getByRole('heading')).toHaveTextContent('Konfirmasi');
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Batal', 'OK']);
    fireEvent.click(screen.getByText('OK'));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(onCancel).not.toHaveBeenCalled();
    fireEvent.click(screen.getByText('Batal'));
    expect(onCancel).toHaveBeenCalledTimes(1);
  });

  it('drops an empty title', () => {
    render(<ConfirmDialog show title="" message="x" confirmText="Ya" cancelText="Tidak" onConfirm={vi.fn()} onCancel={vi.fn()} />);
    expect(screen.queryByRole('heading')).toBeNull();
    expect(screen.getAllByRole('button').map((b) => b.textContent)).toEqual(['Tidak', 'Ya']);
  });
});

describe('PageHeader', () => {
  it('shows title, subtitle and actions and adds the class', () => {
    const { container } = render(<PageHeader title="Inventori" subtitle="20 produk" actions={<button type="button">Tambah</button>} className="mb-4" />);
    expect(screen.getByRole('heading')).toHaveTextContent('Inventori');
    expect(screen.getByText('20 produk')).toBeInTheDocument();
    expect(screen.getByRole('button')).toHaveTextContent('Tambah');
    expect(container.firstElementChild).toHaveClass('mb-4');
  });
});

describe('useIsMobile', () => {
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    [320, true],
    [639, true],
    [640, false],
    [1280, false],
  ])('at %i px wide is %s', (width, expected) => {
    fakeMatchMedia(width);
    expect(renderHook(() => useIsMobile()).result.current).toBe(expected);
  });

  it('follows the window through the media-query listener', () => {
    const resize = fakeMatchMedia(1280);
    const { result } = renderHook(() => useIsMobile());
    expect(result.current).toBe(false);
    act(() => resize(500));
    expect(result.current).toBe(true);
    expect(MOBILE_QUERY).toBe('(max-width: 639px)');
  });
});

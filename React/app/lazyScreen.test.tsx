// A lazily loaded screen shows its fallback until its module arrives, then the named export
// with every prop it was given; a module that fails to load reaches the nearest error boundary.
import { act, cleanup, render, screen } from '@testing-library/react';
import { Component, type ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lazyScreen } from './lazyScreen';

afterEach(() => cleanup());

function Greeting({ name, onClose }: { name: string; onClose: () => void }) {
  return (
    <button type="button" onClick={onClose}>
      Hello {name}
    </button>
  );
}

function deferredModule() {
  let arrive: (module: { Greeting: typeof Greeting; Other: () => ReactNode }) => void = () => undefined;
  const load = vi.fn(() => new Promise<{ Greeting: typeof Greeting; Other: () => ReactNode }>((done) => (arrive = done)));
  return { load, arrive: (module: Parameters<typeof arrive>[0]) => arrive(module) };
}

class Boundary extends Component<{ children: ReactNode }, { failed: string | null }> {
  state = { failed: null as string | null };
  static getDerivedStateFromError(error: Error) {
    return { failed: error.message };
  }
  render() {
    return this.state.failed ? <p>failed: {this.state.failed}</p> : this.props.children;
  }
}

describe('lazyScreen', () => {
  it.each([
    ['the busy area by default', undefined, () => expect(document.querySelector('[aria-busy="true"]')).not.toBeNull()],
    ['nothing for a dialog', null, () => expect(document.body.textContent).toBe('')],
  ])('shows %s while loading, then the named export with its props', async (_label, fallback, fallbackShown) => {
    const module = deferredModule();
    const Lazy = lazyScreen(module.load, 'Greeting', fallback);
    const onClose = vi.fn();
    render(<Lazy name="Sari" onClose={onClose} />);
    fallbackShown();
    await act(async () => module.arrive({ Greeting, Other: () => 'other' }));
    (await screen.findByRole('button', { name: 'Hello Sari' })).click();
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('loads its module once, on first render, however often it is shown', async () => {
    const module = deferredModule();
    const Lazy = lazyScreen(module.load, 'Greeting');
    expect(module.load).not.toHaveBeenCalled();
    const { rerender } = render(<Lazy name="A" onClose={() => undefined} />);
    await act(async () => module.arrive({ Greeting, Other: () => 'other' }));
    await screen.findByText('Hello A');
    rerender(<Lazy name="B" onClose={() => undefined} />);
    expect(screen.getByText('Hello B')).toBeTruthy();
    cleanup();
    render(<Lazy name="C" onClose={() => undefined} />);
    expect(screen.getByText('Hello C')).toBeTruthy();
    expect(module.load).toHaveBeenCalledTimes(1);
  });

  it('hands a failed load to the error boundary around it', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const Lazy = lazyScreen(() => Promise.reject<{ Greeting: typeof Greeting }>(new Error('chunk missing')), 'Greeting');
    render(
      <Boundary>
        <Lazy name="A" onClose={() => undefined} />
      </Boundary>,
    );
    expect(await screen.findByText('failed: chunk missing')).toBeTruthy();
  });
});

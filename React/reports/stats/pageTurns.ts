// A wait that gives the page its turn: the charts draw after the page has drawn and answered.
import { nextTask } from '../../storage/readInSlices';

/** Resolves in the first task after the next frame has been drawn. */
export function afterNextFrame(): Promise<void> {
  if (typeof requestAnimationFrame === 'undefined') return nextTask();
  return new Promise((resolve) => requestAnimationFrame(() => void nextTask().then(resolve)));
}

// Waits until the page has drawn what was just rendered: the next animation frame, then a task
// after it, so work started then runs after that frame's paint instead of delaying it.
import { nextTask } from '../storage/readInSlices';

export function afterPaint(): Promise<void> {
  // A hidden page draws no frames; its work need not wait for one.
  if (typeof requestAnimationFrame !== 'function' || typeof document === 'undefined' || document.hidden) return nextTask();
  return new Promise((resolve) => {
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      document.removeEventListener('visibilitychange', finish);
      void nextTask().then(resolve);
    };
    // Hidden before the frame came: nothing is drawn until it shows again, so go on now.
    document.addEventListener('visibilitychange', finish);
    requestAnimationFrame(finish);
  });
}

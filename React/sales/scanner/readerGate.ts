// What the in-page reader does with each detection: the code filter, one code per 1,500 ms in
// keep-open mode (the same code stays in front of the camera), or one code and close.
import { isAcceptableCode } from './codeFilter';

export const ACCEPTANCE_GAP_MS = 1500;

export interface ReaderGateDeps {
  keepOpen: boolean;
  onScan(code: string): void;
  /** Stops the reader (one-code mode, before the code is handed on). */
  stop(): void;
  onClose(): void;
  setTimer?: (run: () => void, ms: number) => unknown;
}

export interface ReaderGate {
  readonly running: boolean;
  readonly locked: boolean;
  /** The reader has started. */
  started(): void;
  /** The reader stopped: nothing more is accepted until it starts again. */
  stopped(): void;
  detected(code: unknown): void;
}

export function createReaderGate(deps: ReaderGateDeps): ReaderGate {
  const setTimer = deps.setTimer ?? ((run: () => void, ms: number) => setTimeout(run, ms));
  let running = false;
  let locked = false;
  return {
    get running() {
      return running;
    },
    get locked() {
      return locked;
    },
    started() {
      running = true;
      locked = false;
    },
    stopped() {
      running = false;
      locked = false;
    },
    detected(code) {
      if (!running || locked) return;
      if (!isAcceptableCode(code)) return;
      locked = true;
      if (deps.keepOpen) {
        deps.onScan(code);
        setTimer(() => {
          if (running) locked = false;
        }, ACCEPTANCE_GAP_MS);
        return;
      }
      deps.stop();
      deps.onScan(code);
      deps.onClose();
    },
  };
}

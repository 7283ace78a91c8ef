// Types of shopSteps.mjs for the Playwright side.
export declare const ADMIN: { readonly name: string; readonly pin: string };

export declare const SHOWN: {
  readonly pinScreen: string;
  readonly salesScreen: string;
  readonly noOpenShift: string;
  readonly openShift: string;
  readonly startButton: string;
  readonly linesDrawn: string;
  readonly reportsShown: string;
  readonly allChosen: string;
};

export interface SlowCall {
  method: string;
  sql: string;
  ms: number;
}

export interface PageTiming {
  eventTiming: boolean;
  longTaskTiming: boolean;
  presses: number;
  events: { interaction: number; name: string; duration: number }[];
  longTasks: number[];
  stalls: number[];
  slowCalls: SlowCall[];
}

export interface InteractionFigures {
  eventTiming: boolean;
  interactions: number;
  slowInteractions: number;
  p95: number | null;
  longTaskTiming: boolean;
  longTasksOver200: number;
  longestTask: number;
  stallsOver200: number;
  longestStall: number;
  slowCalls: SlowCall[];
}

export interface SalesRead {
  answerMs: number;
  parsedMs: number;
  chars: number;
  rows: number;
  /** The same rows read in row-id ranges of each size, two calls in flight, each parsed: the whole read and its longest call. */
  ranged?: { rowsPerRange: number; ms: number; calls: number; longestMs: number; rows: number }[];
}

export declare function countShown(counted: number): string;
export declare function armScript(name: string, shown: string, fromNavigation?: boolean): string;
export declare function stepTime(name: string): number | null;
export declare function observeInteractions(): void;
export declare function interactionsSeen(): PageTiming | null;
export declare function readAllSales(): Promise<SalesRead>;
export declare function interactionFigures(timing: PageTiming | null): InteractionFigures | null;

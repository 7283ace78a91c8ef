// Types of ownerSteps.mjs for the Playwright side.
export interface TextMark {
  text?: string;
  match?: string;
  button?: boolean;
  heading?: boolean;
  count?: number;
}

export interface ShownSpec {
  marks: TextMark[];
  within?: string | null;
  absent?: string[];
  noStatus?: string | null;
}

export declare function shownInOrder(spec: ShownSpec): string;
export declare function observeLongTasks(): void;
export declare function longestTaskOfStep(args: { name: string; settleMs: number }): Promise<number | null>;
export declare function noteArmed(name: string): void;

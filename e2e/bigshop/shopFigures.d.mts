// Types of shopFigures.mjs for the Playwright side.
import type { InteractionFigures, SalesRead } from './shopSteps.mjs';

export type StepKey = 'resumed' | 'pin' | 'shiftScreen' | 'shiftOpened' | 'linesDrawn' | 'countTyped' | 'reports' | 'allPeriod';

export type ToolTimes = Record<string, { ms: number; bytes: number }>;

export interface ShopFigures {
  shop: 'empty' | 'large';
  products: number;
  sales: number;
  dbBytes: number;
  steps: Partial<Record<StepKey, number[]>>;
  tool: ToolTimes | null;
  salesRead: SalesRead | null;
  interactions: InteractionFigures | null;
}

export interface RunFigures {
  empty?: ShopFigures;
  large?: ShopFigures;
}

export declare const TOOL_READS: readonly string[];
export declare function median(values: number[] | undefined): number | null;
export declare function toolTimes(file: string, runs?: number): Promise<ToolTimes>;
export declare function saveFigures(file: string, figures: RunFigures): Promise<void>;
export declare function loadFigures(file: string): Promise<RunFigures | null>;
export declare function printRun(title: string, run: RunFigures, factor: number): void;

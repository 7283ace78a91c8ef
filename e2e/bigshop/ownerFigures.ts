// The owner's screens' figures (scripts/bench-owner-screens): each step's rounds and the table
// of their medians and maxima beside the goals. Printed, never asserted.
import { writeFile } from 'node:fs/promises';

/**
 * What a step's goal is: a panel (drawn from figures the screen already holds) is to show within
 * 300 ms of its click; every step, once its data has arrived, is to hold the page in no task
 * over 200 ms. A read step waits for the store's reads first, so its time has no goal here.
 */
export type GoalKind = 'panel' | 'read';

export const PANEL_GOAL_MS = 300;
export const TASK_GOAL_MS = 200;

/** One round of a step: the time to content and the longest task, or how long it was waited for. */
export type StepRound =
  | { content: number; longestTask: number | null }
  | { timedOutAfter: number; beforeClick: boolean };

export interface StepFigures {
  key: string;
  label: string;
  goal: GoalKind;
  rounds: StepRound[];
}

export interface OwnerRun {
  size: Record<string, number>;
  dbBytes: number;
  origin: string;
  rounds: number;
  settleMs: number;
  longTaskTiming: boolean;
  steps: StepFigures[];
}

const median = (values: number[]): number | null => {
  if (values.length === 0) return null;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const max = (values: number[]): number | null => (values.length === 0 ? null : Math.max(...values));
const ms = (value: number | null): string => (value === null ? '-' : `${Math.round(value)} ms`);
const seconds = (value: number): string => `${Math.round(value / 1000)} s`;

function verdict(step: StepFigures, contentMax: number | null, taskMax: number | null, timedOut: number): string {
  const parts: string[] = [];
  if (step.goal === 'panel') parts.push(timedOut > 0 || contentMax === null ? `${PANEL_GOAL_MS} ms NOT met` : contentMax <= PANEL_GOAL_MS ? `${PANEL_GOAL_MS} ms met` : `${PANEL_GOAL_MS} ms NOT met`);
  parts.push(timedOut > 0 || taskMax === null ? `task ${TASK_GOAL_MS} ms ${taskMax === null && timedOut === 0 ? 'not measured' : 'NOT met'}` : taskMax <= TASK_GOAL_MS ? `task ${TASK_GOAL_MS} ms met` : `task ${TASK_GOAL_MS} ms NOT met`);
  return parts.join(', ');
}

/** The table: per step, median and max time to content and longest task, the goals and the timeouts. */
export function printOwnerRun(run: OwnerRun): void {
  const { size } = run;
  console.log(
    `\nThe owner's screens, Chromium through the dev host: ${size.products} products, ${size.sales} sales over a year (${size.deliveries} deliveries), ` +
      `${size.customers} customers, ${size.stockTakes} stock takes of ${size.stockTakeLines} lines, ${size.activityLogs} log entries ` +
      `(${(run.dbBytes / 1048576).toFixed(1)} MiB file, ${run.origin}); ${run.rounds} rounds`,
  );
  const head = `  ${'step'.padEnd(56)} ${'to content: median'.padStart(18)} ${'max'.padStart(9)}   ${'longest task: median'.padStart(20)} ${'max'.padStart(9)}   goals`;
  console.log(head);
  for (const step of run.steps) {
    const done = step.rounds.filter((round): round is Extract<StepRound, { content: number }> => 'content' in round);
    const late = step.rounds.filter((round): round is Extract<StepRound, { timedOutAfter: number }> => 'timedOutAfter' in round);
    const contents = done.map((round) => round.content);
    const tasks = done.map((round) => round.longestTask).filter((task): task is number => task !== null);
    const contentMax = max(contents);
    const taskMax = max(tasks);
    const contentText = done.length === 0 && late.length > 0 ? 'timed out'.padStart(18) : ms(median(contents)).padStart(18);
    const maxText = done.length === 0 && late.length > 0 ? '-'.padStart(9) : ms(contentMax).padStart(9);
    let line = `  ${step.label.padEnd(56)} ${contentText} ${maxText}   ${ms(median(tasks)).padStart(20)} ${ms(taskMax).padStart(9)}   ${verdict(step, contentMax, taskMax, late.length)}`;
    if (late.length > 0) {
      const waited = max(late.map((round) => round.timedOutAfter)) ?? 0;
      const where = late.some((round) => round.beforeClick) ? ', some before their click' : '';
      line += `; timed out in ${late.length} of ${step.rounds.length} rounds (waited ${seconds(waited)}${where})`;
    }
    console.log(line);
  }
  console.log(
    `  (time to content: from the click's or key's event time stamp to the first frame that shows the content; longest task: the page's long tasks ` +
      `from that press to ${run.settleMs} ms after the content showed${run.longTaskTiming ? '' : ' - this engine reports none'}. Goals: a panel drawn within ` +
      `${PANEL_GOAL_MS} ms of its click; no task over ${TASK_GOAL_MS} ms after the data has arrived - the reads steps' tasks count from the press, their reads included)`,
  );
}

export async function saveOwnerRun(file: string, run: OwnerRun): Promise<void> {
  await writeFile(file, JSON.stringify(run, null, 1));
}

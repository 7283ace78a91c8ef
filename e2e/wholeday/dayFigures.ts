// The shop day benchmark's reporter (scripts/bench-day): once every day has run, prints for
// each project the day's duration and each step's, side by side, with the time the page's
// main thread was blocked in long tasks during the step, then the slowest
// interactions of each day (from the page's Event Timing, recorded by dayBench.ts) with the
// step they fell in, and the 95th percentile over all interactions of the day.
import type { FullResult, Reporter, TestCase, TestResult, TestStep } from '@playwright/test/reporter';
import { INTERACTIONS_ATTACHMENT, type DayInteractions, type SlowEvent } from './dayBench';

interface Day {
  project: string;
  title: string;
  status: string;
  duration: number;
  start: number;
  steps: { title: string; start: number; duration: number }[];
  interactions: DayInteractions | null;
}

interface Interaction {
  names: string;
  target: string;
  duration: number;
  at: number;
}

const seconds = (ms: number) => `${(ms / 1000).toFixed(1)} s`;

/**
 * One row per interaction (a press of a pointer or a key): its slowest event stands for it,
 * with every event name it had. Events of no interaction (hovering) are left out.
 */
function interactionsOf(events: SlowEvent[]): Interaction[] {
  const byId = new Map<string, Interaction>();
  events.forEach((event) => {
    if (!event.interaction) return;
    const key = event.interaction;
    const known = byId.get(key);
    if (!known) byId.set(key, { names: event.name, target: event.target, duration: event.duration, at: event.at });
    else {
      if (!known.names.split('+').includes(event.name)) known.names += `+${event.name}`;
      if (event.duration > known.duration) Object.assign(known, { target: event.target, duration: event.duration, at: event.at });
    }
  });
  return [...byId.values()];
}

/** The 95th percentile over all the day's interactions; those not reported took under 16 ms. */
function percentile95(slow: number[], all: number): string {
  const count = Math.max(all, slow.length);
  if (count === 0) return 'no interactions';
  const rank = Math.ceil(0.95 * count);
  const fast = count - slow.length;
  if (rank <= fast) return `under 16 ms (${slow.length} of ${count} interactions at 16 ms or more)`;
  const sorted = [...slow].sort((a, b) => a - b);
  return `${Math.round(sorted[rank - fast - 1])} ms (${slow.length} of ${count} interactions at 16 ms or more)`;
}

/** The day's duration; for a day that failed, how far it came and how long that took. */
function wholeDay(day: Day): string {
  if (day.status === 'passed') return seconds(day.duration);
  const last = day.steps.at(-1);
  if (!last) return `${day.status} before its first step`;
  return `${day.status} in step ${day.steps.length}, ${seconds(last.start - day.start)} to it`;
}

/** The page's long tasks within a step: their sum and the longest. */
function blocked(day: Day, step: Day['steps'][number]): string {
  const tasks = (day.interactions?.longTasks ?? []).filter((task) => task.at >= step.start && task.at <= step.start + step.duration);
  if (tasks.length === 0) return '';
  const sum = tasks.reduce((total, task) => total + task.duration, 0);
  return ` (blocked ${seconds(sum)}, max ${Math.round(Math.max(...tasks.map((task) => task.duration)))} ms)`;
}

function stepAt(day: Day, at: number): string {
  return day.steps.find((step) => at >= step.start && at <= step.start + step.duration)?.title ?? '(between steps)';
}

/**
 * The day itself: from the end of the fixtures' setup (the dev host, the printers, a shop's
 * past written into the database) to the start of their teardown.
 */
function dayTime(result: TestResult): { start: number; duration: number } {
  const before = result.steps.find((step) => step.category === 'hook' && step.title === 'Before Hooks');
  const after = result.steps.find((step) => step.category === 'hook' && step.title === 'After Hooks');
  const start = before ? before.startTime.getTime() + before.duration : result.startTime.getTime();
  const end = after ? after.startTime.getTime() : result.startTime.getTime() + result.duration;
  return { start, duration: end - start };
}

export default class DayFigures implements Reporter {
  private days: Day[] = [];

  onTestEnd(test: TestCase, result: TestResult): void {
    const attachment = result.attachments.find((item) => item.name === INTERACTIONS_ATTACHMENT && item.body);
    this.days.push({
      project: test.parent.project()?.name ?? '',
      title: test.title,
      status: result.status,
      ...dayTime(result),
      steps: result.steps
        .filter((step: TestStep) => step.category === 'test.step')
        .map((step) => ({ title: step.title, start: step.startTime.getTime(), duration: step.duration })),
      interactions: attachment?.body ? ({ longTasks: [], ...JSON.parse(attachment.body.toString('utf8')) } as DayInteractions) : null,
    });
  }

  onEnd(_result: FullResult): void {
    const lines: string[] = ['', '[bench] the whole shop day'];
    const titles = [...new Set(this.days.map((day) => day.title))];
    for (const title of titles) {
      const days = this.days.filter((day) => day.title === title);
      lines.push('', `[bench] ${title}`);
      const width = Math.max(44, ...days.flatMap((day) => day.steps.map((step) => step.title.length)));
      lines.push(`  ${''.padEnd(width)}${days.map((day) => day.project.padStart(44)).join('')}`);
      lines.push(`  ${'whole day'.padEnd(width)}${days.map((day) => wholeDay(day).padStart(44)).join('')}`);
      const stepTitles = [...new Set(days.flatMap((day) => day.steps.map((step) => step.title)))];
      for (const step of stepTitles) {
        const cells = days.map((day) => {
          const found = day.steps.find((entry) => entry.title === step);
          return (found ? `${seconds(found.duration)}${blocked(day, found)}` : '-').padStart(44);
        });
        lines.push(`  ${step.padEnd(width)}${cells.join('')}`);
      }
      for (const day of days) {
        if (!day.interactions) continue;
        const interactions = interactionsOf(day.interactions.events).sort((a, b) => b.duration - a.duration);
        lines.push(`  slowest interactions, ${day.project}: p95 ${percentile95(interactions.map((entry) => entry.duration), day.interactions.interactions)}`);
        for (const entry of interactions.slice(0, 5)) {
          lines.push(`    ${String(Math.round(entry.duration)).padStart(6)} ms  ${entry.names} on ${entry.target}  (${stepAt(day, entry.at)})`);
        }
      }
    }
    console.log(lines.join('\n'));
  }
}

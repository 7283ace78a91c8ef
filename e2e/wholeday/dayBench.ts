// The shop day's benchmark hooks, off unless the benchmark's configuration sets them:
// `earlierRecords` writes a shop's past (a large catalogue, many sales before today) into the
// database before the day's page opens, and `interactionTiming` records every slow
// interaction of the day with the page's Event Timing (entries of 16 ms and more, with the
// count of all interactions) and the page's long tasks, attached to the result as `day-interactions` for the figures
// reporter.
import type { BrowserContext, Fixtures, Page, PlaywrightTestArgs, PlaywrightTestOptions, PlaywrightWorkerArgs, PlaywrightWorkerOptions } from '@playwright/test';
import type { Devhost } from '../fixtures/devhost';
import { seedEarlierRecords, type EarlierRecords } from './earlierRecords';

export interface SlowEvent {
  name: string;
  target: string;
  duration: number;
  /** Wall-clock milliseconds of the event's start, to place it in the day's steps. */
  at: number;
  /** The interaction it belongs to in its document, '' for none. */
  interaction: string;
}

/** A stretch of 50 ms or more in which the page's main thread did nothing else. */
export interface LongTask {
  at: number;
  duration: number;
}

export interface DayInteractions {
  /** Every pointer press and key press of the day, slow or not. */
  interactions: number;
  events: SlowEvent[];
  longTasks: LongTask[];
}

export const INTERACTIONS_ATTACHMENT = 'day-interactions';

export interface DayBenchOptions {
  earlierRecords: EarlierRecords | null;
  interactionTiming: boolean;
}

type DayBenchFixtures = DayBenchOptions & { dayBench: void };
type BaseArgs = PlaywrightTestArgs & PlaywrightTestOptions & { devhost: Devhost };

// Runs in every document of the day's context before its own scripts.
function observeSlowEvents(): void {
  const report = (window as unknown as { __dayBenchReport?: (kind: 'event' | 'interaction' | 'longtask', event?: unknown) => void }).__dayBenchReport;
  if (!report || !('PerformanceEventTiming' in window)) return;
  const documentId = Math.random().toString(36).slice(2);
  const describe = (node: Node | null): string => {
    if (!(node instanceof Element)) return '(gone)';
    const testId = node.closest('[data-testid]')?.getAttribute('data-testid');
    const label = node.getAttribute('aria-label') ?? (node.textContent ?? '').trim().replace(/\s+/g, ' ').slice(0, 40);
    return [node.tagName.toLowerCase(), testId ? `[${testId}]` : '', label ? ` "${label}"` : ''].join('');
  };
  // An entry's target is gone once the screen removed it: the one the event had is kept by its time stamp.
  const targets = new Map<number, string>();
  for (const type of ['pointerdown', 'pointerup', 'click', 'keydown', 'keyup']) {
    window.addEventListener(
      type,
      (event) => {
        if (targets.size > 500) targets.clear();
        targets.set(event.timeStamp, describe(event.target as Node | null));
        if (type === 'pointerdown' || type === 'keydown') report('interaction');
      },
      { capture: true },
    );
  }
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries() as PerformanceEventTiming[]) {
      const id = (entry as PerformanceEventTiming & { interactionId?: number }).interactionId ?? 0;
      report('event', {
        name: entry.name,
        target: entry.target?.isConnected ? describe(entry.target) : (targets.get(entry.startTime) ?? '(gone)'),
        duration: entry.duration,
        at: performance.timeOrigin + entry.startTime,
        interaction: id ? `${documentId}:${id}` : '',
      });
    }
  }).observe({ type: 'event', durationThreshold: 16, buffered: true } as PerformanceObserverInit);
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) report('longtask', { at: performance.timeOrigin + entry.startTime, duration: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
}

/**
 * Keeps the day's page in front. A link the day opens (a courier's chat) comes up as a page of
 * its own, and the page behind it paints about once a second: every wait for its next paint
 * would count that second. The shell opens such links in the desktop's browser, beside its window.
 */
function keepInFront(context: BrowserContext, page: Page): void {
  context.on('page', (opened) => {
    if (opened !== page) void page.bringToFront().catch(() => undefined);
  });
}

async function recordInteractions(context: BrowserContext, log: DayInteractions): Promise<void> {
  await context.exposeBinding('__dayBenchReport', (_source, kind: 'event' | 'interaction' | 'longtask', entry?: SlowEvent | LongTask) => {
    if (kind === 'interaction') log.interactions += 1;
    else if (kind === 'longtask' && entry) log.longTasks.push(entry);
    else if (entry) log.events.push(entry as SlowEvent);
  });
  await context.addInitScript(observeSlowEvents);
}

export const dayBenchFixtures: Fixtures<DayBenchFixtures, PlaywrightWorkerArgs & PlaywrightWorkerOptions, BaseArgs> = {
  earlierRecords: [null, { option: true }],
  interactionTiming: [false, { option: true }],
  // The past is written before the test's own time starts: the day's timeout is the day's.
  dayBench: [
    async ({ earlierRecords, interactionTiming, browser, context, page, devhost }, use, testInfo) => {
      if (earlierRecords) await seedEarlierRecords(browser, devhost, earlierRecords);
      const log: DayInteractions = { interactions: 0, events: [], longTasks: [] };
      if (interactionTiming) {
        await recordInteractions(context, log);
        keepInFront(context, page);
      }
      await use();
      if (interactionTiming) await testInfo.attach(INTERACTIONS_ATTACHMENT, { body: JSON.stringify(log), contentType: 'application/json' });
    },
    { auto: true, timeout: 600_000 },
  ],
};

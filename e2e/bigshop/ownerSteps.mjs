// The owner's screens as the page shows them (scripts/bench-owner-screens): what each step
// waits for, read by the texts and roles the screens give (never by class names: how a long
// list is drawn may change, its texts stay), and the page's long tasks with their start times.
// Every function handed to the page is self-contained: the driver sends its source text.

/**
 * A page-side predicate, as source text: the document's text nodes, walked in document order,
 * hold every mark of `marks` in that order. A mark is `{ text }` (the node's trimmed text equals
 * it) or `{ match }` (a regular expression's source the trimmed text matches), optionally with
 * `button: true` (the node lies inside a button), `heading: true` (inside a heading) and `count`
 * (that many such nodes, one after another in the walk). `within` names a dialog
 * (`[role="dialog"]` with that accessible name, '*' for any): the walk then covers only that
 * dialog. `absent` lists texts no node may hold; `noStatus` a text that no `[role="status"]`
 * element may show (a screen's loading note). Only text that shows counts: a screen kept in the
 * page but hidden (so as not to be drawn again) is passed over. The walk stops at the last mark,
 * so a list of thousands of rows below it is not read every frame.
 */
export function shownInOrder({ marks, within = null, absent = [], noStatus = null }) {
  return `() => (${pageShownInOrder})(${JSON.stringify({ marks, within, absent, noStatus })})`;
}

function pageShownInOrder({ marks, within, absent, noStatus }) {
  const shows = (element) => element !== null && (typeof element.checkVisibility === 'function' ? element.checkVisibility({ visibilityProperty: true }) : element.getClientRects().length > 0);
  if (noStatus !== null && [...document.querySelectorAll('[role="status"]')].some((status) => (status.textContent ?? '').trim() === noStatus && shows(status))) return false;
  let root = document.body;
  if (within !== null) {
    root = [...document.querySelectorAll('[role="dialog"]')].find((dialog) => within === '*' || dialog.getAttribute('aria-label') === within) ?? null;
    if (root === null) return false;
  }
  const tests = marks.map((mark) => ({ ...mark, pattern: mark.match ? new RegExp(mark.match) : null, seen: 0 }));
  let next = 0;
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = (node.nodeValue ?? '').trim();
    if (text === '') continue;
    if (absent.includes(text) && shows(node.parentElement)) return false;
    if (next >= tests.length) {
      if (absent.length === 0) return true;
      continue;
    }
    const mark = tests[next];
    const inside = (selector) => node.parentElement?.closest(selector) != null;
    const holds =
      (mark.pattern ? mark.pattern.test(text) : text === mark.text) &&
      (!mark.button || inside('button, [role="button"]')) &&
      (!mark.heading || inside('h1, h2, h3, h4, h5, h6, [role="heading"]'));
    if (!holds || !shows(node.parentElement)) continue;
    mark.seen += 1;
    if (mark.seen >= (mark.count ?? 1)) next += 1;
  }
  return next >= tests.length;
}

/**
 * Page side: records every long task from here on with its start (ms since the page's time
 * origin) and duration, where the engine reports long tasks.
 */
export function observeLongTasks() {
  if (window.__ownerTasks) return;
  const tasks = { supported: (PerformanceObserver.supportedEntryTypes ?? []).includes('longtask'), list: [] };
  window.__ownerTasks = tasks;
  if (!tasks.supported) return;
  new PerformanceObserver((entries) => {
    for (const entry of entries.getEntries()) tasks.list.push({ start: entry.startTime, duration: entry.duration });
  }).observe({ type: 'longtask', buffered: true });
}

/**
 * Page side: waits `settleMs` after the step's content showed (a timer: a task holding the page
 * delays it) and a frame after that, then gives the longest long task that ran between the
 * step's start (epoch ms, as the step watch records it) and now; 0 when none, null when the
 * engine reports no long tasks.
 */
export async function longestTaskOfStep({ name, settleMs }) {
  await new Promise((resolve) => setTimeout(resolve, settleMs));
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const tasks = window.__ownerTasks;
  const step = window.__shopSteps?.[name];
  if (!tasks?.supported) return null;
  // A step whose watch never started counts from when it was armed (tasks of the driver's own
  // before then are not the page's answer to the step).
  const from = (step?.start ?? step?.armed ?? 0) - performance.timeOrigin;
  let longest = 0;
  for (const task of tasks.list) {
    if (task.start + task.duration > from) longest = Math.max(longest, task.duration);
  }
  return longest;
}

/** Page side: notes when a step was armed, for a step whose press the page never saw. */
export function noteArmed(name) {
  const step = window.__shopSteps?.[name];
  if (step) step.armed = performance.timeOrigin + performance.now();
}

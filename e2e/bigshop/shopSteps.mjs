// The large shop's steps as the page shows them, shared by the Chromium run (Playwright) and
// the real window (WebDriver): what each step waits for on screen, read by the texts and roles
// the screens give, and the page-side watches that time them on the page's own clock. Every
// function handed to the page is self-contained: both drivers send its source text.

/** The shop's admin, who logs in by PIN. */
export const ADMIN = { name: 'Admin Toko', pin: '2468' };

/** What the screen shows once each step is done; page-side predicates, as source text. */
export const SHOWN = {
  pinScreen: `() => (document.body?.textContent ?? '').includes('Masukkan PIN Kasir')`,
  salesScreen: `() => document.querySelector('[data-view="sales"]') !== null && !(document.body?.textContent ?? '').includes('Masukkan PIN Kasir')`,
  noOpenShift: `() => (document.body?.textContent ?? '').includes('Tidak ada shift aktif')`,
  openShift: `() => (document.body?.textContent ?? '').includes('Shift Aktif') && ![...document.querySelectorAll('[role="dialog"]')].some((d) => (d.textContent ?? '').includes('Masukkan kas awal'))`,
  startButton: `() => [...document.querySelectorAll('button')].some((b) => b.textContent?.trim() === 'Mulai Opname')`,
  linesDrawn: `() => document.querySelector('input[aria-label^="Hitung "]') !== null`,
  reportsShown: `() => [...document.querySelectorAll('[role="group"]')].some((g) => g.getAttribute('aria-label') === 'Periode' && [...g.querySelectorAll('button')].some((b) => b.textContent?.trim() === 'Semua'))`,
  allChosen: `() => [...document.querySelectorAll('[role="group"][aria-label="Periode"] button')].some((b) => b.textContent?.trim() === 'Semua' && b.getAttribute('aria-pressed') === 'true')`,
};

/**
 * The stock take's strip "Sudah Dihitung <counted>/<total>" once it counts `counted` lines. The
 * strip is found once and kept (searching a page of thousands of lines every frame would be
 * timed too); it is found again when the screen replaced it.
 */
export function countShown(counted) {
  return `(() => {
    const find = () => {
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.nodeValue?.includes('Sudah Dihitung')) return node.parentElement;
      }
      return null;
    };
    let strip = null;
    return () => {
      if (!strip?.isConnected) strip = find();
      return strip !== null && new RegExp('Sudah Dihitung\\\\s*${counted}\\\\s*/').test(strip.textContent ?? '');
    };
  })()`;
}

/**
 * The script that arms the watch of one step in the page, for either driver to run; `shown` is
 * one of the predicates above.
 */
export function armScript(name, shown, fromNavigation = false) {
  return `(${armStep})(${JSON.stringify(name)}, ${shown}, ${fromNavigation})`;
}

/**
 * Page side: arms the watch of one step. The next key or pointer press starts it (its event's
 * time stamp); the first animation frame in which `shown` holds ends it. With `fromNavigation`
 * the step starts at the document's navigation instead (a start of the program).
 */
function armStep(name, check, fromNavigation) {
  const steps = (window.__shopSteps ??= {});
  const clock = () => performance.timeOrigin + performance.now();
  const step = { start: fromNavigation ? performance.timeOrigin : null, end: null };
  steps[name] = step;
  if (!fromNavigation) {
    const begin = (event) => {
      if (step.start !== null) return;
      // The event's own time stamp counts the wait of a busy page too; an engine whose input
      // stamps come from another clock (WebKitGTK's from the X server's events) gets the moment
      // the page sees the event instead.
      const now = performance.now();
      const stamp = event.timeStamp > 0 && event.timeStamp <= now && now - event.timeStamp < 60_000 ? event.timeStamp : now;
      step.start = performance.timeOrigin + stamp;
      for (const type of ['keydown', 'pointerdown', 'mousedown']) window.removeEventListener(type, begin, true);
    };
    for (const type of ['keydown', 'pointerdown', 'mousedown']) window.addEventListener(type, begin, true);
  }
  const frame = () => {
    if (step.start !== null && check()) step.end = clock();
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

/** Page side: the step's milliseconds once it ended, else null. */
export function stepTime(name) {
  const step = window.__shopSteps?.[name];
  return step && step.end !== null && step.start !== null ? step.end - step.start : null;
}

/**
 * Page side: records the page's interactions from here on (and the events buffered before):
 * Event Timing entries of 16 ms and more with their interaction, the count of all presses, the
 * long tasks where the engine reports them, the SQL shell calls over 200 ms, and the stretches in which a 50 ms timer came more
 * than 200 ms late (the page's main thread was busy), which every engine shows.
 */
export function observeInteractions() {
  if (window.__shopTiming) return;
  const timing = { eventTiming: 'PerformanceEventTiming' in window, longTaskTiming: false, presses: 0, events: [], longTasks: [], stalls: [], slowCalls: [] };
  window.__shopTiming = timing;
  // The shell calls of SQL, each timed to its answer: in the window the shell answers them on
  // its main thread, which draws nothing meanwhile.
  const bridge = window.AndroidBridge;
  for (const method of ['sqliteQuery', 'sqliteExec', 'sqliteBatchExec']) {
    const original = bridge?.[method];
    if (typeof original !== 'function') continue;
    try {
      bridge[method] = async (...args) => {
        const started = performance.now();
        try {
          return await original.apply(bridge, args);
        } finally {
          const took = performance.now() - started;
          if (took > 200) timing.slowCalls.push({ method, sql: String(args[0]).slice(0, 60), ms: took });
        }
      };
    } catch {
      // A bridge that keeps its methods goes untimed.
    }
  }
  for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, () => (timing.presses += 1), true);
  if (timing.eventTiming) {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.interactionId) timing.events.push({ interaction: entry.interactionId, name: entry.name, duration: entry.duration });
      }
    }).observe({ type: 'event', durationThreshold: 16, buffered: true });
  }
  if ((PerformanceObserver.supportedEntryTypes ?? []).includes('longtask')) {
    timing.longTaskTiming = true;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) timing.longTasks.push(entry.duration);
    }).observe({ type: 'longtask', buffered: true });
  }
  let last = performance.now();
  setInterval(() => {
    const now = performance.now();
    if (now - last > 250) timing.stalls.push(now - last - 50);
    last = now;
  }, 50);
}

/** Page side: what observeInteractions recorded. */
export function interactionsSeen() {
  return window.__shopTiming ?? null;
}

/** Page side: one `sqlite_query` of every sale, timed to its answer and to the parsed rows. */
export async function readAllSales() {
  const bridge = window.AndroidBridge;
  const started = performance.now();
  const answer = await bridge.sqliteQuery('SELECT * FROM transactions', '[]');
  const answered = performance.now();
  const rows = JSON.parse(answer).rows?.length ?? -1;
  const parsedMs = performance.now() - started;
  // The same rows as the store reads a long table: consecutive row-id ranges, two calls in
  // flight, each answer parsed as it arrives; at several range sizes, to choose the cheapest.
  const readRanges = async (perRange) => {
    const startedAt = performance.now();
    const last = Math.ceil(rows / perRange);
    let asked = 0;
    let longestMs = 0;
    let rangedRows = 0;
    const ask = () => {
      const lower = asked === 0 ? null : asked * perRange;
      const upper = asked === last - 1 ? null : (asked + 1) * perRange;
      asked += 1;
      const where = [lower === null ? null : 'rowid > ?', upper === null ? null : 'rowid <= ?'].filter(Boolean);
      const params = [lower, upper].filter((bound) => bound !== null);
      const callStart = performance.now();
      return bridge
        .sqliteQuery(`SELECT * FROM transactions${where.length ? ` WHERE ${where.join(' AND ')}` : ''} ORDER BY rowid`, JSON.stringify(params))
        .then((text) => ({ text, callMs: performance.now() - callStart }));
    };
    const inFlight = [];
    while (inFlight.length < 2 && asked < last) inFlight.push(ask());
    while (inFlight.length > 0) {
      const { text, callMs } = await inFlight.shift();
      if (asked < last) inFlight.push(ask());
      longestMs = Math.max(longestMs, callMs);
      rangedRows += (JSON.parse(text).rows ?? []).length;
    }
    return { rowsPerRange: perRange, ms: performance.now() - startedAt, calls: last, longestMs, rows: rangedRows };
  };
  const ranged = [];
  for (const perRange of [5000, 10000, 20000, 50000]) ranged.push(await readRanges(perRange));
  return { answerMs: answered - started, parsedMs, chars: answer.length, rows, ranged };
}

/**
 * The 95th percentile of the interactions' durations (each interaction's slowest event); the
 * presses without an entry took under 16 ms. Null when nothing was pressed.
 */
export function interactionFigures(timing) {
  if (!timing) return null;
  const slowest = new Map();
  for (const event of timing.events) slowest.set(event.interaction, Math.max(slowest.get(event.interaction) ?? 0, event.duration));
  const slow = [...slowest.values()].sort((a, b) => a - b);
  const count = Math.max(timing.presses, slow.length);
  const rank = Math.ceil(0.95 * count);
  const fast = count - slow.length;
  const p95 = count === 0 || !timing.eventTiming ? null : rank <= fast ? 0 : slow[rank - fast - 1];
  const over200 = (list) => list.filter((ms) => ms > 200);
  return {
    eventTiming: timing.eventTiming,
    interactions: count,
    slowInteractions: slow.length,
    p95,
    longTaskTiming: timing.longTaskTiming,
    longTasksOver200: over200(timing.longTasks).length,
    longestTask: Math.max(0, ...timing.longTasks),
    stallsOver200: timing.stalls.length,
    longestStall: Math.max(0, ...timing.stalls),
    slowCalls: timing.slowCalls,
  };
}

// The large shop's figures on the Node side, shared by the Chromium run and the real window:
// the sqlite3 tool's time for the full reads of the same database file, and the table of both
// runs' figures beside their goals. Printed, never asserted.
import { spawn } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';

/** The steps in the order they run, and what each one's goal is measured against. */
export const STEPS = [
  { key: 'resumed', label: 'start -> sales screen (session resumed)', goal: 'start' },
  { key: 'pin', label: 'start -> PIN screen', goal: 'start' },
  { key: 'shiftScreen', label: 'shift screen opened', goal: 'shift' },
  { key: 'shiftOpened', label: 'a shift opened, until shown', goal: 'shift' },
  { key: 'linesDrawn', label: 'stock take: "Mulai Opname" -> lines drawn', goal: 'thrice' },
  { key: 'countTyped', label: 'stock take: one count typed -> shown', goal: 'thrice' },
  { key: 'reports', label: 'reports opened (Ctrl+5 -> period chips)', goal: null },
  { key: 'allPeriod', label: 'reports: "Semua" chosen -> shown', goal: null },
];

/** The full reads the start and the shift screen make, as the tool runs them. */
export const TOOL_READS = ['transactions', 'base_products', 'product_skus'];

export const median = (values) => {
  if (!values?.length) return null;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

/** Milliseconds of `sqlite3 -json FILE "SELECT * FROM table"`, its output read and dropped. */
function toolRead(file, table) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    const child = spawn('sqlite3', ['-json', file, `SELECT * FROM ${table}`], { stdio: ['ignore', 'pipe', 'inherit'] });
    let bytes = 0;
    child.stdout.on('data', (chunk) => (bytes += chunk.length));
    child.on('error', reject);
    child.on('exit', (code) => (code === 0 ? resolve({ ms: performance.now() - started, bytes }) : reject(new Error(`sqlite3 exited with ${code}`))));
  });
}

/** The tool's median time (of `runs`) and output size for each full read of the file. */
export async function toolTimes(file, runs = 3) {
  const times = {};
  for (const table of TOOL_READS) {
    const samples = [];
    let bytes = 0;
    for (let run = 0; run < runs; run += 1) {
      const read = await toolRead(file, table);
      samples.push(read.ms);
      bytes = read.bytes;
    }
    times[table] = { ms: median(samples), bytes };
  }
  return times;
}

export async function saveFigures(file, figures) {
  await writeFile(file, JSON.stringify(figures, null, 1));
}

export async function loadFigures(file) {
  try {
    return JSON.parse(await readFile(file, 'utf8'));
  } catch {
    return null;
  }
}

const ms = (value) => (value === null || value === undefined ? '-'.padStart(9) : `${Math.round(value)} ms`.padStart(9));
const mib = (kib) => `${(kib / 1024).toFixed(1)} MiB`;

/** The goal of one step for the large shop, in ms, with how it is made up. */
function goalOf(step, run, factor) {
  const empty = median(run.empty.steps[step.key]);
  if (empty === null || step.goal === null) return null;
  const tool = run.large.tool;
  if (step.goal === 'thrice') return { ms: 3 * empty, text: '3 x empty' };
  const reads = step.goal === 'start' ? TOOL_READS : ['transactions'];
  const toolMs = reads.reduce((sum, table) => sum + (tool?.[table]?.ms ?? 0), 0);
  return { ms: empty + factor * toolMs, text: `empty + ${factor} x tool ${Math.round(toolMs)} ms` };
}

function printInteractions(label, figures) {
  if (!figures) return console.log(`  ${label}: not recorded`);
  const p95 = !figures.eventTiming ? 'no Event Timing in this engine' : `${Math.round(figures.p95)} ms${figures.p95 === 0 ? ' (under 16)' : ''}`;
  const tasks = figures.longTaskTiming
    ? `long tasks over 200 ms: ${figures.longTasksOver200} (longest ${Math.round(figures.longestTask)} ms)`
    : 'no long-task timing in this engine';
  console.log(
    `  ${label}: interactions ${figures.interactions}, 95th percentile ${p95} (goal under 100 ms); ${tasks}; ` +
      `main thread stalls over 200 ms: ${figures.stallsOver200} (longest ${Math.round(figures.longestStall)} ms)`,
  );
  const calls = figures.slowCalls ?? [];
  if (calls.length > 0) {
    const total = calls.reduce((sum, call) => sum + call.ms, 0);
    const longest = calls.reduce((a, b) => (b.ms > a.ms ? b : a));
    console.log(`    SQL shell calls over 200 ms during the steps: ${calls.length}, ${Math.round(total)} ms in all, longest ${Math.round(longest.ms)} ms (${longest.method} "${longest.sql}")`);
  }
}

/** One run's table (Chromium or the window): each step's median for both shops beside its goal. */
export function printRun(title, run, factor) {
  if (!run?.empty || !run?.large) return console.log(`\n${title}: not run`);
  const { large, empty } = run;
  console.log(`\n${title}: ${large.products} products and ${large.sales} earlier sales (${mib(large.dbBytes / 1024)} file) beside the empty shop`);
  console.log(`  ${'step'.padEnd(44)} ${'large'.padStart(9)} ${'empty'.padStart(9)}   goal for the large shop`);
  for (const step of STEPS) {
    const value = median(large.steps[step.key]);
    const goal = goalOf(step, run, factor);
    const verdict = goal === null || value === null ? '' : value <= goal.ms ? '  met' : `  NOT met (${(value / goal.ms).toFixed(1)} x)`;
    const samples = large.steps[step.key]?.length > 1 ? ` (n=${large.steps[step.key].length})` : '';
    console.log(`  ${step.label.padEnd(44)} ${ms(value)} ${ms(median(empty.steps[step.key]))}   ${goal ? `${ms(goal.ms).trim()} = ${goal.text}` : '-'}${verdict}${samples}`);
  }
  const read = large.salesRead;
  if (read) {
    const toolMs = large.tool?.transactions?.ms ?? null;
    console.log(
      `  one sqlite_query SELECT * FROM transactions, page side: answer ${ms(read.answerMs).trim()}, parsed ${ms(read.parsedMs).trim()} ` +
        `(${read.rows} rows, ${(read.chars / 1e6).toFixed(1)} M characters)` +
        (toolMs ? `; ${(read.answerMs / toolMs).toFixed(1)} x the tool (goal for the shell's answer 1.5 x)` : ''),
    );
    for (const ranged of read.ranged ?? []) {
      console.log(
        `  the same rows in ${ranged.calls} row-id ranges of ${ranged.rowsPerRange.toLocaleString('en')}, two calls in flight (as the store reads a long table), parsed: ` +
          `${ms(ranged.ms).trim()}, longest call ${ms(ranged.longestMs).trim()}`,
      );
    }
  }
  if (large.tool) {
    const tool = TOOL_READS.map((table) => `${table} ${ms(large.tool[table].ms).trim()} (${mib(large.tool[table].bytes / 1024)})`).join(', ');
    console.log(`  sqlite3 -json SELECT * on the same file: ${tool}`);
    console.log('  (the starts count from the page\'s navigation; the steps from their key or pointer press to the frame that shows them)');
  }
  printInteractions('interactions, large shop', large.interactions);
  printInteractions('interactions, empty shop', empty.interactions);
  if (large.navigation !== undefined && empty.navigation !== undefined) {
    console.log(`  process start -> the page's navigation (the starts above count from there): large shop ${ms(large.navigation).trim()}, empty shop ${ms(empty.navigation).trim()}`);
  }
  if (large.memory && empty.memory) {
    console.log(
      `  window process tree after a start (sales screen, then idle): large shop PSS ${mib(large.memory.pss)} (RSS ${mib(large.memory.rss)}), ` +
        `empty shop PSS ${mib(empty.memory.pss)} (RSS ${mib(empty.memory.rss)})`,
    );
  }
}

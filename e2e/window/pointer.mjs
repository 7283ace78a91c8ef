// The pointer of the window checks: input goes through the X test extension to the focused
// window, as a mouse's would, at the middle of an element the page shows.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

import { until } from './webdriver.mjs';

const run = promisify(execFile);

export const xdo = (...args) => run('xdotool', args);

/**
 * The middle of the first enabled element matching `selector` whose text or label matches
 * `text`, once it is in view and nothing that takes the pointer lies over it (a click there
 * would reach what lies over it, as under a finger; a toast over Pay Now lets clicks through).
 */
export function waitForBox(session, selector, text = '') {
  return until(
    () =>
      session
        .run(
          (css, pattern) => {
            const match = [...document.querySelectorAll(css)].find((element) => !element.disabled && [element.textContent?.trim() ?? '', element.getAttribute('aria-label') ?? ''].some((name) => new RegExp(pattern).test(name)));
            if (!match) return null;
            // A long list (the currency grid) can push the element below the fold, as a user scrolls to it.
            match.scrollIntoView({ block: 'nearest' });
            const rect = match.getBoundingClientRect();
            if (rect.width <= 0) return null;
            const x = Math.round(rect.left + rect.width / 2);
            const y = Math.round(rect.top + rect.height / 2);
            return match.contains(document.elementFromPoint(x, y)) ? { x, y } : null;
          },
          selector,
          text,
        )
        .catch(() => null),
    `${selector} ${text}`,
    15_000,
  );
}

/** Clicks the middle of the element `waitForBox` finds; a miss names the buttons the page shows. */
export async function click(session, windowId, selector, text = '') {
  const box = await waitForBox(session, selector, text).catch(async (error) => {
    const seen = await session.run(() => [...document.querySelectorAll('button')].map((b) => `${b.disabled ? '(off)' : ''}${b.textContent?.trim()}`).join(' | ')).catch(() => '');
    throw new Error(`${error.message}; buttons: ${seen}`);
  });
  await xdo('mousemove', '--window', windowId, String(box.x), String(box.y));
  await xdo('click', '1');
}

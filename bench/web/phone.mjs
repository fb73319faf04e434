// Level 7's solution on an emulated phone: headless Chromium at 844x390 CSS px, DPR 3, touch, with
// the CPU slowed 4x as Lighthouse models a mid-range phone. Both ways of drawing run side by side:
// with WebGL at the canvas's device pixels (the default) and on the CPU into the 1280x720 canvas
// (NESTWARD_DISPLAY=surface). Reports the page's own work in each animation callback (timed around
// the callback, so logic, drawing calls and the hand-over to the page all count), the game's own
// split of it, and how many frames the browser delivered. Figures go to docs/performance.md.
//
// With --ghost the level's own win (kept by the desktop binary) races beside the bird, its replay
// made in slices between the page's frames; the figures of the first 2 s, while it is made, come
// apart.
//
//   node bench/web/phone.mjs [--site build/web] [--level 7] [--frames 1200] [--runs 2] [--slowdown 4]
//                            [--dpr 3] [--displays gpu,surface] [--ghost] [--desktop build/default/nestward]
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { here, keptWinRuns, levelSeed, percentile, puppeteer, serve } from './common.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: join(here, '../../build/web') },
    levels: { type: 'string', default: join(here, '../../assets/levels') },
    level: { type: 'string', default: '7' },
    frames: { type: 'string', default: '1200' },
    runs: { type: 'string', default: '2' },
    slowdown: { type: 'string', default: '4' },
    dpr: { type: 'string', default: '3' },
    displays: { type: 'string', default: 'gpu,surface' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    ghost: { type: 'boolean', default: false },
    desktop: { type: 'string', default: join(here, '../../build/default/nestward') },
  },
});
const PHONE = { width: 844, height: 390, deviceScaleFactor: Number(options.dpr), isMobile: true, hasTouch: true };

const ms = (v) => (v === undefined ? 'none' : `${v.toFixed(2)} ms`);

const level = Number(options.level);
const solution = readFileSync(join(options.levels, `level${level}.solution`), 'utf8');
const frames = Math.min(Number(options.frames), Number(/# frames: (\d+)/.exec(solution)[1]));
const seed = levelSeed(level);
const runs = options.ghost ? keptWinRuns(options.desktop, options.levels, level) : null;

// Times every animation callback the page asks for, from its start to its return.
function timeAnimationCallbacks() {
  window.callbackMs = [];
  window.callbackAt = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    const started = performance.now();
    try {
      callback(now);
    } finally {
      window.callbackMs.push(performance.now() - started);
      window.callbackAt.push(started);
    }
  });
}

const { server, url } = await serve(options.site);
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];

async function playOnce(display) {
  const profile = mkdtempSync(join(tmpdir(), 'nestward-phone-'));
  const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile, args });
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await page.evaluateOnNewDocument(timeAnimationCallbacks);
    await page.evaluateOnNewDocument(`window.nestwardDisplay = '${display}';`);
    await page.evaluateOnNewDocument(`window.nestwardBeforeStart = (FS, dir) => {
      FS.writeFile(dir + '/save.db', new Uint8Array(${seed}));
      ${runs ? `FS.writeFile(dir + '/runs.db', new Uint8Array(${runs}));` : ''} };`);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: Number(options.slowdown) });
    await page.goto(`${url}?scene=GamePlay&frames=${frames}&script=/assets/levels/level${level}.solution`);
    await page.waitForFunction(() => window.nestward.state === 'running', { timeout: 60000 });
    const startAt = await page.evaluate(() => window.callbackAt.length);
    await page.waitForFunction(() => window.nestward.state === 'finished', { timeout: 300000, polling: 500 });
    const result = await page.evaluate(() => ({
      onGpu: window.nestward.onGpu,
      canvas: `${document.getElementById('game').width}x${document.getElementById('game').height}`,
      callbackMs: window.callbackMs,
      callbackAt: window.callbackAt,
      times: window.nestward.frameTimes(),
      report: window.nestward.report(),
    }));
    // The run's own callbacks: from the game's start to its last frame (the last one finishes it).
    const callbacks = result.callbackMs.slice(startAt);
    const at = result.callbackAt.slice(startAt);
    const seconds = (at[at.length - 1] - at[0]) / 1000;
    return { ...result, callbacks, seconds };
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

console.log(`level ${level}'s solution, ${frames} frames, ${PHONE.width}x${PHONE.height} CSS px at DPR ${PHONE.deviceScaleFactor}, touch, CPU slowed ${options.slowdown}x`);
for (let run = 0; run < Number(options.runs); run += 1) {
  for (const display of options.displays.split(',')) {
    const r = await playOnce(display);
    const { logic, draw, show, steps } = r.times;
    const over = r.callbacks.filter((t) => t > 1000 / 60).length;
    // The game's own work in display frames that ran one logic frame: what a frame costs when the
    // browser keeps up, without the catching up after frames it did not deliver.
    const single = logic.map((l, i) => l + draw[i] + show[i]).filter((_, i) => steps[i] === 1);
    const caughtUp = steps.filter((n) => n > 1).length;
    console.log(`${display === 'gpu' ? 'WebGL   ' : 'software'} (canvas ${r.canvas}${r.onGpu ? ', drawn by WebGL' : ', drawn on the CPU'}): ` +
      `page work per animation callback p50 ${ms(percentile(r.callbacks, 50))} p95 ${ms(percentile(r.callbacks, 95))} ` +
      `p99 ${ms(percentile(r.callbacks, 99))} max ${ms(Math.max(...r.callbacks))}, ${over} over 16.7 ms; ` +
      `game: logic p95 ${ms(percentile(logic, 95))}, draw p95 ${ms(percentile(draw, 95))}, hand-over p95 ${ms(percentile(show, 95))}; ` +
      `in the ${single.length} display frames of one logic frame p50 ${ms(percentile(single, 50))} p95 ${ms(percentile(single, 95))}; ` +
      `${caughtUp} display frames caught up on more than one (median ${percentile(steps, 50)} logic frames each); ` +
      `frames delivered: ${r.callbacks.length} callbacks in ${r.seconds.toFixed(1)} s (${(r.callbacks.length / r.seconds).toFixed(1)} a second) ` +
      `for ${r.report.frames} logic frames`);
    const first = r.callbacks.slice(0, 120);
    console.log(`  first 120 callbacks (2 s): page work p50 ${ms(percentile(first, 50))} p95 ${ms(percentile(first, 95))} ` +
      `max ${ms(Math.max(...first))}; logic p95 ${ms(percentile(logic.slice(0, 120), 95))} max ${ms(Math.max(...logic.slice(0, 120)))}` +
      `${runs ? `; ghost ${r.report.ghost ? r.report.ghost.state : 'none'} at the end` : ''}`);
  }
}
server.close();

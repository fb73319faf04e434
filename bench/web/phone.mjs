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
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { here, keptWinRuns, levelRun, levelRunOptions, percentile, puppeteer, serve } from './common.mjs';

const { values: options } = parseArgs({
  options: {
    ...levelRunOptions,
    runs: { type: 'string', default: '2' },
    slowdown: { type: 'string', default: '4' },
    dpr: { type: 'string', default: '3' },
    displays: { type: 'string', default: 'gpu,surface' },
    ghost: { type: 'boolean', default: false },
    desktop: { type: 'string', default: join(here, '../../build/default/nestward') },
  },
});
const PHONE = { width: 844, height: 390, deviceScaleFactor: Number(options.dpr), isMobile: true, hasTouch: true };

const ms = (v) => (v === undefined ? 'none' : `${v.toFixed(2)} ms`);

const { level, frames, seed } = levelRun(options);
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

// CPU seconds (user + system) used so far by each kind of the browser's processes under `root`
// ("renderer" runs the page, "gpu-process" runs SwiftShader), read from /proc.
function processSeconds(root) {
  const tick = 100; // USER_HZ on Linux
  const children = new Map();
  const stats = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
      const kind = /--type=([\w-]+)/.exec(readFileSync(`/proc/${name}/cmdline`, 'utf8').replace(/\0/g, ' '));
      stats.set(Number(name), { kind: kind ? kind[1] : 'browser', seconds: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch {
      // A process that ended while it was read.
    }
  }
  const byKind = {};
  const walk = (pid) => {
    const stat = stats.get(pid);
    if (stat) byKind[stat.kind] = (byKind[stat.kind] || 0) + stat.seconds;
    for (const child of children.get(pid) || []) walk(child);
  };
  walk(root);
  return byKind;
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
    const cpuBefore = processSeconds(browser.process().pid);
    await page.waitForFunction(() => window.nestward.state === 'finished', { timeout: 300000, polling: 500 });
    const cpuAfter = processSeconds(browser.process().pid);
    const cpu = Object.fromEntries(Object.keys(cpuAfter).map((kind) => [kind, cpuAfter[kind] - (cpuBefore[kind] || 0)]));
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
    return { ...result, callbacks, seconds, cpu };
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
    // One logic frame's own cost, whatever the callback caught up on.
    const logicEach = logic.map((l, i) => l / Math.max(1, steps[i]));
    const perShown = (kind) => `${(((r.cpu[kind] || 0) * 1000) / r.callbacks.length).toFixed(1)} ms`;
    console.log(`${display === 'gpu' ? 'WebGL   ' : 'software'} (canvas ${r.canvas}${r.onGpu ? ', drawn by WebGL' : ', drawn on the CPU'}): ` +
      `page work per animation callback p50 ${ms(percentile(r.callbacks, 50))} p95 ${ms(percentile(r.callbacks, 95))} ` +
      `p99 ${ms(percentile(r.callbacks, 99))} max ${ms(Math.max(...r.callbacks))}, ${over} over 16.7 ms; ` +
      `game: logic p95 ${ms(percentile(logic, 95))}, draw p95 ${ms(percentile(draw, 95))}, hand-over p95 ${ms(percentile(show, 95))}; ` +
      `in the ${single.length} display frames of one logic frame p50 ${ms(percentile(single, 50))} p95 ${ms(percentile(single, 95))}; ` +
      `${caughtUp} display frames caught up on more than one (median ${percentile(steps, 50)} logic frames each), ` +
      `one logic frame p50 ${ms(percentile(logicEach, 50))} p95 ${ms(percentile(logicEach, 95))}; ` +
      `CPU a shown frame: the page's process ${perShown('renderer')}, the GPU process (its rasteriser) ${perShown('gpu-process')}; ` +
      `frames delivered: ${r.callbacks.length} callbacks in ${r.seconds.toFixed(1)} s (${(r.callbacks.length / r.seconds).toFixed(1)} a second) ` +
      `for ${r.report.frames} logic frames`);
    const first = r.callbacks.slice(0, 120);
    console.log(`  first 120 callbacks (2 s): page work p50 ${ms(percentile(first, 50))} p95 ${ms(percentile(first, 95))} ` +
      `max ${ms(Math.max(...first))}; logic p95 ${ms(percentile(logic.slice(0, 120), 95))} max ${ms(Math.max(...logic.slice(0, 120)))}` +
      `${runs ? `; ghost ${r.report.ghost ? r.report.ghost.state : 'none'} at the end` : ''}`);
  }
}
server.close();

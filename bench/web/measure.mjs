// Measures the browser build in headless Chromium: page load to the first drawn frame and to an
// interactive menu, what a first visit transfers, a level's frame times (logic, draw, hand-over
// to the page) against the desktop build's on the same frames, and the page's peak memory.
// Figures go to docs/performance.md.
//
//   node bench/web/measure.mjs [--site build/web] [--desktop build/default/nestward] [--level 7] [--runs 3]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';

import { here, levelSeed, percentile, serve, withBrowser } from './common.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: join(here, '../../build/web') },
    levels: { type: 'string', default: join(here, '../../assets/levels') },
    desktop: { type: 'string', default: join(here, '../../build/default/nestward') },
    level: { type: 'string', default: '7' },
    runs: { type: 'string', default: '3' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
  },
});

const median = (values) => percentile(values, 50);
const ms = (v) => `${v.toFixed(2)} ms`;

const { server, url } = await serve(options.site);
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];

// The peak resident size (VmHWM, KiB) of the browser's processes by kind: the page's renderer,
// the GPU process that draws its WebGL, the browser itself.
function peakResidentByKind(browserPid) {
  const peaks = {};
  const visit = (pid) => {
    let command;
    let status;
    try {
      // A zygote's children rewrite their command line as one string.
      command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' ');
      status = readFileSync(`/proc/${pid}/status`, 'utf8');
    } catch {
      return;
    }
    const kind = /--type=(\S+)/.exec(command)?.[1] || 'browser';
    const peak = Number(/VmHWM:\s+(\d+)/.exec(status)?.[1] || 0);
    peaks[kind] = Math.max(peaks[kind] || 0, peak);
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      const children = readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').trim();
      for (const child of children ? children.split(' ') : []) visit(child);
    }
  };
  visit(browserPid);
  return peaks;
}

// First visit: every file the page fetches, raw and gzipped.
let raw = 0;
let gzipped = 0;
const files = {};
for (const name of readdirSync(options.site)) {
  const bytes = readFileSync(join(options.site, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  files[name] = { raw: bytes.length, gzip: packed };
  raw += bytes.length;
  gzipped += packed;
}
console.log('files', JSON.stringify(files));
console.log(`first visit: ${(raw / 1e6).toFixed(2)} MB raw, ${(gzipped / 1e6).toFixed(2)} MB gzipped`);

// Load: navigation start to the first frame on the canvas and to the first control that takes a
// tap. Opened at launch, the splash holds the menu back for its own 4.5 s; opened on "GamePlay"
// the page shows what loading itself costs.
async function load(query) {
  const times = [];
  for (let run = 0; run < Number(options.runs); run += 1) {
    times.push(await withBrowser(options.chromium, args, async (browser) => {
      const page = await browser.newPage();
      await page.setViewport({ width: 1280, height: 720 });
      await page.goto(url + query);
      await page.waitForFunction(() => window.nestward && window.nestward.state === 'running' &&
        window.nestward.report().controls.length > 0, { polling: 'raf', timeout: 30000 });
      const interactive = await page.evaluate(() => performance.now());
      const first = await page.evaluate(() => window.nestward.firstFrameMs);
      return { first, interactive };
    }));
  }
  const first = ms(median(times.map((l) => l.first)));
  const interactive = ms(median(times.map((l) => l.interactive)));
  console.log(`${query || 'launch'}: load to first frame ${first}, to the first control that takes a tap ${interactive} (median of ${times.length})`);
}
await load('');
await load('?scene=GamePlay');

// A level's solution in real time.
const level = Number(options.level);
const solution = readFileSync(join(options.levels, `level${level}.solution`), 'utf8');
const frames = Math.min(1200, Number(/# frames: (\d+)/.exec(solution)[1]));
const seed = levelSeed(level);
for (let run = 0; run < Number(options.runs); run += 1) {
  await withBrowser(options.chromium, args, async (browser) => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.evaluateOnNewDocument(`window.nestwardBeforeStart = (FS, dir) => FS.writeFile(dir + '/save.db', new Uint8Array(${seed}));`);
    await page.goto(`${url}?scene=GamePlay&frames=${frames}&script=/assets/levels/level${level}.solution`);
    await page.waitForFunction(() => window.nestward.state === 'finished', { timeout: 120000 });
    const times = await page.evaluate(() => window.nestward.frameTimes());
    const total = times.logic.map((logic, i) => logic + times.draw[i] + times.show[i]);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const wasm = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
    const peaks = peakResidentByKind(browser.process().pid);
    const over = total.filter((t) => t > 1000 / 60).length;
    console.log(`level ${level}, ${frames} frames, ${total.length} display frames: ` +
      `total p50 ${ms(percentile(total, 50))} p99 ${ms(percentile(total, 99))} max ${ms(Math.max(...total))}, ` +
      `${over} over 16.7 ms; logic p50 ${ms(percentile(times.logic, 50))} p99 ${ms(percentile(times.logic, 99))}; ` +
      `draw p50 ${ms(percentile(times.draw, 50))} p99 ${ms(percentile(times.draw, 99))}; ` +
      `hand-over p50 ${ms(percentile(times.show, 50))} p99 ${ms(percentile(times.show, 99))}; ` +
      `wasm memory ${(wasm / 1048576).toFixed(1)} MiB, JS heap ${((metrics.JSHeapTotalSize || 0) / 1048576).toFixed(1)} MiB; ` +
      `peak resident: ${Object.entries(peaks).map(([kind, kb]) => `${kind} ${(kb / 1024).toFixed(0)} MiB`).join(', ')}`);
  });
}

// The desktop build on the same frames of the same script, in a window (under Xvfb when there is
// no display): its report's window timings.
const desktopDir = mkdtempSync(join(tmpdir(), 'nestward-desktop-'));
writeFileSync(join(desktopDir, 'save.db'), Buffer.from(JSON.parse(seed)));
const desktopRun = [options.desktop, '--scene', 'GamePlay', '--save-dir', desktopDir, '--frames', String(frames),
  '--script', join(options.levels, `level${level}.solution`), '--report', join(desktopDir, 'report.json')];
const [program, ...programArgs] = process.env.DISPLAY ? desktopRun
  : ['xvfb-run', '-a', '-s', '-screen 0 1280x720x24', ...desktopRun];
execFileSync(program, programArgs, { stdio: ['ignore', 'ignore', 'ignore'] });
const desktop = JSON.parse(readFileSync(join(desktopDir, 'report.json'), 'utf8')).window;
rmSync(desktopDir, { recursive: true, force: true });
console.log(`desktop, the same ${frames} frames in a window: logic step p50 ${ms(desktop.logic_step.p50_ms)} p99 ${ms(desktop.logic_step.p99_ms)}; ` +
  `draw p50 ${ms(desktop.draw.p50_ms)} p99 ${ms(desktop.draw.p99_ms)}; present p50 ${ms(desktop.present.p50_ms)} p99 ${ms(desktop.present.p99_ms)}`);
server.close();

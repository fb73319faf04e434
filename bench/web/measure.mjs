// Measures the browser build in headless Chromium: page load to the first drawn frame and to an
// interactive menu, what a first visit transfers, a level's frame times (logic, draw, hand-over
// to the page) and the page's peak memory. Figures go to docs/performance.md.
//
//   node bench/web/measure.mjs [--site build/web] [--level 7] [--runs 3]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';

const here = new URL('.', import.meta.url).pathname;
const modules = join(here, '../../tests/web/node_modules');
const { default: puppeteer } = await import(join(modules, 'puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'));
const { serve } = await import(join(here, '../../scripts/web/serve.mjs'));

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: join(here, '../../build/web') },
    levels: { type: 'string', default: join(here, '../../assets/levels') },
    level: { type: 'string', default: '7' },
    runs: { type: 'string', default: '3' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
  },
});

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};
const median = (values) => percentile(values, 50);
const ms = (v) => `${v.toFixed(2)} ms`;

const { server, url } = await serve(options.site);
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];

async function withBrowser(work) {
  const profile = mkdtempSync(join(tmpdir(), 'nestward-measure-'));
  const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile, args });
  try {
    return await work(browser);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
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

// Load: navigation start to the first frame on the canvas and to the first control that takes a tap.
const loads = [];
for (let run = 0; run < Number(options.runs); run += 1) {
  loads.push(await withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(url);
    await page.waitForFunction(() => window.nestward && window.nestward.state === 'running' &&
      window.nestward.report().controls.length > 0, { polling: 'raf', timeout: 30000 });
    const interactive = await page.evaluate(() => performance.now());
    const first = await page.evaluate(() => window.nestward.firstFrameMs);
    return { first, interactive };
  }));
}
console.log(`load to first frame: ${ms(median(loads.map((l) => l.first)))}, to an interactive menu: ${ms(median(loads.map((l) => l.interactive)))} (median of ${loads.length})`);

// A level's solution in real time.
const level = Number(options.level);
const solution = readFileSync(join(options.levels, `level${level}.solution`), 'utf8');
const frames = Math.min(1200, Number(/# frames: (\d+)/.exec(solution)[1]));
const seedDir = mkdtempSync(join(tmpdir(), 'nestward-seed-'));
execFileSync('sqlite3', [join(seedDir, 'save.db'),
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value ANY NOT NULL) STRICT;" +
  `INSERT INTO prefs VALUES ('level','int',${level}),('isRestart','int',1),('isTeacheing','int',1),('gift','string','GOT THE GIFT');`]);
const seed = JSON.stringify(Array.from(readFileSync(join(seedDir, 'save.db'))));
rmSync(seedDir, { recursive: true, force: true });
for (let run = 0; run < Number(options.runs); run += 1) {
  await withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.evaluateOnNewDocument(`window.nestwardBeforeStart = (FS, dir) => FS.writeFile(dir + '/save.db', new Uint8Array(${seed}));`);
    await page.goto(`${url}?scene=GamePlay&frames=${frames}&script=/assets/levels/level${level}.solution`);
    await page.waitForFunction(() => window.nestward.state === 'finished', { timeout: 120000 });
    const times = await page.evaluate(() => window.nestward.frameTimes());
    const total = times.logic.map((logic, i) => logic + times.draw[i] + times.show[i]);
    const cdp = await page.createCDPSession();
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics').catch(() => ({ metrics: [] }))).metrics?.map((m) => [m.name, m.value]) ?? []);
    const wasm = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
    const over = total.filter((t) => t > 1000 / 60).length;
    console.log(`level ${level}, ${frames} frames, ${total.length} display frames: ` +
      `total p50 ${ms(percentile(total, 50))} p99 ${ms(percentile(total, 99))} max ${ms(Math.max(...total))}, ` +
      `${over} over 16.7 ms; logic p50 ${ms(percentile(times.logic, 50))} p99 ${ms(percentile(times.logic, 99))}; ` +
      `draw p50 ${ms(percentile(times.draw, 50))} p99 ${ms(percentile(times.draw, 99))}; ` +
      `hand-over p50 ${ms(percentile(times.show, 50))} p99 ${ms(percentile(times.show, 99))}; ` +
      `wasm memory ${(wasm / 1048576).toFixed(1)} MiB, JS heap ${((metrics.JSHeapTotalSize || 0) / 1048576).toFixed(1)} MiB`);
  });
}
server.close();

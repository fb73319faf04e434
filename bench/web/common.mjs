// What the browser benchmarks share: the test's puppeteer, the site's server, a level's save.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const here = new URL('.', import.meta.url).pathname;
const modules = join(here, '../../tests/web/node_modules');
export const { default: puppeteer } = await import(join(modules, 'puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'));
export const { serve } = await import(join(here, '../../scripts/web/serve.mjs'));

// Runs WORK with a fresh headless Chromium on a profile of its own, closed and removed afterwards.
export async function withBrowser(chromium, args, work) {
  const profile = mkdtempSync(join(tmpdir(), 'nestward-bench-'));
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  try {
    return await work(browser);
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

export const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};

// A save as the level scripts expect it (in play on `level`, tutorial done, gift taken), as the
// JSON array of its bytes that a page's `nestwardBeforeStart` writes.
// The level's win as runs.db keeps it, played by the desktop binary from the level's solution:
// the JSON array of the file's bytes, for a page to race it as a ghost.
export function keptWinRuns(desktop, levels, level) {
  const dir = mkdtempSync(join(tmpdir(), 'nestward-kept-'));
  execFileSync('sqlite3', [join(dir, 'save.db'),
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value ANY NOT NULL) STRICT;" +
    `INSERT INTO prefs VALUES ('level','int',${level}),('isRestart','int',1),('isTeacheing','int',1),('gift','string','GOT THE GIFT');`]);
  execFileSync(desktop, ['--headless', '--scene', 'GamePlay', '--frames', '9000', '--save-dir', dir,
    '--script', join(levels, `level${level}.solution`)]);
  const runs = JSON.stringify(Array.from(readFileSync(join(dir, 'runs.db'))));
  rmSync(dir, { recursive: true, force: true });
  return runs;
}

// The options of a benchmark that plays a level's solution on the built site.
export const levelRunOptions = {
  site: { type: 'string', default: join(here, '../../build/web') },
  levels: { type: 'string', default: join(here, '../../assets/levels') },
  level: { type: 'string', default: '7' },
  frames: { type: 'string', default: '1200' },
  chromium: { type: 'string', default: '/usr/bin/chromium' },
};

// The level of those options, how many frames of its solution to play (at most --frames) and
// the save it starts from.
export function levelRun(options) {
  const level = Number(options.level);
  const solution = readFileSync(join(options.levels, `level${level}.solution`), 'utf8');
  const frames = Math.min(Number(options.frames), Number(/# frames: (\d+)/.exec(solution)[1]));
  return { level, frames, seed: levelSeed(level) };
}

export function levelSeed(level) {
  const dir = mkdtempSync(join(tmpdir(), 'nestward-seed-'));
  execFileSync('sqlite3', [join(dir, 'save.db'),
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value ANY NOT NULL) STRICT;" +
    `INSERT INTO prefs VALUES ('level','int',${level}),('isRestart','int',1),('isTeacheing','int',1),('gift','string','GOT THE GIFT');`]);
  const seed = JSON.stringify(Array.from(readFileSync(join(dir, 'save.db'))));
  rmSync(dir, { recursive: true, force: true });
  return seed;
}

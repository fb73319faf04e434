// A tap's time to its egg on screen in the browser build, in headless Chromium: fresh loads of
// level 7, a tap to start the run, then a tap at a random phase of the display frame. From the
// release's event time to the end of the first animation frame whose canvas, read back right
// after the game drew it, shows the egg's shell in the box below the bird (the same box and
// colour as bench/tap_photon.cpp's). The compositor's own frame after that is not in the figure.
// Figures go to docs/performance.md.
//
//   node bench/web/tap_photon.mjs [--site build/web] [--taps 100] [--slowdown 1]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { here, puppeteer, serve } from './common.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: join(here, '../../build/web') },
    taps: { type: 'string', default: '100' },
    slowdown: { type: 'string', default: '1' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
  },
});

// bench/egg_box.hpp: where a new egg shows in a 1280x720 picture, and its lit shell's colour.
const EGG_BOX = { x: 370, y: 480, width: 100, height: 120, enough: 100 };
const SHELL = [0xff, 0xf1, 0xd0];

const seedDir = mkdtempSync(join(tmpdir(), 'nestward-seed-'));
execFileSync('sqlite3', [join(seedDir, 'save.db'),
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value ANY NOT NULL) STRICT;" +
  "INSERT INTO prefs VALUES ('level','int',7),('isRestart','int',1),('isTeacheing','int',1),('gift','string','GOT THE GIFT');"]);
const seed = JSON.stringify(Array.from(readFileSync(join(seedDir, 'save.db'))));
rmSync(seedDir, { recursive: true, force: true });

// Runs in the page before the game: every animation frame the game asks for is followed, once a
// release was seen, by a read of the canvas's egg box.
const watcher = `(() => {
  const box = ${JSON.stringify(EGG_BOX)}, shell = ${JSON.stringify(SHELL)};
  window.tapWatch = { releasedAt: null, shownAt: null };
  document.addEventListener('pointerup', (event) => {
    if (window.tapWatch.armed) window.tapWatch.releasedAt = event.timeStamp;
  }, { capture: true });
  const pixels = new Uint8Array(box.width * box.height * 4);
  const eggShown = () => {
    const canvas = document.getElementById('game');
    const gl = canvas.getContext('webgl');
    const scale = canvas.width / 1280;
    const w = Math.round(box.width * scale), h = Math.round(box.height * scale);
    gl.readPixels(Math.round(box.x * scale), canvas.height - Math.round((box.y + box.height) * scale),
      w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    let count = 0;
    for (let i = 0; i < w * h * 4; i += 4) {
      if (Math.abs(pixels[i] - shell[0]) <= 8 && Math.abs(pixels[i + 1] - shell[1]) <= 8 &&
          Math.abs(pixels[i + 2] - shell[2]) <= 8) count += 1;
    }
    return count >= box.enough * scale * scale;
  };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    callback(time);
    const watch = window.tapWatch;
    if (watch.releasedAt !== null && watch.shownAt === null && eggShown()) {
      watch.shownAt = performance.now();
    }
  });
})();`;

const { server, url } = await serve(options.site);
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const profile = mkdtempSync(join(tmpdir(), 'nestward-taps-'));
const browser = await puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile, args });
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const times = [];
let missed = 0;
for (let tap = 0; tap < Number(options.taps); tap += 1) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  if (Number(options.slowdown) > 1) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: Number(options.slowdown) });
  }
  await page.evaluateOnNewDocument(`window.nestwardBeforeStart = (FS, dir) => FS.writeFile(dir + '/save.db', new Uint8Array(${seed}));`);
  await page.evaluateOnNewDocument(watcher);
  await page.goto(`${url}?scene=GamePlay`);
  await page.waitForFunction(() => window.nestward && window.nestward.state === 'running', { timeout: 30000 });
  await page.mouse.move(640, 360);
  await page.mouse.down();
  await pause(40);
  await page.mouse.up();
  // The bird is past the start line 0.5 s into the run; a finger's press lasts 40-100 ms and
  // its release comes at any phase of the display frame.
  await pause(600 + Math.random() * 1000 / 60);
  await page.evaluate(() => { window.tapWatch.armed = true; });
  await page.mouse.down();
  await pause(40 + Math.random() * 60);
  await page.mouse.up();
  try {
    await page.waitForFunction(() => window.tapWatch.shownAt !== null, { timeout: 2000 });
    const watch = await page.evaluate(() => window.tapWatch);
    times.push(watch.shownAt - watch.releasedAt);
  } catch {
    missed += 1;
  }
  await page.close();
}
await browser.close();
rmSync(profile, { recursive: true, force: true });
server.close();

const sorted = [...times].sort((a, b) => a - b);
const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
const mean = times.reduce((a, b) => a + b, 0) / times.length;
console.log(`browser, level 7, ${times.length} taps (${missed} missed), CPU slowdown ${options.slowdown}x: ` +
  `tap to the first animation frame that shows the egg: mean ${mean.toFixed(2)} ms, p50 ${at(0.5).toFixed(2)}, ` +
  `p99 ${at(0.99).toFixed(2)} ms`);
console.log(`taps: ${times.map((t) => t.toFixed(1)).join(' ')}`);

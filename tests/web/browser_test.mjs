// The browser build in the system Chromium, driven as a phone's finger would drive it.
// Usage: node browser_test.mjs --site build/web --desktop build/default/nestward --levels assets/levels
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';
import { serve } from '../../scripts/web/serve.mjs';
import { sealSite } from '../../scripts/web/seal-site.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string' },
    desktop: { type: 'string' },
    levels: { type: 'string' },
    chromium: { type: 'string', default: process.env.NESTWARD_CHROMIUM || '/usr/bin/chromium' },
  },
});
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let server;
let siteUrl;
const scratch = [];
function scratchDir(name) {
  const dir = mkdtempSync(join(tmpdir(), `nestward-web-${name}-`));
  scratch.push(dir);
  return dir;
}

before(async () => {
  ({ server, url: siteUrl } = await serve(options.site));
});
after(() => {
  server.close();
  for (const dir of scratch) rmSync(dir, { recursive: true, force: true });
});

function launch(profile) {
  // Chromium's sandbox refuses to start as root; anywhere else it stays on.
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({ executablePath: options.chromium, headless: true, userDataDir: profile, args });
}

// Opens the game in a new tab; `beforeStart(FS, saveDir)` runs once the save folder is loaded and
// before the game opens it; `display` is the page's NESTWARD_DISPLAY.
async function openGame(browser, query = '', beforeStart = null, site = siteUrl, display = null) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  if (display) await page.evaluateOnNewDocument(`window.nestwardDisplay = '${display}';`);
  if (beforeStart) {
    await page.evaluateOnNewDocument(`window.nestwardBeforeStart = ${beforeStart};`);
  }
  await page.goto(site + query);
  await page.waitForFunction(() => window.nestward && window.nestward.state !== 'loading', {
    timeout: 30000,
  });
  return page;
}

const report = (page) => page.evaluate(() => window.nestward.report());
// How long a copy of the save into IndexedDB may take to finish once asked for: the browser's
// storage, not the game, sets that; on a busy machine it takes seconds, and longer in a tab that
// is hidden (the browser runs it last).
const STORAGE_MS = 30000;
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// Waits until the game has run `count` more logic frames (the report's `frames`): the game's own
// time, so a slow page is waited for as long as it needs.
async function gameFrames(page, count) {
  const until = (await report(page)).frames + count;
  await page.waitForFunction((n) => window.nestward.report().frames >= n, { timeout: 30000, polling: 50 }, until);
}

// Waits for `count` of the page's own animation frames; they come also while the game is held
// and runs no logic frame.
function pageFrames(page, count) {
  return page.evaluate(
    (n) => new Promise((done) => {
      const next = (left) => (left === 0 ? done() : requestAnimationFrame(() => next(left - 1)));
      next(n);
    }),
    count,
  );
}

// Waits until the control is shown and takes presses, then taps its centre with a finger.
async function tapControl(page, name) {
  await page.waitForFunction(
    (control) => window.nestward.report().controls.includes(control),
    { timeout: 20000 },
    name,
  );
  await gameFrames(page, 24); // let a panel that slides in come to rest
  const at = await page.evaluate((control) => window.nestward.controlAt(control), name);
  assert.ok(at, `${name} has a place on screen`);
  await page.touchscreen.tap(at.x, at.y);
}

// A first run opens on the gift page; leaving it asks for a confirmation.
async function leaveGiftPage(page) {
  await tapControl(page, 'askLeaveGift');
  await tapControl(page, 'exit_giftpage#4');
}

// A tap on the sky, away from every control: lays an egg in a run.
async function tapAway(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  await page.touchscreen.tap(box.x + box.width * 0.5, box.y + box.height * 0.45);
}

async function eggsAfter(page, action) {
  const before = (await report(page)).counts.eggs_laid;
  await action();
  // The touch has reached the page once the tap resolves, and the page's next frame takes it: a
  // held game runs no logic frame (and lays nothing), a running one plays it in its next.
  await pageFrames(page, 2);
  if (await page.evaluate(() => window.nestward.paused())) {
    await pageFrames(page, 6);
  } else {
    await gameFrames(page, 6);
  }
  return (await report(page)).counts.eggs_laid - before;
}

function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

test("WebGL draws level 0's last frame at the phone's own pixels, sharp and as the headless picture", async (t) => {
  const reference = pixels(level0OnTheDesktop().shot);
  const browser = await launch(scratchDir('webgl'));
  try {
    // Drawn with WebGL even where WebGL runs on the CPU, as this machine's SwiftShader does (the
    // game would otherwise draw on the CPU itself there).
    const page = await level0InTheBrowser(browser, siteUrl, 'gpu');
    // The canvas holds a device pixel for each of the screen's: its CSS size times DPR 3.
    const box = await canvasBox(page);
    const size = await page.evaluate(() => {
      const canvas = document.getElementById('game');
      return { onGpu: window.nestward.onGpu, width: canvas.width, height: canvas.height };
    });
    assert.deepEqual(size, {
      onGpu: true,
      width: Math.round(box.width * PHONE.deviceScaleFactor),
      height: Math.round(box.height * PHONE.deviceScaleFactor),
    });

    // What the screen shows of the last frame, in device pixels, once the browser has had two
    // frames to put it up (a GPU process that runs on a busy CPU falls behind the page).
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await pause(300);
    // Read within the viewport as it is: a clip that may reach beyond it makes Chromium lay the
    // page out again at another size on the way (at times 1x1 CSS px), the page fits the canvas
    // to it, and a resized WebGL canvas is cleared, which a finished game never draws again.
    const shown = pixels(await page.screenshot({
      clip: { x: box.left, y: box.top, width: box.width, height: box.height },
      captureBeyondViewport: false,
    }));
    const kept = join(tmpdir(), 'nestward-browser-level0-webgl.png');
    writeFileSync(kept, PNG.sync.write(shown));
    assert.equal(shown.width, size.width);

    // Shrunk to the layout's size it is the headless picture but for the softer edges.
    const small = shrink(shown, reference.width, reference.height);
    let sum = 0;
    for (let i = 0, j = 0; i < reference.data.length; i += 4, j += 3) {
      for (let c = 0; c < 3; c += 1) sum += Math.abs(small[j + c] - reference.data[i + c]);
    }
    const mean = sum / (reference.width * reference.height * 3);
    t.diagnostic(`the WebGL frame differs from the headless one by ${mean.toFixed(3)} a channel`);
    assert.ok(mean <= 2, `the WebGL frame differs from the headless one by ${mean.toFixed(2)} a channel; it is ${kept}`);

    // Straight edges stay hard at the screen's density: the win card's side against the sky and
    // the NEXT button's top against the card, read across in device pixels.
    const scale = shown.width / 1280;
    const at = (x, y) => [x * scale, y * scale];
    for (const [name, from, to] of [
      ['the card\'s left side', at(310, 300), at(330, 300)],
      ['the NEXT button\'s top', at(760, 435), at(760, 455)],
    ]) {
      const edge = edgeSpan(shown, from, to);
      assert.notDeepEqual(edge.outside, edge.inside, `${name} is on screen (${kept})`);
      assert.ok(edge.span <= 2, `${name} spans ${edge.span} device pixels (${kept})`);
      t.diagnostic(`${name} spans ${edge.span} device pixels`);
    }
  } finally {
    await browser.close();
  }
});

test('a finger plays through the splash, the menu and a level', async () => {
  const browser = await launch(scratchDir('journey'));
  try {
    const page = await openGame(browser);
    assert.equal(await page.evaluate(() => window.nestward.state), 'running');

    // The page never scrolls, zooms, selects or opens a menu under a finger.
    const refusals = await page.evaluate(() => {
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      document.getElementById('game').dispatchEvent(menu);
      return {
        touchAction: getComputedStyle(document.getElementById('game')).touchAction,
        bodyTouchAction: getComputedStyle(document.body).touchAction,
        select: getComputedStyle(document.body).userSelect,
        menuRefused: menu.defaultPrevented,
      };
    });
    assert.deepEqual(refusals, {
      touchAction: 'none',
      bodyTouchAction: 'none',
      select: 'none',
      menuRefused: true,
    });

    // Letterboxed: 16:9 as large as fits, centred, in landscape and after turning to portrait.
    for (const [width, height] of [[844, 390], [390, 844]]) {
      await page.setViewport({ ...PHONE, width, height });
      await pageFrames(page, 2);
      const box = await canvasBox(page);
      const scale = Math.min(width / 1280, height / 720);
      assert.ok(Math.abs(box.width - 1280 * scale) <= 1 && Math.abs(box.height - 720 * scale) <= 1, JSON.stringify(box));
      assert.ok(Math.abs(box.left - (width - box.width) / 2) <= 1, JSON.stringify(box));
      assert.ok(Math.abs(box.top - (height - box.height) / 2) <= 1, JSON.stringify(box));
    }
    await page.setViewport(PHONE);
    await pageFrames(page, 2);

    // Browsers hold sound until a gesture (headless Chromium does not, so a held context stands
    // in for the game's); the first touch starts every one.
    await page.evaluate(() => new AudioContext().suspend());
    assert.ok((await page.evaluate(() => window.nestward.soundStates())).includes('suspended'));
    await leaveGiftPage(page);
    await gameFrames(page, 18);
    const sound = await page.evaluate(() => window.nestward.soundStates());
    assert.ok(sound.length > 1 && sound.every((state) => state === 'running'), sound.join());

    await tapControl(page, 'clickedTostart');
    await tapControl(page, 'isTeached'); // the how-to card of a first run
    // PLAY started the run and the bird has stood at the card's gate since, so GOT IT's own
    // release lays the run's first egg: count from after that tap has been played, or a slow
    // page puts its egg among the next tap's.
    await page.waitForFunction(
      () => {
        const now = window.nestward.report();
        return !now.controls.includes('isTeached') && !now.flags['s_birdMovement.isDead'];
      },
      { timeout: 20000, polling: 50 },
    );

    // One finger's release lays one egg, with the mouse events the browser makes up from it
    // ignored; a second finger down at the same time lays nothing more.
    assert.equal(await eggsAfter(page, () => tapAway(page)), 1);
    const cdp = await page.createCDPSession();
    const box = await canvasBox(page);
    const x = box.left + box.width / 2;
    const y = box.top + box.height * 0.45;
    assert.equal(
      await eggsAfter(page, async () => {
        await cdp.send('Input.dispatchTouchEvent', {
          type: 'touchStart',
          touchPoints: [{ x, y, id: 1 }],
        });
        await cdp.send('Input.dispatchTouchEvent', {
          type: 'touchStart',
          touchPoints: [{ x, y, id: 1 }, { x: x + 60, y, id: 2 }],
        });
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x, y, id: 1 }] });
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      }),
      1,
    );

    // A first flight writes its best distance every frame; the save still goes to IndexedDB at
    // most once a second.
    const syncsBefore = await page.evaluate(() => window.nestward.syncs);
    await pause(3000);
    const syncsInThreeSeconds = (await page.evaluate(() => window.nestward.syncs)) - syncsBefore;
    assert.ok(syncsInThreeSeconds >= 2 && syncsInThreeSeconds <= 4, `${syncsInThreeSeconds} syncs`);

    // Another tab in front hides this one: the run pauses and the save is copied at once (asked
    // for by the time the page's own listener has run, not on the next once-a-second beat); back
    // in front it waits for a tap.
    const requestsShown = await page.evaluate(() => {
      document.addEventListener('visibilitychange', () => {
        window.requestsWhenHidden = window.nestward.syncRequests;
        window.syncsWhenHidden = window.nestward.syncs;
      }, { once: true });
      return window.nestward.syncRequests;
    });
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
    assert.ok((await page.evaluate(() => window.requestsWhenHidden)) > requestsShown);
    await page.waitForFunction(() => window.nestward.syncs > window.syncsWhenHidden, { timeout: STORAGE_MS });
    assert.equal(await page.evaluate(() => window.nestward.paused()), true);
    await other.close();
    await page.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 5000 });
    await pageFrames(page, 6);
    assert.equal(await page.evaluate(() => window.nestward.paused()), true);
    assert.equal(await eggsAfter(page, () => tapAway(page)), 0);
    assert.equal(await page.evaluate(() => window.nestward.paused()), false);

    // Losing focus pauses the run; it holds still, and the tap that goes on lays no egg.
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await pageFrames(page, 2);
    assert.equal(await page.evaluate(() => window.nestward.paused()), true);
    const held = (await report(page)).frames;
    await pageFrames(page, 24);
    assert.equal((await report(page)).frames, held);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    assert.equal(await eggsAfter(page, () => tapAway(page)), 0);
    assert.equal(await page.evaluate(() => window.nestward.paused()), false);
    assert.ok((await report(page)).frames > held);
  } finally {
    await browser.close();
  }
});

// A save as the level scripts expect it: in play at once, tutorial done, gift taken.
function levelSave(dir, level = 0) {
  const file = join(dir, 'save.db');
  execFileSync('sqlite3', [
    file,
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value ANY NOT NULL) STRICT;" +
      `INSERT INTO prefs VALUES ('level','int',${level}),('isRestart','int',1),('isTeacheing','int',1),('gift','string','GOT THE GIFT');`,
  ]);
  return readFileSync(file);
}

function pixels(png) {
  return PNG.sync.read(Buffer.from(png));
}

// Level 0's solution on the desktop binary, run once: its report and its last picture.
let desktopLevel0 = null;
function level0OnTheDesktop() {
  if (desktopLevel0) return desktopLevel0;
  const solution = join(options.levels, 'level0.solution');
  const frames = Number(/# frames: (\d+)/.exec(readFileSync(solution, 'utf8'))[1]);
  const desktopDir = scratchDir('desktop');
  const seed = levelSave(desktopDir);
  execFileSync(options.desktop, [
    '--headless', '--scene', 'GamePlay', '--frames', String(frames), '--save-dir', desktopDir,
    '--script', solution, '--report', join(desktopDir, 'report.json'),
    '--screenshot', join(desktopDir, 'shot.png'),
  ]);
  const report = JSON.parse(readFileSync(join(desktopDir, 'report.json'), 'utf8'));
  delete report.window; // frame timings belong to one machine's run
  desktopLevel0 = { frames, seed, report, shot: readFileSync(join(desktopDir, 'shot.png')) };
  return desktopLevel0;
}

// Plays a script in a new tab of the browser on a save folder holding only `files` (name to
// bytes), to its last frame; hands back the tab and the page's report, frame timings left out.
async function scriptInTheBrowser(browser, script, frames, files, site = siteUrl, display = null) {
  const writes = Object.entries(files)
    .map(([name, bytes]) => ` FS.writeFile(dir + '/${name}', new Uint8Array(${JSON.stringify(Array.from(bytes))}));`)
    .join('');
  const page = await openGame(
    browser,
    `?scene=GamePlay&frames=${frames}&script=${script}&report=/tmp/report.json&screenshot=/tmp/shot.png`,
    // Only these files: nothing an earlier visit left beside them (a write-ahead log) is replayed.
    `(FS, dir) => { for (const name of FS.readdir(dir)) if (name[0] !== '.') FS.unlink(dir + '/' + name);${writes} }`,
    site,
    display,
  );
  await page.waitForFunction(() => window.nestward.state !== 'running', {
    timeout: (frames / 60) * 1000 * 3 + 30000,
  });
  assert.equal(await page.evaluate(() => window.nestward.state), 'finished');
  const report = JSON.parse(
    Buffer.from(await page.evaluate(() => window.nestward.readFile('/tmp/report.json'))).toString(),
  );
  delete report.window;
  return { page, report };
}

// The browser's own report of level 0's solution, once it has played it.
let browserLevel0Report = null;

// Plays level 0's solution in a new tab of the browser (drawn as `display` says) and checks its
// report against the desktop's; hands back the tab.
async function level0InTheBrowser(browser, site = siteUrl, display = null) {
  const { frames, seed, report: desktopReport } = level0OnTheDesktop();
  const { page, report: browserReport } = await scriptInTheBrowser(
    browser, '/assets/levels/level0.solution', frames, { 'save.db': seed }, site, display);
  assert.deepEqual(browserReport, desktopReport);
  browserLevel0Report = browserReport;
  return page;
}

test("level 0's solution ends in the same report and the same picture as on the desktop", async () => {
  const browser = await launch(scratchDir('solution'));
  try {
    const page = await level0InTheBrowser(browser);

    const browserPng = Buffer.from(await page.evaluate(() => window.nestward.readFile('/tmp/shot.png')));
    const kept = join(tmpdir(), 'nestward-browser-level0.png');
    writeFileSync(kept, browserPng);
    const browserShot = pixels(browserPng);
    const desktopShot = pixels(level0OnTheDesktop().shot);
    assert.equal(browserShot.width, desktopShot.width);
    assert.equal(browserShot.height, desktopShot.height);
    // The same picture, pixel for pixel: the browser's SDL blends as the desktop's x86 blitter
    // does and its FreeType flattens glyph curves as it does on x86-64.
    let differing = 0;
    let worst = 0;
    for (let i = 0; i < desktopShot.data.length; i += 4) {
      let step = 0;
      for (let c = 0; c < 3; c += 1) {
        step = Math.max(step, Math.abs(desktopShot.data[i + c] - browserShot.data[i + c]));
      }
      if (step > 0) differing += 1;
      worst = Math.max(worst, step);
    }
    const why = `${differing} pixels differ from the desktop's, by up to ${worst}; the browser's picture is ${kept}`;
    assert.equal(differing, 0, why);
  } finally {
    await browser.close();
  }
});

// A run's code made by one replays to the same report on the other: the desktop's in a visitor's
// browser (which loads no save of its own for it), and the browser's on the desktop.
function replayOnTheDesktop(code) {
  const dir = scratchDir('replay');
  execFileSync(options.desktop, [
    '--headless', '--save-dir', dir, '--replay', code, '--report', join(dir, 'replay.json'),
  ]);
  const replayed = JSON.parse(readFileSync(join(dir, 'replay.json'), 'utf8'));
  assert.equal(replayed.replay.matches, true, JSON.stringify(replayed.replay));
  return replayed;
}

test("a run's code replays to the same report in the browser and on the desktop, either way", async () => {
  const desktopCode = level0OnTheDesktop().report.last_run_code;
  assert.match(desktopCode, /^[A-Za-z0-9_-]{20,2048}$/);
  const desktopReplay = replayOnTheDesktop(desktopCode);

  const browser = await launch(scratchDir('replay-visitor'));
  try {
    const page = await openGame(browser, `?report=/tmp/replay.json#run=${desktopCode}`);
    await page.waitForFunction(() => window.nestward.state !== 'running', { timeout: 120000 });
    assert.equal(await page.evaluate(() => window.nestward.state), 'finished');
    const browserReplay = JSON.parse(
      Buffer.from(await page.evaluate(() => window.nestward.readFile('/tmp/replay.json'))).toString(),
    );
    delete browserReplay.window;
    assert.deepEqual(browserReplay, desktopReplay);
    assert.equal(await page.evaluate(() => window.nestward.saveDir), null, 'no save was loaded');
    assert.equal(await page.evaluate(() => document.getElementById('replay-end').hidden), false);
  } finally {
    await browser.close();
  }

  // The browser's own code of the same win, as its report gave it, on the desktop.
  if (!browserLevel0Report) {
    const browser2 = await launch(scratchDir('replay-player'));
    try {
      await level0InTheBrowser(browser2);
    } finally {
      await browser2.close();
    }
  }
  const browserCode = browserLevel0Report.last_run_code;
  assert.deepEqual(replayOnTheDesktop(browserCode).replay, desktopReplay.replay);

  // A damaged link is refused with its line, and nothing plays.
  const broken = await launch(scratchDir('replay-broken'));
  try {
    const page = await openGame(broken, `#run=${desktopCode.slice(0, -4)}`);
    await page.waitForFunction(() => window.nestward.state === 'failed', { timeout: 30000 });
    assert.match(await page.evaluate(() => window.nestward.message), /damaged/);
  } finally {
    await broken.close();
  }
});

// SHARE on the win card: with the clipboard the link is copied and said so; where the browser
// keeps the clipboard, the link is shown to copy by hand, and no copy is claimed.
test('SHARE copies the run\'s link, or shows it to copy by hand where the clipboard is refused', async () => {
  const solution = readFileSync(join(options.levels, 'level0.solution'), 'utf8');
  const frames = Number(/# frames: (\d+)/.exec(solution)[1]);
  const script = `${solution}\n${frames + 200} press shareRun#2\n`;
  const seed = JSON.stringify(Array.from(levelSave(scratchDir('share-seed'))));
  for (const clipboard of [false, true]) {
    const browser = await launch(scratchDir(`share-${clipboard}`));
    try {
      if (clipboard) {
        await browser.defaultBrowserContext().overridePermissions(siteUrl, [
          'clipboard-read', 'clipboard-write', 'clipboard-sanitized-write',
        ]);
      }
      const page = await openGame(
        browser,
        `?scene=GamePlay&frames=${frames + 260}&script=/tmp/share.script&report=/tmp/report.json`,
        `(FS, dir) => { for (const name of FS.readdir(dir)) if (name[0] !== '.') FS.unlink(dir + '/' + name);` +
          ` FS.writeFile(dir + '/save.db', new Uint8Array(${seed}));` +
          ` FS.writeFile('/tmp/share.script', ${JSON.stringify(script)}); }`,
      );
      await page.waitForFunction(() => window.nestward.state !== 'running', {
        timeout: (frames / 60) * 1000 * 3 + 30000,
      });
      await page.waitForFunction(() => window.nestward.shared !== null, { timeout: 10000 });
      const shared = await page.evaluate(() => window.nestward.shared);
      const code = JSON.parse(
        Buffer.from(await page.evaluate(() => window.nestward.readFile('/tmp/report.json'))).toString(),
      ).last_run_code;
      assert.ok(shared.link.endsWith(`/#run=${code}`) || shared.link.endsWith(`#run=${code}`), shared.link);
      const cardShown = await page.evaluate(() => !document.getElementById('share').hidden);
      if (clipboard) {
        assert.equal(shared.copied, true);
        assert.equal(cardShown, false);
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shared.link);
      } else {
        assert.equal(shared.copied, false);
        assert.equal(cardShown, true);
        assert.equal(await page.evaluate(() => document.getElementById('share-link').value), shared.link);
      }
    } finally {
      await browser.close();
    }
  }
});

// A picture shrunk to `width` x `height` by averaging the source pixels each target pixel covers.
function shrink(image, width, height) {
  const out = new Float64Array(width * height * 3);
  const sx = image.width / width;
  const sy = image.height / height;
  for (let y = 0; y < height; y += 1) {
    const y0 = Math.floor(y * sy);
    const y1 = Math.max(y0 + 1, Math.floor((y + 1) * sy));
    for (let x = 0; x < width; x += 1) {
      const x0 = Math.floor(x * sx);
      const x1 = Math.max(x0 + 1, Math.floor((x + 1) * sx));
      const sum = [0, 0, 0];
      for (let v = y0; v < y1; v += 1) {
        for (let u = x0; u < x1; u += 1) {
          const i = (v * image.width + u) * 4;
          for (let c = 0; c < 3; c += 1) sum[c] += image.data[i + c];
        }
      }
      for (let c = 0; c < 3; c += 1) out[(y * width + x) * 3 + c] = sum[c] / ((y1 - y0) * (x1 - x0));
    }
  }
  return out;
}

// How many pixels along a straight run from `from` to `to` (device pixels) are neither the
// colour at its start nor the one at its end: the width of the edge it crosses.
function edgeSpan(image, from, to) {
  const colour = ([x, y]) => {
    const i = (Math.round(y) * image.width + Math.round(x)) * 4;
    return [image.data[i], image.data[i + 1], image.data[i + 2]];
  };
  const near = (a, b) => a.every((v, c) => Math.abs(v - b[c]) <= 12);
  const outside = colour(from);
  const inside = colour(to);
  const steps = Math.round(Math.max(Math.abs(to[0] - from[0]), Math.abs(to[1] - from[1])));
  let span = 0;
  for (let i = 0; i <= steps; i += 1) {
    const p = colour([from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);
    if (!near(p, outside) && !near(p, inside)) span += 1;
  }
  return { span, outside, inside };
}


test('progress survives a reload and a browser restart; a second tab is refused', async () => {
  const profile = scratchDir('progress');
  let browser = await launch(profile);
  let switches;
  try {
    const page = await openGame(browser);
    await leaveGiftPage(page);
    const syncs = await page.evaluate(() => window.nestward.syncs);
    await tapControl(page, 'mute_unmute');
    await tapControl(page, 'vibrate_on_off');
    await gameFrames(page, 18);
    switches = (await report(page)).prefs;
    // Copied to IndexedDB within a second of the write: a copy has finished since the taps, and
    // once the copier's next beat has passed no copy is left in flight. (The count is read before
    // the taps: read after them, the copy of both writes may already be in it.)
    await page.waitForFunction((n) => window.nestward.syncs > n, { timeout: STORAGE_MS }, syncs);
    await pause(1100);
    await page.waitForFunction(() => window.nestward.syncRequests === window.nestward.syncs, {
      timeout: STORAGE_MS,
    });

    const second = await openGame(browser);
    assert.equal(await second.evaluate(() => window.nestward.state), 'failed');
    assert.match(await second.evaluate(() => window.nestward.message), /in use in another tab/);
    await second.close();

    await page.reload();
    await page.waitForFunction(() => window.nestward.state === 'running', { timeout: 30000 });
    assert.deepEqual(pick((await report(page)).prefs, switches), switches);
  } finally {
    await browser.close();
  }

  browser = await launch(profile);
  try {
    const page = await openGame(browser);
    assert.equal(await page.evaluate(() => window.nestward.state), 'running');
    assert.deepEqual(pick((await report(page)).prefs, switches), switches);
  } finally {
    await browser.close();
  }
});

function pick(prefs, like) {
  return Object.fromEntries(Object.keys(like).map((key) => [key, prefs[key]]));
}

test('a press vibrates, a link opens in a new tab, and full screen is a tap away', async () => {
  const browser = await launch(scratchDir('services'));
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await page.evaluateOnNewDocument(() => {
      window.buzzes = [];
      navigator.vibrate = (ms) => window.buzzes.push(ms) > 0;
    });
    await page.goto(siteUrl);
    await page.waitForFunction(() => window.nestward.state === 'running', { timeout: 30000 });

    // The gift's press is felt through the browser's vibration call.
    await tapControl(page, 'unlockThegift_clickdown');
    await page.waitForFunction(() => window.buzzes.length > 0, { timeout: 5000 });
    assert.equal((await report(page)).counts.vibrations, await page.evaluate(() => window.buzzes.length));

    // Full screen is offered and its button's tap goes to the page, not to the game.
    // The gift page plays sounds on its own; every other count stays.
    const countsBesideSound = async () => {
      const { counts } = await report(page);
      delete counts.sounds;
      return counts;
    };
    const counts = await countsBesideSound();
    const button = await page.evaluate(() => {
      const r = document.getElementById('fullscreen');
      return r.hidden ? null : r.getBoundingClientRect().toJSON();
    });
    assert.ok(button, 'the full screen button is shown');
    await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
    await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
    await gameFrames(page, 12);
    assert.deepEqual(await countsBesideSound(), counts);
    assert.equal(await page.evaluate(() => document.getElementById('fullscreen').hidden), true);

    // The menu's link opens in a tab of its own; only http and https links open at all.
    await leaveGiftPage(page);
    const opened = browser.waitForTarget((target) => /^https:\/\/www\.facebook\.com\//.test(target.url()), {
      timeout: 10000,
    });
    await tapControl(page, 'OpenFacebook');
    assert.notEqual(await opened, page.target());
    assert.equal((await report(page)).counts.links_opened, 1);
    const tabs = (await browser.pages()).length;
    assert.equal(await page.evaluate(() => Module.nestwardPage.openLink('javascript:alert(1)')), false);
    assert.equal(await page.evaluate(() => Module.nestwardPage.openLink('file:///etc/passwd')), false);
    // A tab the browser would open is no frame of the game's (which the opened tab holds still).
    await pause(300);
    assert.equal((await browser.pages()).length, tabs);
  } finally {
    await browser.close();
  }
});

test('a damaged save is moved aside with a message and the game starts afresh', async () => {
  const browser = await launch(scratchDir('damaged'));
  try {
    const page = await openGame(
      browser,
      '',
      "(FS, dir) => FS.writeFile(dir + '/save.db', 'this is no database, just words')",
    );
    assert.equal(await page.evaluate(() => window.nestward.state), 'running');
    const files = await page.evaluate(() => window.nestward.listSave());
    assert.ok(files.some((name) => /^save\.db\.corrupt-\d+/.test(name)), files.join());
    const warnings = await page.evaluate(() => window.nestward.warnings);
    assert.ok(warnings.some((line) => line.includes('corrupt')), warnings.join('\n'));
    assert.ok(await page.evaluate(() => !document.getElementById('notice').hidden));
  } finally {
    await browser.close();
  }
});

// Waits until the site's service worker has kept every file and runs the page.
async function keptForOffline(page) {
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    return registration.active && registration.active.state === 'activated';
  }, { timeout: 30000 });
}

test('the site installs as an app and plays offline after one visit', async () => {
  const browser = await launch(scratchDir('offline'));
  try {
    const page = await openGame(browser);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'landscape');
    assert.ok(manifest.icons.some((icon) => icon.purpose === 'maskable' && icon.sizes === '512x512'));
    await keptForOffline(page);

    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => window.nestward.state === 'running', { timeout: 30000 });
    await leaveGiftPage(page);
    await page.waitForFunction(() => window.nestward.report().controls.includes('clickedTostart'), {
      timeout: 20000,
    });
    await page.close();
    const solved = await level0InTheBrowser(browser);
    await solved.close();
  } finally {
    await browser.close();
  }
});

test('a new version arrives during a run and plays from the next start, the save kept', async () => {
  // A site of its own, rebuilt over while it is being played.
  const site = scratchDir('site');
  cpSync(options.site, site, { recursive: true, preserveTimestamps: true });
  const { server: own, url } = await serve(site);
  const browser = await launch(scratchDir('update'));
  const said = [];
  try {
    const page = await openGame(browser, '', null, url);
    page.on('console', (message) => said.push(`${Date.now()} ${message.text()}`));
    await keptForOffline(page);
    await page.reload(); // from now on the worker serves the page
    await page.waitForFunction(() => window.nestward.state === 'running', { timeout: 30000 });
    await leaveGiftPage(page);
    await tapControl(page, 'mute_unmute');
    await tapControl(page, 'clickedTostart');
    await tapControl(page, 'isTeached');
    await page.waitForFunction(() => window.nestward.report().flags['s_birdMovement.isStarted'], {
      timeout: 20000,
    });
    await page.evaluate(() => { window.sameRun = true; });

    appendFileSync(join(site, 'page.js'), '\nwindow.nestwardChanged = true;\n');
    sealSite(site);
    await page.evaluate(() => window.nestwardApp.checkForUpdate());
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!registration.waiting && registration.waiting.state === 'installed';
    }, { timeout: 30000 });
    // The run goes on as it was: the same page, frames still coming, its files unchanged.
    const frames = (await report(page)).frames;
    await pause(500);
    const during = await report(page);
    assert.ok(during.frames > frames + 20, `${during.frames} frames after ${frames}`);
    assert.deepEqual(await page.evaluate(() => [window.sameRun, window.nestwardChanged === true]), [true, false]);
    const prefs = during.prefs;

    // Back at the menu (by the HUD's button, or the panel's once the run has ended), the next
    // start of the page plays the new version on the same save.
    const home = await page.evaluate(() => ['backMenu', 'backMenu#2', 'backMenu#3']
      .find((name) => window.nestward.report().controls.includes(name)));
    assert.ok(home, 'a way back to the menu is shown');
    await tapControl(page, home);
    await page.waitForFunction(() => window.nestward.report().controls.includes('clickedTostart'), {
      timeout: 20000,
    });
    await page.waitForFunction(() => window.nestward.syncRequests === window.nestward.syncs, {
      timeout: STORAGE_MS,
    });
    const kept = (await report(page)).prefs;
    await page.reload();
    await page.waitForFunction(() => window.nestwardChanged === true && window.nestward.state === 'running', {
      timeout: 30000,
    });
    assert.equal(await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting), false);
    assert.deepEqual((await report(page)).prefs, kept);
    assert.equal(kept.muted, prefs.muted);
  } catch (error) {
    for (const line of said) console.log(`# page: ${line}`);
    throw error;
  } finally {
    await browser.close();
    own.close();
  }
});

test('held upright the game pauses under a card asking to turn the phone; turned, a tap plays on', async () => {
  const browser = await launch(scratchDir('upright'));
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    await page.evaluateOnNewDocument(() => {
      window.locks = [];
      screen.orientation.lock = (to) => window.locks.push(to) && Promise.resolve();
    });
    await page.goto(siteUrl);
    await page.waitForFunction(() => window.nestward.state === 'running', { timeout: 30000 });
    assert.equal(await page.evaluate(() => document.getElementById('turn').hidden), true);
    await leaveGiftPage(page);
    await tapControl(page, 'clickedTostart');
    await tapControl(page, 'isTeached');
    await page.waitForFunction(() => window.nestward.report().flags['s_birdMovement.isStarted'], {
      timeout: 20000,
    });

    await page.setViewport({ ...PHONE, width: 390, height: 844 });
    await page.waitForFunction(() => window.nestward.upright(), { timeout: 5000 });
    const card = await page.evaluate(() => {
      const turn = document.getElementById('turn');
      const box = turn.querySelector('.turn-card').getBoundingClientRect();
      return { hidden: turn.hidden, text: turn.textContent.replace(/\s+/g, ' ').trim(), width: box.width };
    });
    assert.equal(card.hidden, false);
    assert.match(card.text, /Turn your phone/);
    assert.ok(card.width > 390 * 0.7, JSON.stringify(card));
    assert.equal(await page.evaluate(() => window.nestward.paused()), true);
    const held = (await report(page)).frames;
    // A finger on the card reaches nothing.
    assert.equal(await eggsAfter(page, () => page.touchscreen.tap(195, 422)), 0);
    await pause(300);
    assert.equal((await report(page)).frames, held);
    assert.equal(await page.evaluate(() => window.nestward.paused()), true);

    await page.setViewport(PHONE);
    await page.waitForFunction(() => !window.nestward.upright(), { timeout: 5000 });
    assert.equal(await page.evaluate(() => document.getElementById('turn').hidden), true);
    assert.equal(await page.evaluate(() => window.nestward.paused()), true);
    assert.equal(await eggsAfter(page, () => tapAway(page)), 0);
    assert.equal(await page.evaluate(() => window.nestward.paused()), false);
    assert.equal(await eggsAfter(page, () => tapAway(page)), 1);

    // In full screen the page asks for landscape.
    const button = await page.evaluate(() => document.getElementById('fullscreen').getBoundingClientRect().toJSON());
    await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
    await page.waitForFunction(() => window.locks.length > 0, { timeout: 5000 });
    assert.deepEqual(await page.evaluate(() => window.locks), ['landscape']);
  } finally {
    await browser.close();
  }
});

// ---- The save's copies in the browser's storage, against a real Chromium profile.

const IDB_VERSION = 21;
const IDB_STORE = 'FILE_DATA';

// A save on the menu with coins to lose: tutorial done, gift taken.
function menuSave() {
  const dir = scratchDir('menu-save');
  const file = join(dir, 'save.db');
  execFileSync('sqlite3', [
    file,
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value ANY NOT NULL) STRICT;" +
      "INSERT INTO prefs VALUES ('coins','int',1234),('isTeacheing','int',1),('gift','string','GOT THE GIFT');",
  ]);
  return JSON.stringify(Array.from(readFileSync(file)));
}
// Only into an empty folder: the hook runs again on every reload of the tab.
const seedWith = (bytes) => `(FS, dir) => {
  if (!FS.analyzePath(dir + '/save.db').exists) FS.writeFile(dir + '/save.db', new Uint8Array(${bytes}));
}`;

// Waits until every copy asked for has finished and the last one went through.
async function copiesSettled(page) {
  await page.waitForFunction(() => {
    const n = window.nestward;
    return n.syncs > 0 && n.syncRequests === n.syncs && !n.copyFailing;
  }, { timeout: 15000 });
}

// Runs `fn(arg)` in a tab of the site's origin with no game in it, for the storage as it is.
async function inStorage(browser, fn, arg) {
  const tab = await browser.newPage();
  try {
    await tab.goto(`${siteUrl}page.css`);
    return await tab.evaluate(fn, arg);
  } finally {
    await tab.close();
  }
}

// Puts one record beside the save (or changes the save's own), as a damaged profile might hold.
function damageStorage({ dir, version, store, kind }) {
  const opened = new Promise((resolve, reject) => {
    const request = indexedDB.open(dir, version);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  return opened.then((db) => new Promise((resolve, reject) => {
    const transaction = db.transaction(store, 'readwrite');
    const records = transaction.objectStore(store);
    const bytes = new Uint8Array([1, 2, 3]);
    if (kind === 'mode 0') records.put({ timestamp: new Date(), mode: 0, contents: bytes }, `${dir}/odd`);
    if (kind === 'no folder') records.put({ timestamp: new Date(), mode: 0o100644, contents: bytes }, `${dir}/gone/file`);
    if (kind === 'number for a time') records.put({ timestamp: Date.now(), mode: 0o100644, contents: bytes }, `${dir}/stamp`);
    if (kind === 'the save itself') {
      const get = records.get(`${dir}/save.db`);
      get.onsuccess = () => records.put({ ...get.result, timestamp: 17 }, `${dir}/save.db`);
    }
    transaction.oncomplete = () => { db.close(); resolve(); };
    transaction.onerror = () => reject(transaction.error);
  }));
}

// The databases of the origin, each with the keys it holds.
function storedDatabases({ version, store }) {
  return indexedDB.databases().then((list) => Promise.all(list.map(({ name }) => new Promise((resolve) => {
    const request = indexedDB.open(name, version);
    request.onsuccess = () => {
      const db = request.result;
      const keys = db.transaction(store, 'readonly').objectStore(store).getAllKeys();
      keys.onsuccess = () => { db.close(); resolve({ name, keys: keys.result.map(String) }); };
    };
  }))));
}

test('an unreadable record in storage is kept aside and never costs the save', async () => {
  const seed = menuSave();
  for (const kind of ['mode 0', 'no folder', 'number for a time', 'the save itself']) {
    const browser = await launch(scratchDir('records'));
    try {
      let page = await openGame(browser, '?scene=GamePlay', seedWith(seed));
      const dir = await page.evaluate(() => window.nestward.saveDir);
      assert.equal((await report(page)).prefs.coins, 1234);
      await copiesSettled(page);
      await page.close();
      await inStorage(browser, damageStorage, { dir, version: IDB_VERSION, store: IDB_STORE, kind });

      page = await openGame(browser, '?scene=GamePlay');
      assert.equal(await page.evaluate(() => window.nestward.state), 'running', kind);
      const warnings = (await page.evaluate(() => window.nestward.warnings)).join('\n');
      assert.match(warnings, /cannot be read \(.+\); every record is kept aside/, kind);
      assert.ok(await page.evaluate(() => !document.getElementById('notice').hidden), kind);
      const aside = await page.evaluate(() => window.nestward.keptAside);
      assert.ok(aside && aside.startsWith(`${dir}/save.db.corrupt-`), `${kind}: ${aside}`);
      if (kind === 'the save itself') {
        assert.match(warnings, /save\.db: its time is not a date.*starts with an empty save/);
        assert.notEqual((await report(page)).prefs.coins, 1234);
      } else {
        assert.equal((await report(page)).prefs.coins, 1234, kind);
      }
      await copiesSettled(page);
      await page.close();

      // Kept aside whole under its own name; the save's own database holds only what was read.
      const databases = await inStorage(browser, storedDatabases, { version: IDB_VERSION, store: IDB_STORE });
      const keptAside = databases.find(({ name }) => name === aside);
      assert.ok(keptAside && keptAside.keys.includes(`${dir}/save.db`), JSON.stringify(databases));
      assert.ok(keptAside.keys.length >= 2, JSON.stringify(keptAside));

      page = await openGame(browser, '?scene=GamePlay');
      const later = (await page.evaluate(() => window.nestward.warnings)).join('\n');
      assert.doesNotMatch(later, /cannot be read/, kind);
      if (kind !== 'the save itself') assert.equal((await report(page)).prefs.coins, 1234, kind);
      await page.close();
    } finally {
      await browser.close();
    }
  }
});

test('a reload 0, 100 or 300 ms after a change keeps it', async () => {
  const browser = await launch(scratchDir('reloads'));
  try {
    const page = await openGame(browser, '?scene=GamePlay', seedWith(menuSave()));
    for (const delay of [0, 100, 300, 0, 100, 300]) {
      const before = (await report(page)).prefs;
      // Two switches in a row: the second comes within a second of the first.
      await tapControl(page, 'mute_unmute');
      await page.waitForFunction((was) => window.nestward.report().prefs.muted !== was, { timeout: 5000 }, before.muted);
      await tapControl(page, 'vibrate_on_off');
      await page.waitForFunction((was) => window.nestward.report().prefs.vibrate !== was, { timeout: 5000 }, before.vibrate);
      const changed = pick((await report(page)).prefs, { muted: 0, vibrate: 0 });
      await pause(delay);
      await page.reload();
      await page.waitForFunction(() => window.nestward.state === 'running', { timeout: 30000 });
      assert.deepEqual(pick((await report(page)).prefs, changed), changed, `reloaded ${delay} ms after`);
      assert.equal((await report(page)).prefs.coins, 1234);
    }
  } finally {
    await browser.close();
  }
});

test('a browser killed 200 ms after a change that follows a quiet second keeps it', async () => {
  const profile = scratchDir('killed');
  let browser = await launch(profile);
  try {
    let page = await openGame(browser, '?scene=GamePlay', seedWith(menuSave()));
    for (const round of [1, 2, 3]) {
      await copiesSettled(page);
      await pause(1100);
      const was = (await report(page)).prefs.muted;
      await tapControl(page, 'mute_unmute');
      await page.waitForFunction((w) => window.nestward.report().prefs.muted !== w, { timeout: 5000 }, was);
      const changed = pick((await report(page)).prefs, { muted: 0 });
      await pause(200);
      browser.process().kill('SIGKILL');
      await pause(300);
      browser = await launch(profile);
      page = await openGame(browser, '?scene=GamePlay');
      assert.deepEqual(pick((await report(page)).prefs, changed), changed, `round ${round}`);
    }
  } finally {
    await browser.close().catch(() => {});
  }
});

// A profile of its own on a small file system that the test fills up.
function smallDisk(name) {
  if (!process.getuid || process.getuid() !== 0) return { skip: 'mounting a small file system needs root' };
  const at = scratchDir(name);
  try {
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=300m', 'tmpfs', at], { stdio: 'pipe' });
  } catch (error) {
    return { skip: `cannot mount a small file system here (${String(error.stderr || error.message).trim()})` };
  }
  return {
    at,
    fill: () => execFileSync('sh', ['-c', `dd if=/dev/zero of=${at}/fill bs=4k oflag=append conv=notrunc 2>/dev/null; true`]),
    free: () => rmSync(join(at, 'fill'), { force: true }),
    unmount: () => execFileSync('umount', ['-l', at]),
  };
}

test('copies that fail on a full disk are retried, told and carry every change', async (t) => {
  const disk = smallDisk('full-disk');
  if (disk.skip) {
    console.log(`# skipped the full disk: ${disk.skip}`);
    t.skip(disk.skip);
    return;
  }
  const profile = join(disk.at, 'profile');
  let browser;
  let changed;
  try {
    browser = await launch(profile);
    const page = await openGame(browser, '?scene=GamePlay', seedWith(menuSave()));
    await copiesSettled(page);
    disk.fill();
    const failures = await page.evaluate(() => window.nestward.copyFailures);
    // A small write may still fit in what the profile's files hold; a few more switches will not.
    for (let tries = 0; tries < 6; tries += 1) {
      await tapControl(page, 'mute_unmute');
      const failed = await page.waitForFunction((n) => window.nestward.copyFailures > n, { timeout: 3000 }, failures)
        .then(() => true, () => false);
      if (failed) break;
      disk.fill();
    }
    assert.ok(await page.evaluate((n) => window.nestward.copyFailures > n, failures), 'a copy failed on the full disk');
    assert.ok(await page.evaluate(() => !document.getElementById('notice').hidden));
    assert.match(await page.evaluate(() => document.getElementById('notice').textContent), /could not be copied/);
    await tapControl(page, 'vibrate_on_off');
    // Told for as long as copies keep failing, also past the 8 s an ordinary notice stays. The
    // disk is kept full, though the browser frees some of its own files when a write fails, and a
    // copy may then get through.
    const firstFailure = Date.now();
    let failingFor = 0;
    for (let sample = 0; sample < 40; sample += 1) {
      disk.fill();
      await pause(250);
      const { failing, shown } = await page.evaluate(() => ({
        failing: window.nestward.copyFailing,
        shown: !document.getElementById('notice').hidden,
      }));
      if (!failing) break;
      assert.ok(shown, `the notice is up while copies fail (${Date.now() - firstFailure} ms in)`);
      failingFor = Date.now() - firstFailure;
    }
    console.log(`# copies failed for ${failingFor} ms with the notice up`);
    changed = pick((await report(page)).prefs, { muted: 0, vibrate: 0 });

    disk.free();
    await page.waitForFunction(() => !window.nestward.copyFailing, { timeout: 20000 });
    await page.waitForFunction(() => document.getElementById('notice').hidden, { timeout: 5000 });
    // The browser dies without closing the tab.
    browser.process().kill('SIGKILL');
    await pause(500);

    browser = await launch(profile);
    const reopened = await openGame(browser, '?scene=GamePlay');
    assert.deepEqual(pick((await report(reopened)).prefs, changed), changed);
    assert.equal((await report(reopened)).prefs.coins, 1234);
  } finally {
    if (browser) await browser.close().catch(() => {});
    disk.unmount();
  }
});

test('a save folder the browser cannot use and a page opened as a file show the message card', async () => {
  const browser = await launch(scratchDir('message-cards'));
  try {
    const page = await openGame(browser, '?save-dir=/');
    assert.equal(await page.evaluate(() => window.nestward.state), 'failed');
    assert.match(await page.evaluate(() => window.nestward.message), /save folder \/ cannot be used in the browser/);
    assert.ok(await page.evaluate(() => !document.getElementById('message').hidden));

    await page.goto(`file://${resolve(options.site, 'index.html')}`);
    await page.waitForFunction(() => window.nestward && window.nestward.state === 'failed', { timeout: 10000 });
    assert.match(await page.evaluate(() => window.nestward.message), /has to be served.*scripts\/play-web/);
    assert.ok(await page.evaluate(() => !document.getElementById('message').hidden));
    assert.ok(await page.evaluate(() => document.getElementById('fullscreen').hidden));
  } finally {
    await browser.close();
  }
});

test("a kept win races beside the player as a ghost made between the page's frames; the player's run is the desktop's", async () => {
  const level = 1;
  const script = (name) => join(options.levels, `level${level}.${name}`);
  const framesOf = (file) => Number(/# frames: (\d+)/.exec(readFileSync(file, 'utf8'))[1]);
  // The desktop plays the level's win, and runs.db keeps it.
  const keptDir = scratchDir('ghost-kept');
  levelSave(keptDir, level);
  execFileSync(options.desktop, [
    '--headless', '--scene', 'GamePlay', '--frames', String(framesOf(script('solution')) + 60),
    '--save-dir', keptDir, '--script', script('solution'),
  ]);
  const runs = readFileSync(join(keptDir, 'runs.db'));
  // A player then loses at a wall, raced by that win: on the desktop ...
  const losing = script('lose-wall.script');
  const frames = framesOf(losing) + 60;
  const desktopDir = scratchDir('ghost-desktop');
  const seed = levelSave(desktopDir, level);
  writeFileSync(join(desktopDir, 'runs.db'), runs);
  execFileSync(options.desktop, [
    '--headless', '--scene', 'GamePlay', '--frames', String(frames), '--save-dir', desktopDir,
    '--script', losing, '--report', join(desktopDir, 'report.json'),
  ]);
  const desktopReport = JSON.parse(readFileSync(join(desktopDir, 'report.json'), 'utf8'));
  assert.equal(desktopReport.ghost.state, 'shown');

  // ... and in the browser, where the ghost's replay plays in slices between the page's frames.
  const browser = await launch(scratchDir('ghost'));
  try {
    const { page, report: browserReport } = await scriptInTheBrowser(
      browser, `/assets/levels/level${level}.lose-wall.script`, frames, { 'save.db': seed, 'runs.db': runs });
    // The player's game is the desktop's to the last key and flag, and the ghost, long made by
    // the end, stands where the desktop's does.
    assert.deepEqual(browserReport, desktopReport);
    writeFileSync(join(tmpdir(), 'nestward-browser-ghost.png'),
      Buffer.from(await page.evaluate(() => window.nestward.readFile('/tmp/shot.png'))));
  } finally {
    await browser.close();
  }
});

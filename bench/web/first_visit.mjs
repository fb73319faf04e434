// Measures the browser build as a phone meets it: what a first visit sends over the wire (counted
// at the server's sockets, the service worker's own fetches included, with the Brotli and gzip
// copies served as scripts/play-web serves them), load to the first drawn frame on a first and a
// repeat visit, and Lighthouse's mobile audit (npm `lighthouse@12`, devtools throttling with its
// 4x CPU slowdown and no network throttling). Figures go to docs/performance.md.
//
//   node bench/web/first_visit.mjs [--site build/web] [--runs 5] [--lighthouse DIR_WITH_NODE_MODULES]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { here, serve, withBrowser } from './common.mjs';

const { values: options } = parseArgs({
  options: {
    site: { type: 'string', default: join(here, '../../build/web') },
    runs: { type: 'string', default: '5' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    lighthouse: { type: 'string', default: '' },
  },
});
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];

const { server, url } = await serve(options.site);
let sent = 0;
const sockets = new Set();
server.on('connection', (socket) => {
  sockets.add(socket);
  socket.on('close', () => {
    sent += socket.bytesWritten;
    sockets.delete(socket);
  });
});
const bytesSent = () => sent + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);

async function untilFirstFrame(page) {
  await page.waitForFunction(() => window.nestward && window.nestward.firstFrameMs !== null, {
    polling: 'raf', timeout: 30000,
  });
  return page.evaluate(() => window.nestward.firstFrameMs);
}

// A first visit: the page, the game's files, the app's icons and the service worker's copy of
// everything, until the worker has kept it all and the menu is a tap away.
const visits = [];
for (let run = 0; run < Number(options.runs); run += 1) {
  visits.push(await withBrowser(options.chromium, args, async (browser) => {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const before = bytesSent();
    await page.goto(url);
    const first = await untilFirstFrame(page);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active.state === 'activated';
    }, { timeout: 30000 });
    await new Promise((done) => setTimeout(done, 1500)); // icons the browser fetches on its own
    const wire = bytesSent() - before;
    await page.reload();
    const again = await untilFirstFrame(page);
    return { wire, first, again, againWire: bytesSent() - before - wire };
  }));
}
const mb = (bytes) => `${(bytes / 1e6).toFixed(4)} MB`;
console.log(`first visit on the wire (Brotli): ${mb(median(visits.map((v) => v.wire)))}; ` +
  `a reload with the files kept: ${(median(visits.map((v) => v.againWire)) / 1e3).toFixed(1)} kB`);
console.log(`load to the first drawn frame: first visit ${median(visits.map((v) => v.first)).toFixed(0)} ms ` +
  `(runs ${visits.map((v) => v.first.toFixed(0)).join(', ')}), repeat visit ` +
  `${median(visits.map((v) => v.again)).toFixed(0)} ms (median of ${visits.length})`);

// Lighthouse, the mobile form factor, against the served site.
const cli = options.lighthouse && join(options.lighthouse, 'node_modules/lighthouse/cli/index.js');
if (cli && existsSync(cli)) {
  const out = join(mkdtempSync(join(tmpdir(), 'nestward-lighthouse-')), 'report.json');
  execFileSync('node', [cli, url, '--quiet', '--output=json', `--output-path=${out}`,
    '--form-factor=mobile', '--throttling-method=devtools',
    '--throttling.requestLatencyMs=0', '--throttling.downloadThroughputKbps=0',
    '--throttling.uploadThroughputKbps=0', '--throttling.cpuSlowdownMultiplier=4',
    `--chrome-path=${options.chromium}`, `--chrome-flags=--headless=new ${args.join(' ')}`], { stdio: 'inherit' });
  const lh = JSON.parse(readFileSync(out, 'utf8'));
  const scores = Object.fromEntries(Object.entries(lh.categories).map(([k, c]) => [k, Math.round(c.score * 100)]));
  const audit = (id) => lh.audits[id];
  const failing = (category) => lh.categories[category].auditRefs
    .map((ref) => audit(ref.id))
    .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' &&
      a.scoreDisplayMode !== 'notApplicable' && a.scoreDisplayMode !== 'manual')
    .map((a) => a.id);
  console.log(`lighthouse ${lh.lighthouseVersion}: ${JSON.stringify(scores)}`);
  console.log(`  layout shift ${audit('cumulative-layout-shift').numericValue.toFixed(3)}; ` +
    `total weight ${mb(audit('total-byte-weight').numericValue)} (score ${audit('total-byte-weight').score}); ` +
    `meta description ${audit('meta-description').score === 1 ? 'present' : 'missing'}`);
  console.log(`  boot-up ${(audit('bootup-time').numericValue / 1000).toFixed(2)} s; ` +
    `main-thread work ${(audit('mainthread-work-breakdown').numericValue / 1000).toFixed(2)} s; ` +
    `speed index ${(audit('speed-index').numericValue / 1000).toFixed(2)} s; ` +
    `first contentful paint ${(audit('first-contentful-paint').numericValue / 1000).toFixed(2)} s`);
  console.log(`  failing accessibility audits: ${failing('accessibility').join(', ') || 'none'}; ` +
    `best practices: ${failing('best-practices').join(', ') || 'none'}; seo: ${failing('seo').join(', ') || 'none'}`);
  rmSync(join(out, '..'), { recursive: true, force: true });
} else {
  console.log('lighthouse: skipped (install it with `npm i lighthouse@12` in a folder and pass --lighthouse FOLDER)');
}
server.close();

// Where the page's main thread spends level 7's solution on an emulated phone (844x390 CSS px,
// DPR 3, touch, CPU slowed 4x): Chromium's CPU profile over CDP, summed by function, self time
// and total time. Build the site with `--profiling-funcs` at link for the wasm's function names.
//
//   node bench/web/draw_profile.mjs [--site build/web] [--display gpu] [--top 40] [--frames 1200]
import { parseArgs } from 'node:util';
import { levelRun, levelRunOptions, serve, withBrowser } from './common.mjs';

const { values: options } = parseArgs({
  options: {
    ...levelRunOptions,
    display: { type: 'string', default: 'gpu' },
    top: { type: 'string', default: '40' },
  },
});
const { level, frames, seed } = levelRun(options);
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const { server, url } = await serve(options.site);

const profile = await withBrowser(options.chromium, args, async (browser) => {
  const page = await browser.newPage();
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(`window.nestwardDisplay = '${options.display}';`);
  await page.evaluateOnNewDocument(`window.nestwardBeforeStart = (FS, dir) => {
    FS.writeFile(dir + '/save.db', new Uint8Array(${seed})); };`);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Profiler.enable');
  await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await page.goto(`${url}?scene=GamePlay&frames=${frames}&script=/assets/levels/level${level}.solution`);
  await page.waitForFunction(() => window.nestward.state === 'running', { timeout: 60000 });
  await cdp.send('Profiler.start');
  await page.waitForFunction(() => window.nestward.state === 'finished', { timeout: 300000, polling: 500 });
  return (await cdp.send('Profiler.stop')).profile;
});
server.close();

// Self time from the samples; total time by walking each sample's stack once per function.
const byId = new Map(profile.nodes.map((node) => [node.id, node]));
const parent = new Map();
for (const node of profile.nodes) for (const child of node.children || []) parent.set(child, node.id);
const name = (node) => node.callFrame.functionName || `(${node.callFrame.url.split('/').pop() || 'program'})`;
const self = new Map();
const total = new Map();
let all = 0;
profile.samples.forEach((id, i) => {
  const dt = profile.timeDeltas[i + 1] || 0;
  all += dt;
  const leaf = byId.get(id);
  self.set(name(leaf), (self.get(name(leaf)) || 0) + dt);
  const seen = new Set();
  for (let at = id; at !== undefined; at = parent.get(at)) {
    const n = name(byId.get(at));
    if (seen.has(n)) continue;
    seen.add(n);
    total.set(n, (total.get(n) || 0) + dt);
  }
});
const show = (map, title) => {
  console.log(`${title} (of ${(all / 1000).toFixed(0)} ms sampled)`);
  for (const [n, us] of [...map].sort((a, b) => b[1] - a[1]).slice(0, Number(options.top))) {
    console.log(`  ${(us / 1000).toFixed(0).padStart(7)} ms ${((100 * us) / all).toFixed(1).padStart(5)} %  ${n.slice(0, 120)}`);
  }
};
show(self, 'self time');
show(total, 'total time');

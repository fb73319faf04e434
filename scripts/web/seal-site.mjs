// Finishes a built site: writes its service worker (web/sw.js with the build's name and every
// file's hash filled in) and Brotli and gzip copies of the files worth compressing, for a server
// that sends them with a Content-Encoding (scripts/web/serve.mjs does).
// Usage: node seal-site.mjs SITE_DIR
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { extname, join, relative, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const COMPRESSED = ['.br', '.gz'];
const WORTH_COMPRESSING = ['.html', '.js', '.css', '.wasm', '.data', '.webmanifest', '.json'];
const SMALLEST_COMPRESSED = 1024; // below this a copy saves less than its headers cost
// Icons only a launcher shows: the browser fetches them itself when the app is installed, which
// is never offline, so the worker does not download them again on a first visit.
const LAUNCHER_ONLY = ['icons/icon-512.png', 'icons/maskable-512.png'];
// A first visit must stay within 1.2 MB on the wire. The files it fetches are counted as a server
// sends them (the Brotli copy where there is one); the rest of the 1.2 MB is left for the HTTP
// headers and the page, which the worker fetches a second time.
export const FIRST_VISIT_BUDGET = 1.19e6;

function siteFiles(dir, root = dir) {
  const found = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) found.push(...siteFiles(path, root));
    else found.push(relative(root, path).split(sep).join('/'));
  }
  return found;
}

export function sealSite(site) {
  const template = readFileSync(new URL('../../web/sw.js', import.meta.url), 'utf8');
  // A copy is made again only when its file changed since (Brotli's best takes seconds a
  // megabyte); a copy whose file is gone goes too.
  const fresh = (name, copy) => {
    try {
      return statSync(join(site, copy)).mtimeMs >= statSync(join(site, name)).mtimeMs;
    } catch {
      return false;
    }
  };
  for (const name of siteFiles(site)) {
    const suffix = extname(name);
    if (COMPRESSED.includes(suffix) && !fresh(name.slice(0, -suffix.length), name)) rmSync(join(site, name));
  }
  const files = siteFiles(site).filter((name) => name !== 'sw.js' && !COMPRESSED.includes(extname(name)));
  const entries = files.map((name) => {
    const bytes = readFileSync(join(site, name));
    return { name, bytes, integrity: `sha256-${createHash('sha256').update(bytes).digest('base64')}` };
  });
  const build = createHash('sha256')
    .update(template)
    .update(entries.map((entry) => `${entry.name} ${entry.integrity}`).join('\n'))
    .digest('hex')
    .slice(0, 16);
  const kept = entries
    .filter(({ name }) => !LAUNCHER_ONLY.includes(name))
    .map(({ name, integrity }) => ({ url: name, integrity }));
  const index = kept.find((entry) => entry.url === 'index.html');
  if (index) kept.unshift({ url: './', integrity: index.integrity }); // the site's own address
  const worker = template
    .replace("'@BUILD@'", JSON.stringify(build))
    .replace("'@FILES@'", JSON.stringify(kept, null, 2));
  writeFileSync(join(site, 'sw.js'), worker);
  entries.push({ name: 'sw.js', bytes: Buffer.from(worker) });

  for (const { name, bytes } of entries) {
    if (!WORTH_COMPRESSING.includes(extname(name)) || bytes.length < SMALLEST_COMPRESSED) continue;
    if (fresh(name, `${name}.br`) && fresh(name, `${name}.gz`)) continue;
    writeFileSync(join(site, `${name}.br`), brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }));
    writeFileSync(join(site, `${name}.gz`), gzipSync(bytes, { level: 9 }));
  }
  return build;
}

// The bytes of the files a first visit fetches (what the worker keeps, and the worker), each as
// its Brotli copy where there is one.
export function firstVisitBytes(site) {
  const worker = readFileSync(join(site, 'sw.js'), 'utf8');
  const kept = JSON.parse(/const FILES = (\[[\s\S]*?\]);/.exec(worker)[1]).map((file) => file.url);
  return [...kept.filter((url) => url !== './'), 'sw.js'].reduce((sum, name) => {
    const copy = join(site, `${name}.br`);
    return sum + statSync(existsSync(copy) ? copy : join(site, name)).size;
  }, 0);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  if (!process.argv[2]) {
    console.error('usage: node seal-site.mjs SITE_DIR');
    process.exit(2);
  }
  const build = sealSite(process.argv[2]);
  const bytes = firstVisitBytes(process.argv[2]);
  const figure = `${(bytes / 1e6).toFixed(4)} MB`;
  console.log(`seal-site: build ${build}, a first visit fetches ${figure} with Brotli`);
  if (bytes > FIRST_VISIT_BUDGET) {
    console.error(`seal-site: a first visit would fetch ${figure}, over its ${FIRST_VISIT_BUDGET / 1e6} MB`);
    process.exit(1);
  }
}

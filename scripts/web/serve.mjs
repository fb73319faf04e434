// A small static server for the browser build: the wasm must come over http with its own type,
// and a file with a Brotli (.br) or gzip (.gz) copy beside it goes as that copy to a browser that
// takes it, with its Content-Encoding.
// Usage: node serve.mjs SITE_DIR [PORT]   (port 0 picks a free one). Prints the address.
import { createServer } from 'node:http';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']]; // the smaller first

function accepts(request, encoding) {
  return (request.headers['accept-encoding'] || '')
    .split(',')
    .some((part) => {
      const [name, ...params] = part.trim().split(';');
      return name.trim() === encoding && !params.some((p) => /^\s*q=0(\.0*)?\s*$/.test(p));
    });
}

export function serve(siteDir, port = 0, host = '127.0.0.1') {
  const root = resolve(siteDir);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      let sent = file;
      for (const [encoding, suffix] of ENCODINGS) {
        if (accepts(request, encoding) && existsSync(file + suffix)) {
          sent = file + suffix;
          headers['Content-Encoding'] = encoding;
          break;
        }
      }
      // A browser asks again for every file (no-cache); one it already holds comes back as a
      // bare 304, so the service worker's copy of the first visit's files costs no second download.
      const stat = statSync(sent);
      headers.ETag = `W/"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}"`;
      if (request.headers['if-none-match'] === headers.ETag) {
        delete headers['Content-Type'];
        response.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = stat.size;
      response.writeHead(200, headers);
      if (request.method === 'HEAD') response.end();
      else createReadStream(sent).pipe(response);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => {
    server.listen(port, host, () => done({ server, url: `http://${host}:${server.address().port}/` }));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const { url } = await serve(process.argv[2] || '.', Number(process.argv[3] || 8080));
  console.log(`Nestward is at ${url}  (Ctrl+C stops the server)`);
}

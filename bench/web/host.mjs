// build-web/site served as the README's "Hosting the web edition" asks: gzip
// for text and the .wasm, a year's immutable caching for hashed names,
// none for index.html and sw.js, the right types. For the Lighthouse
// bench, so that it measures the page as a good host serves it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};
const hashed = /\.[0-9a-f]{10}\.[a-z]+$/;

// Resolves to { url, stop } for a server on a free port of localhost.
export function host(root) {
  const gzipped = new Map();  // each file compressed once
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).slice(1) || 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    const headers = { 'Content-Type': type,
      'Cache-Control': hashed.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache' };
    let body = fs.readFileSync(file);
    if (type !== 'image/png' && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(file);
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, 'localhost', () => resolve({
      url: `http://localhost:${server.address().port}/`,
      stop: () => new Promise((done) => server.close(done)),
    }));
  });
}

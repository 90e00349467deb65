// Debian's Chromium, headless, on the built site served as any static
// host would serve it (python3 -m http.server): shared by the browser
// test and the benchmark (bench/web/).
import { spawn } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { site } from './paths.mjs';

export const chromiumPath = '/usr/bin/chromium';

// Serves build-web/site (or `directory`) on a free port; resolves to { url, stop }.
export function serveSite(directory = site) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
    '--directory', directory], { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`http.server exited with ${code}`)));
    server.stdout.on('data', (chunk) => {
      const port = /port (\d+)/.exec(chunk.toString());
      // stop() resolves once the server is gone (no longer answering).
      if (port) {
        resolve({ url: `http://127.0.0.1:${port[1]}/`,
          stop: () => new Promise((done) => { server.once('exit', done); server.kill(); }) });
      }
    });
  });
}

// Nothing fetched for Chromium itself; puppeteer gives each launch a
// fresh --user-data-dir of its own and removes it at close (or uses the
// one in `options`, which the caller removes).
export async function launchChromium(extraArgs = [], options = {}) {
  const args = [...extraArgs, '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox refuses to run as root; as any other user it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath, headless: true, args, ...options });
}

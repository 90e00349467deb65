// The web edition's figures, in headless Chromium on build-web/site:
//   size         every file the page loads, each gzip -9, and their sum
//   interactive  navigation start to the module ready (the page answers
//                计算 from then on), over fresh loads without the cache
//   计算         the click to the three lines in the result area, laid out
//
//   node bench/web/page-bench.mjs            10 loads, 200 presses
//   node bench/web/page-bench.mjs --runs 30
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, serveSite } from '../../web/tests/browser.mjs';
import { site } from '../../web/tests/paths.mjs';

const runsAt = process.argv.indexOf('--runs');
const loads = runsAt > 0 ? Math.max(1, Number(process.argv[runsAt + 1])) : 10;
const presses = 200;

const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];
const ms = (x) => `${x.toFixed(2)} ms`;
const describe = (xs) => `median ${ms(quantile(xs, 0.5))}, 95th percentile ${ms(quantile(xs, 0.95))}, `
  + `first ${ms(xs[0])}, max ${ms(Math.max(...xs))}`;

async function load(browser, url, files) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  await page.setBypassServiceWorker(true);  // each load from the network, as a first visit
  page.on('requestfinished', (r) => files.add(new URL(r.url()).pathname));
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]');
  const ready = await page.evaluate(() => performance.getEntriesByName('voltessa-ready')[0].startTime);
  return { page, ready };
}

async function pressTimes(page) {
  return page.evaluate(async (n) => {
    const area = document.getElementById('result');
    const power = document.getElementById('power');
    const button = document.getElementById('calculate');
    const times = [];
    for (let i = 0; i < n; ++i) {
      area.value = '';
      power.value = String(1000 + i);
      const start = performance.now();
      button.click();
      while (area.value === '') await null;
      void area.scrollHeight;  // the lines laid out
      times.push(performance.now() - start);
    }
    return times;
  }, presses);
}

const server = await serveSite();
const browser = await launchChromium();
try {
  const files = new Set();
  const ready = [];
  let last;
  for (let i = 0; i < loads; ++i) {
    if (last) await last.close();
    const run = await load(browser, server.url, files);
    ready.push(run.ready);
    last = run.page;
  }
  const times = await pressTimes(last);
  let total = 0;
  for (const file of [...files].sort()) {
    const name = file === '/' ? 'index.html' : file.slice(1);
    const bytes = fs.readFileSync(path.join(site, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gz;
    console.log(`size  ${name}: ${bytes.length} bytes, ${gz} gzip`);
  }
  console.log(`size  all ${files.size} files: ${(total / 1024).toFixed(1)} KiB gzip (goal 200 KB)`);
  console.log(`interactive after navigation: ${describe(ready)} over ${loads} loads (goal 300 ms)`);
  console.log(`计算 to the lines: ${describe(times)} over ${presses} presses (goal 5 ms)`);
} finally {
  await browser.close();
  server.stop();
}

// Lighthouse on the web edition, in its default mobile mode (a mid-range
// phone on a slow 4G network, simulated), on build-web/site served as a
// host should (host.mjs): the four scores, the largest contentful paint
// and the bytes the page loads.
//   node bench/web/lighthouse.mjs            3 runs, the median of each
//   node bench/web/lighthouse.mjs --runs 5
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchChromium } from '../../web/tests/browser.mjs';
import { root, site } from '../../web/tests/paths.mjs';
import { host } from './host.mjs';

// Installed with the tests' packages, in web/node_modules.
const lighthouseFile = createRequire(path.join(root, 'web/package.json')).resolve('lighthouse');
const { default: lighthouse } = await import(pathToFileURL(lighthouseFile).href);

const runsAt = process.argv.indexOf('--runs');
const runs = runsAt > 0 ? Math.max(1, Number(process.argv[runsAt + 1])) : 3;
const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
const goals = { performance: 98, accessibility: 100, 'best-practices': 100, seo: 100 };
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const server = await host(site);
const browser = await launchChromium();
try {
  const port = Number(new URL(browser.wsEndpoint()).port);
  const seen = { lcp: [], bytes: [] };
  for (const c of categories) seen[c] = [];
  const failing = new Set();
  for (let i = 0; i < runs; ++i) {
    const { lhr } = await lighthouse(server.url, { port, output: 'json', logLevel: 'error',
      onlyCategories: categories });
    for (const c of categories) {
      seen[c].push(Math.round(lhr.categories[c].score * 100));
      for (const ref of lhr.categories[c].auditRefs) {
        const audit = lhr.audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) failing.add(`${c}: ${audit.id} (${audit.displayValue || audit.score})`);
      }
    }
    seen.lcp.push(lhr.audits['largest-contentful-paint'].numericValue);
    seen.bytes.push(lhr.audits['total-byte-weight'].numericValue);
  }
  for (const c of categories) {
    console.log(`lighthouse ${c}: ${median(seen[c])} (runs ${seen[c].join(', ')}; goal ${goals[c]})`);
  }
  console.log(`lighthouse largest contentful paint: ${(median(seen.lcp) / 1000).toFixed(2)} s (goal 1.5 s)`);
  console.log(`lighthouse bytes loaded: ${(median(seen.bytes) / 1024).toFixed(1)} KiB as sent (goal 120 KiB)`);
  for (const f of failing) console.log(`lighthouse below full marks: ${f}`);
} finally {
  await browser.close();
  await server.stop();
}

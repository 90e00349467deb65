// The page as a site: offline after the first visit (its service worker,
// the 阶梯电价 page included),
// a new build replacing the old one's cache, installable (manifest, icons,
// favicon), its head (description, one h1, hashed file names), and 计算
// while the module loads, after it failed and opened from disk; a pasted
// right-to-left override kept inside its own text in the error box.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumPath, launchChromium, serveSite } from './browser.mjs';
import { site } from './paths.mjs';

const skip = fs.existsSync(chromiumPath) ? false : `no ${chromiumPath}`;
let browser;
before(async () => { if (!skip) browser = await launchChromium(); });
after(async () => { await browser?.close(); });

const kLoading = '计算模块正在载入，请稍候再按“计算”。';
const kFailed = '计算模块载入失败。请检查网络连接后重新载入本页。';

// A copy of the site served on its own, so that it can be changed or
// stopped; and a fresh profile (no worker, no cache) to visit it.
async function ownSite() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'voltessa-site-'));
  fs.cpSync(site, dir, { recursive: true });
  return { dir, server: await serveSite(dir) };
}

async function calculated(tab) {
  await tab.$eval('#result', (e) => { e.value = ''; });
  await tab.click('#calculate');
  await tab.waitForFunction(() => document.getElementById('result').value !== '');
  return (await tab.$eval('#result', (e) => e.value)).split('\n')[0];
}

async function visit(context, url) {
  const tab = await context.newPage();
  await tab.goto(url, { waitUntil: 'load' });
  await tab.waitForSelector('body[data-ready="true"]');
  return tab;
}

// The worker in charge and its cache filled: install ends only then.
const workerReady = (tab) => tab.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) {
    await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
  }
  return caches.keys();
});

test('offline after the first visit, the page calculates', { skip }, async () => {
  const { dir, server } = await ownSite();
  const context = await browser.createBrowserContext();
  try {
    const tab = await visit(context, server.url);
    await workerReady(tab);
    await server.stop();  // no server at all from here on
    await tab.reload({ waitUntil: 'load' });
    await tab.waitForSelector('body[data-ready="true"]');
    assert.equal(await calculated(tab), '每日耗电花费金额：5元');
    // The 阶梯电价 page too: its module and examples, fetched only when its
    // tab is first opened, are in the worker's cache from the first visit.
    await tab.click('#tab-tariff');
    await tab.waitForSelector('#page-tariff[data-loaded="true"]');
    await tab.type('#tariff-split', '8/2');
    await tab.click('#tariff-calculate');
    await tab.waitForFunction(() => document.getElementById('tariff-result').value !== '');
    assert.match(await tab.$eval('#tariff-result', (e) => e.value), /^每日用电：10度/);
  } finally {
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a new build replaces the old one\'s files and cache', { skip }, async () => {
  const { dir, server } = await ownSite();
  const context = await browser.createBrowserContext();
  try {
    const tab = await visit(context, server.url);
    const [first] = await workerReady(tab);
    // A new build: another page and another cache version.
    const rewrite = (name, from, to) => {
      const file = path.join(dir, name);
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace(from, to));
      // Later than the first copy by a second at least: http.server answers
      // a worker's If-Modified-Since by the second.
      const later = new Date(Date.now() + 5000);
      fs.utimesSync(file, later, later);
    };
    rewrite('index.html', /<title>([^<]*)<\/title>/, '<title>$1 new</title>');
    rewrite('sw.js', /voltessa-([0-9a-f]+)/, 'voltessa-$1new');
    // The new worker is activated once it has removed the old cache.
    const caches = await tab.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const activated = new Promise((r) => registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => { if (worker.state === 'activated') r(); });
      }));
      await registration.update();
      await activated;
      return self.caches.keys();
    });
    assert.deepEqual(caches, [`${first}new`]);
    await tab.reload({ waitUntil: 'load' });
    assert.match(await tab.title(), / new$/);
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('installable: a manifest with the icon, a favicon, a description, one h1', { skip }, async () => {
  const server = await serveSite();
  // Not a private window (createBrowserContext's), where nothing installs.
  const context = browser.defaultBrowserContext();
  try {
    const tab = await visit(context, server.url);
    await workerReady(tab);
    const cdp = await tab.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Voltessa');
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ['any', '192x192', '512x512']);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const head = await tab.evaluate(async () => {
      const icon = document.querySelector('link[rel="icon"]').href;
      return {
        icon: icon.startsWith('data:') ? 'data' : (await fetch(icon)).status,
        description: document.querySelector('meta[name="description"]').content.length > 20,
        h1: [...document.querySelectorAll('h1')].map((h) => h.textContent),
      };
    });
    assert.deepEqual(head, { icon: 200, description: true, h1: ['Voltessa 电费计算'] });
    await tab.close();
  } finally {
    await server.stop();
  }
});

test('every file but the page and its worker has a hashed name', { skip }, async () => {
  // tariffs/ holds the 阶梯电价 page's examples.
  const plain = fs.readdirSync(site, { recursive: true })
    .filter((f) => fs.statSync(path.join(site, f)).isFile() && !/\.[0-9a-f]{10}\.[a-z]+$/.test(f));
  assert.deepEqual(plain.sort(), ['index.html', 'sw.js']);
});

// Holds the tab's requests for `files` until the returned function is
// called, then lets them through (fate 'late') or fails them ('failed').
async function hold(tab, files, fate) {
  await tab.setRequestInterception(true);
  let release;
  const held = new Promise((r) => { release = r; });
  tab.on('request', (r) => {
    if (!files.test(r.url())) r.continue();
    else held.then(() => (fate === 'late' ? r.continue() : r.abort()));
  });
  return release;
}

test('计算 while the module loads, and when it failed to load', { skip }, async () => {
  const server = await serveSite();
  try {
    for (const fate of ['late', 'failed']) {
      // A profile of its own each time: no worker of the round before.
      const context = await browser.createBrowserContext();
      const tab = await context.newPage();
      const release = await hold(tab, /\.wasm$/, fate);
      await tab.goto(server.url, { waitUntil: 'load' });
      await tab.click('#calculate');
      assert.equal(await tab.$eval('#status', (e) => e.textContent), kLoading, fate);
      release();
      await tab.waitForSelector('body[data-ready]');
      if (fate === 'late') {
        assert.equal(await tab.$eval('#status', (e) => e.textContent), '');
        assert.equal(await calculated(tab), '每日耗电花费金额：5元');
      } else {
        await tab.click('#calculate');
        await tab.waitForSelector('#error[open]');
        assert.equal(await tab.$eval('#error-text', (e) => e.textContent), kFailed);
      }
      await context.close();
    }
  } finally {
    await server.stop();
  }
});

test('阶梯电价\'s 计算 while its module loads, and when it failed to load', { skip }, async () => {
  const server = await serveSite();
  try {
    for (const fate of ['late', 'failed']) {
      const context = await browser.createBrowserContext();
      const tab = await context.newPage();
      // The worker, installed by the time the tab is opened, would serve
      // the module from its cache, past the interception.
      await tab.setBypassServiceWorker(true);
      const release = await hold(tab, /voltessa-tariff\.[0-9a-f]+\.wasm$/, fate);
      await tab.goto(server.url, { waitUntil: 'load' });
      await tab.waitForSelector('body[data-ready="true"]');
      await tab.click('#tab-tariff');
      await tab.waitForSelector('#tariff-calculate');
      await tab.type('#tariff-split', '8/2');
      await tab.click('#tariff-calculate');
      assert.equal(await tab.$eval('#status', (e) => e.textContent), kLoading, fate);
      release();
      await tab.waitForSelector(`#page-tariff[data-loaded="${fate === 'late' ? 'true' : 'failed'}"]`);
      await tab.click('#tariff-calculate');
      if (fate === 'late') {
        assert.equal(await tab.$eval('#status', (e) => e.textContent), '');
        await tab.waitForFunction(() => document.getElementById('tariff-result').value !== '');
      } else {
        await tab.waitForSelector('#error[open]');
        assert.equal(await tab.$eval('#error-text', (e) => e.textContent), kFailed);
      }
      await context.close();
    }
  } finally {
    await server.stop();
  }
});

test('opened from disk, 计算 says what to do', { skip }, async () => {
  const context = await browser.createBrowserContext();
  try {
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(path.join(site, 'index.html')).href, { waitUntil: 'load' });
    await tab.waitForSelector('body[data-ready="failed"]');
    await tab.click('#calculate');
    await tab.waitForSelector('#error[open]');
    assert.match(await tab.$eval('#error-text', (e) => e.textContent),
      /^从磁盘打开的网页无法载入计算模块。请通过网页服务器打开本页/);
  } finally {
    await context.close();
  }
});

test('a right-to-left override stays inside the text it came with', { skip }, async () => {
  const server = await serveSite();
  const context = await browser.createBrowserContext();
  try {
    const tab = await visit(context, server.url);
    await tab.$eval('#price', (e) => { e.value = '0.5\u202Eabc'; });
    await tab.click('#calculate');
    await tab.waitForSelector('#error[open]');
    // The core names the override by its code point, and the page isolates
    // the quoted text besides: the message's own words are drawn "is"
    // before "valid", left to right.
    const [is, valid, quote] = await tab.$eval('#error-text', (p) => {
      const rest = p.lastChild;
      const x = (at) => {
        const range = document.createRange();
        range.setStart(rest, at); range.setEnd(rest, at + 1);
        return range.getBoundingClientRect().left;
      };
      const text = rest.textContent;
      return [x(text.indexOf('is')), x(text.indexOf('valid')), x(0)];
    });
    assert.ok(quote < is && is < valid, `drawn at ${quote}, ${is}, ${valid}`);
    assert.equal(await tab.$eval('#error-text', (e) => e.textContent),
      "'0.5<U+202E>abc' is not a valid floating point value.");
  } finally {
    await context.close();
    await server.stop();
  }
});

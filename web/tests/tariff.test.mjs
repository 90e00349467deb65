// The 阶梯电价 page: its module call under node against voltessa-calc
// --tariff, and the page itself in headless Chromium.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { chromiumPath, launchChromium, serveSite } from './browser.mjs';
import { nativeTool, root, run, siteFile, web } from './paths.mjs';

const require = createRequire(import.meta.url);
const VoltessaTariff = require(siteFile('voltessa-tariff.js'));
const { voltessaTariff } = require(siteFile('tariff-core.js'));
const load = () => VoltessaTariff({ wasmBinary: fs.readFileSync(siteFile('voltessa-tariff.wasm')) });
const zhejiang = fs.readFileSync(path.join(root, 'tariffs/zhejiang.toml'), 'utf8');
const kYear = '每年多付电费：1986.78元 (第一档160度，第二档2040度，第三档1085度)';

test('the page\'s tariff call gives voltessa-calc --tariff\'s lines', async () => {
  const m = await load();
  const outcome = voltessaTariff(m, zhejiang, '1500', '6', '4/2', '2600', 0, '.');
  const native = run(nativeTool, ['--tariff=' + path.join(root, 'tariffs/zhejiang.toml'),
    '1500', '4/2', '2600'], { env: { LC_ALL: 'C' } });
  assert.equal(native.status, 0);
  assert.deepEqual(outcome, { kind: 'l', texts: native.out.toString('utf8').trimEnd().split('\n') });
  assert.equal(outcome.texts[4], kYear);
  const rows = [
    [[zhejiang, '1500', '6', '4/1', '2600', 0, '.'], 'x', '各时段小时数合计5，与第一页的每日使用时数6不符.'],
    [[zhejiang, '', '6', '4/2', '2600', 0, '.'], 'e', '输入格式有误.'],
    [['span = "week"\n', '1', '1', '', '1', 0, '.'], 'x', "电价方案: no 'name'"],
    [[zhejiang, '1500', '6', '4,5/1,5', '2600', 7, ','], 'l', '每日用电：9度'],
    [[zhejiang, '1500', '6', '4/2', '2600', 7, '.'], 'l', '每日用电：9度'],
  ];
  for (const [args, kind, first] of rows) {
    const got = voltessaTariff(m, ...args);
    assert.deepEqual([got.kind, got.texts[0]], [kind, first], args.slice(1).join(' '));
  }
  assert.ok(voltessaTariff(m, zhejiang, '1500', '6', '4/2', '2600', 7, '.').texts[3]
    .startsWith('7月多付电费：154.46元'));
});

const skip = fs.existsSync(chromiumPath) ? false : `no ${chromiumPath}`;
let server, browser, page;
const fetched = [];  // the site's files the page asked for, in order
before(async () => {
  if (skip) return;
  fs.mkdirSync(path.join(web, 'screenshots'), { recursive: true });
  server = await serveSite();
  browser = await launchChromium();
  page = await browser.newPage();
  page.on('request', (r) => fetched.push(new URL(r.url()).pathname.slice(1)));
  await page.setViewport({ width: 1024, height: 600 });
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]');
});
after(async () => { await browser?.close(); server?.stop(); });

const value = (id) => page.$eval(`#${id}`, (e) => e.value);

test('the third tab: the Zhejiang household, a box for a bad split', { skip }, async () => {
  assert.deepEqual(await page.$$eval('[role="tab"]', (tabs) => tabs.map((t) => t.textContent)),
    ['Voltessa', '关于', '阶梯电价']);
  await page.$eval('#power', (e) => { e.value = '1500'; });
  await page.$eval('#hours', (e) => { e.value = '6'; });
  await page.focus('#tab-calc');
  // The first load is the calculator's: nothing of the 阶梯电价 page's
  // module or examples until its tab is opened.
  const ofTariff = (f) => /tariff|\.toml$/.test(f);
  assert.deepEqual(fetched.filter(ofTariff), []);
  await page.keyboard.press('ArrowLeft');  // round to the last tab
  assert.equal(await page.$eval('#page-tariff', (e) => e.hidden), false);
  await page.waitForSelector('#page-tariff[data-loaded="true"]');
  assert.deepEqual(fetched.filter(ofTariff).map((f) => f.replace(/\.[0-9a-f]{10}\./, '.')).sort(),
    ['tariff-core.js', 'tariff-page.js', 'tariffs/zhejiang.toml', 'voltessa-tariff.js', 'voltessa-tariff.wasm']);
  assert.match(await value('tariff-text'), /以当地电网公布为准/);
  await page.type('#tariff-split', '4/2');
  await page.click('#tariff-calculate');
  await page.waitForFunction(() => document.getElementById('tariff-result').value !== '');
  const lines = (await value('tariff-result')).split('\n');
  assert.equal(lines[4], kYear);
  assert.equal(await page.$eval('#tariff-said', (e) => e.textContent.split('\n')[4]), kYear);
  await page.screenshot({ path: path.join(web, 'screenshots', 'tariff-desktop.png') });
  await page.$eval('#tariff-split', (e) => { e.value = '4/1'; });
  await page.click('#tariff-calculate');
  await page.waitForSelector('#error[open]');
  assert.equal(await page.$eval('#error-text', (e) => e.textContent),
    '各时段小时数合计5，与第一页的每日使用时数6不符.');
  await page.keyboard.press('Enter');
  assert.equal((await value('tariff-result')).split('\n')[4], kYear, 'kept under the box');
  // Another example: its file, no periods, the first page's hours.
  await page.select('#tariff-choice', '浙江（不分峰谷，按年分档）');
  await page.waitForFunction(() => document.getElementById('tariff-text').value.includes('0.538'));
  await page.$eval('#tariff-split', (e) => { e.value = ''; });
  await page.click('#tariff-calculate');
  await page.waitForFunction(() => document.getElementById('tariff-result').value.includes('2194.83'));
});

test('a screen reader gets the page\'s fields named and described', { skip }, async () => {
  await page.click('#tab-tariff');
  const tree = await page.accessibility.snapshot();
  const fields = [];
  (function walk(n) {
    if (['textbox', 'combobox'].includes(n.role)) fields.push([n.role, n.name, n.description]);
    for (const c of n.children || []) walk(c);
  })(tree);
  assert.deepEqual(fields.map(([role, name]) => [role, name]), [
    ['combobox', '电价方案：'], ['textbox', '电价方案内容'], ['textbox', '各时段每日小时：'],
    ['textbox', '家庭平常用电：'], ['combobox', '月份：'], ['textbox', '阶梯电价计算结果']]);
  assert.equal(fields[3][2], '度/年');
  await page.evaluate(require('axe-core').source);
  const { violations } = await page.evaluate(() => axe.run());
  const bad = violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
  assert.deepEqual(bad.map((v) => `${v.id}: ${v.help}`), []);
  await page.click('#tab-calc');
});

// The page in headless Chromium, by keyboard alone: typing with the field
// filter, 计算 and its lines, both boxes opened and closed, the pages, the
// update address; an accessibility check with axe-core; screenshots at a
// phone's 360 px and at a desktop width (build-web/screenshots/).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { chromiumPath, launchChromium, serveSite } from './browser.mjs';
import { web, webHost } from './paths.mjs';

const skip = fs.existsSync(chromiumPath) ? false : `no ${chromiumPath}`;
const axeSource = createRequire(import.meta.url)('axe-core').source;
const shots = path.join(web, 'screenshots');
let server, browser, page;
const requests = [];

before(async () => {
  if (skip) return;
  fs.mkdirSync(shots, { recursive: true });
  server = await serveSite();
  browser = await launchChromium();
  page = await browser.newPage();
  page.on('request', (r) => requests.push(r.url()));
  await page.setViewport({ width: 1024, height: 600 });
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready]');
});
after(async () => { await browser?.close(); server?.stop(); });

const value = (id) => page.$eval(`#${id}`, (e) => e.value);
const focused = () => page.evaluate(() => document.activeElement.id);
async function press(...keys) { for (const k of keys) await page.keyboard.press(k); }
// Replaces a field's text the way a user does: select all, then type.
async function retype(text) {
  await page.keyboard.down('Control'); await press('a'); await page.keyboard.up('Control');
  await press('Backspace');
  await page.keyboard.type(text);
}
async function openBox() {
  await page.waitForSelector('dialog[open]');
  return page.$eval('dialog[open]', (d) => ({
    id: d.id, role: d.getAttribute('role'), caption: d.querySelector('.caption').textContent,
    text: d.querySelector('.message').textContent, focus: document.activeElement.textContent,
  }));
}

const lines2000 = '每日耗电花费金额：10元\n每月耗电花费金额：310元 (按31天计算，共计使用310小时)\n'
  + '每年耗电花费金额：3650元 (按365天计算，共计使用3650小时)';

test('the window\'s texts, title and defaults', { skip }, async () => {
  assert.equal(await page.title(), 'Voltessa1.01.20160131');
  assert.deepEqual(await page.$$eval('[role="tab"]', (t) => t.map((e) => e.textContent)),
    ['Voltessa', '关于', '阶梯电价']);
  assert.deepEqual([await value('power'), await value('hours'), await value('price')],
    ['1000', '10', '0.5']);
  assert.equal(await value('result'), '');
});

test('by keyboard: the filter, 计算 and its three lines', { skip }, async () => {
  await page.focus('body');
  await press('Tab', 'Tab');
  assert.equal(await focused(), 'power');
  await retype('2a-,0+e00');  // only the digits get through
  assert.equal(await value('power'), '2000');
  await press('Tab', 'Tab');
  assert.equal(await focused(), 'price');
  // An input method's full stops are read as ".", its full-width digits as
  // digits, as the desktop fields take them; the full-width comma is refused.
  for (const [typed, shown] of [['。', '0.'], ['．5', '0.5'], ['｡5', '0.5'], ['５', '05'], ['，', '0']]) {
    await retype('0');
    await page.keyboard.sendCharacter(typed);
    assert.equal(await value('price'), shown, typed);
  }
  await retype('0.5');
  await press('Tab', 'Tab');
  assert.equal(await focused(), 'calculate');
  await press('Enter');
  await page.waitForFunction(() => document.getElementById('result').value !== '');
  assert.equal(await value('result'), lines2000);
  await press('Space');  // twice: still three lines
  assert.equal(await value('result'), lines2000);
});

test('a committed composition is filtered too', { skip }, async () => {
  await page.focus('#hours');
  await retype('');
  const cdp = await page.createCDPSession();
  await cdp.send('Input.imeSetComposition', { text: 'ｊ', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.insertText', { text: '1。5x' });
  assert.equal(await value('hours'), '1.5');
  await retype('10');
});

// Each box by keyboard: opened by 计算, its button focused, closed by a key;
// the focus goes back to 计算 and the lines stay as they were.
const boxes = [
  { price: '', closeKey: 'Enter', id: 'notice', text: '输入格式有误.', button: 'OK' },
  { price: '1.2.3', closeKey: 'Escape', id: 'error',
    text: "'1.2.3' is not a valid floating point value.", button: '确定' },
  { price: '9'.repeat(310), closeKey: 'Space', id: 'error',
    text: 'Floating point overflow.', button: '确定' },
];

test('the notice and error boxes, opened and closed by keyboard', { skip }, async () => {
  for (const { price, closeKey, id, text, button } of boxes) {
    await page.focus('#price');
    await retype(price);
    await page.focus('#calculate');
    await press('Enter');
    assert.deepEqual(await openBox(),
      { id, role: 'alertdialog', caption: 'Voltessa', text, focus: button }, id);
    await press(closeKey);
    assert.equal(await page.$('dialog[open]'), null, `${id} still open`);
    assert.equal(await focused(), 'calculate');
    assert.equal(await value('result'), lines2000);
  }
  await page.focus('#price');
  await retype('0.5');
});

test('the About page by arrow keys, and 软件更新\'s address in a new tab', { skip }, async () => {
  await page.focus('#tab-calc');
  await press('ArrowRight');
  assert.equal(await focused(), 'tab-about');
  assert.equal(await page.$eval('#page-about', (e) => e.hidden), false);
  assert.equal(await page.$eval('#host', (e) => e.textContent), webHost);
  assert.deepEqual(await page.$eval('#about-picture', (i) => [i.naturalWidth, i.naturalHeight]),
    [250, 248]);
  await page.screenshot({ path: path.join(shots, 'about-desktop.png') });
  await press('ArrowLeft');
  assert.equal(await page.$eval('#page-calc', (e) => e.hidden), false);
  await page.focus('#update');
  // A new tab can take seconds on a loaded machine (5 s were once too few).
  const opened = browser.waitForTarget((t) => t.url().includes('/?v='), { timeout: 30000 });
  await press('Enter');
  const tab = await opened;
  assert.equal(tab.url(), `http://${webHost}/?v=voltessa1.01.20160131`);
  // The new tab took the front; the rest of the tests want the page there.
  await (await tab.page())?.close();
  await page.bringToFront();
});

// What a screen reader is given: Chromium's accessibility tree.
function nodes(tree, role, found = []) {
  if (tree.role === role) found.push(tree);
  for (const child of tree.children || []) nodes(child, role, found);
  return found;
}

test('a screen reader gets named fields, and a box alone while it is open', { skip }, async () => {
  const fields = nodes(await page.accessibility.snapshot(), 'textbox')
    .map(({ name, description, multiline }) => ({ name, description, multiline }));
  assert.deepEqual(fields, [
    { name: '消耗功率：', description: 'W', multiline: false },
    { name: '每日使用时数：', description: '小时', multiline: false },
    { name: '电价 / 度：', description: '元', multiline: false },
    { name: '计算结果', description: undefined, multiline: true }]);
  await page.focus('#price');
  await retype('');
  await page.focus('#calculate');
  await press('Enter');
  await page.waitForSelector('dialog[open]');
  const tree = await page.accessibility.snapshot();
  const [box] = nodes(tree, 'alertdialog');
  assert.deepEqual([box.name, box.description, box.modal], ['Voltessa', '输入格式有误.', true]);
  assert.deepEqual(nodes(tree, 'textbox'), [], 'the page behind a box is hidden');
  await press('Enter');
  await page.focus('#price');
  await retype('0.5');
});

test('the page fetched nothing but its own files', { skip }, async () => {
  const own = requests.filter((u) => u.startsWith(server.url));
  assert.deepEqual(requests, own);
  assert.ok(own.some((u) => u.endsWith('.wasm')));
});

test('axe-core finds nothing serious on the pages and boxes', { skip }, async () => {
  await page.evaluate(axeSource);
  const serious = async (what) => {
    const { violations } = await page.evaluate(() => axe.run());
    const bad = violations.filter((v) => v.impact === 'serious' || v.impact === 'critical');
    assert.deepEqual(bad.map((v) => `${v.id}: ${v.help}`), [], what);
  };
  await serious('calculator page');
  await page.click('#tab-about');
  await serious('About page');
  await page.click('#tab-calc');
  await page.$eval('#price', (e) => { e.value = ''; });
  await page.click('#calculate');
  await page.waitForSelector('dialog[open]');
  await serious('notice box');
  await press('Enter');
  await page.$eval('#price', (e) => { e.value = 'x'; });
  await page.click('#calculate');
  await page.waitForSelector('#error[open]');
  await serious('error box');
  await press('Enter');
  await page.$eval('#price', (e) => { e.value = '0.5'; });
});

test('screenshots at 360 px and at desktop width', { skip }, async () => {
  await page.click('#calculate');
  for (const [name, width, height] of [['phone-360', 360, 740], ['desktop', 1024, 600]]) {
    await page.setViewport({ width, height });
    await page.screenshot({ path: path.join(shots, `${name}.png`), fullPage: true });
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth > innerWidth);
    assert.equal(overflow, false, `${name}: wider than the screen`);
  }
});

// Undo and redo, as a user presses them: every text they bring back is
// one the field showed on the way (the "10", End, Backspace twice,
// "24", Ctrl+Z gave "2410"), all the undos lead back to the start and all
// the redos to the end.
const undoCases = [
  { name: 'typing after deletes', start: '10',
    steps: [['press', 'End', 'Backspace', 'Backspace'], ['type', '24']] },
  { name: 'a refused key among typed ones', start: '10',
    steps: [['press', 'End', 'Backspace', 'Backspace'], ['type', '2a4']] },
  { name: 'the full stop of an input method', start: '0',
    steps: [['press', 'End'], ['char', '。'], ['type', '5']] },
  { name: 'a committed composition', start: '7', steps: [['press', 'End'], ['ime', '1。5x']] },
  { name: 'copy, paste, cut and delete', start: '12',
    steps: [['ctrl', 'a'], ['ctrl', 'c'], ['press', 'End'], ['ctrl', 'v'], ['press', 'Home', 'Delete'],
      ['press', 'End'], ['shift', 'Home'], ['ctrl', 'x'], ['type', '3'], ['ctrl', 'v']] },
  { name: 'a drop, as it is', start: '1', steps: [['press', 'End'], ['drop', '0,5']] },
];

async function edit(cdp, selector, [how, ...what]) {
  if (how === 'press') await press(...what);
  else if (how === 'type') await page.keyboard.type(what[0]);
  else if (how === 'char') await page.keyboard.sendCharacter(what[0]);
  else if (how === 'ctrl' || how === 'shift') {
    const key = how === 'ctrl' ? 'Control' : 'Shift';
    await page.keyboard.down(key); await press(...what); await page.keyboard.up(key);
  } else if (how === 'ime') {
    await cdp.send('Input.imeSetComposition', { text: 'ｊ', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.insertText', { text: what[0] });
  } else if (how === 'drop') {
    const box = await (await page.$(selector)).boundingBox();
    const at = { x: box.x + box.width - 4, y: box.y + box.height / 2 };
    const data = { items: [{ mimeType: 'text/plain', data: what[0] }], dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop']) {
      await cdp.send('Input.dispatchDragEvent', { type, ...at, data });
    }
  }
}

test('undo and redo give back only what the field had', { skip }, async () => {
  const cdp = await page.createCDPSession();
  const hours = () => value('hours');
  const history = async (key) => {
    await page.keyboard.down('Control'); await press(key); await page.keyboard.up('Control');
    return hours();
  };
  try {
    for (const { name, start, steps } of undoCases) {
      // A fresh page each time: a value set by script does not end the
      // field's history, and undo would go on into the case before.
      await page.reload({ waitUntil: 'load' });
      await page.waitForSelector('body[data-ready]');
      await page.$eval('#hours', (e, v) => { e.value = v; }, start);
      await page.focus('#hours');
      // Every text the field showed: after each input event (an input
      // method's text while it composes is not the field's yet).
      await page.$eval('#hours', (e) => {
        window.had = [e.value];
        e.oninput = (event) => { if (!event.isComposing) window.had.push(e.value); };
      });
      for (const step of steps) await edit(cdp, '#hours', step);
      const had = await page.$eval('#hours', (e) => { e.oninput = null; return window.had; });
      const end = had.at(-1);
      const undone = [], redone = [];
      for (let i = 0; i < 8; ++i) undone.push(await history('z'));
      for (let i = 0; i < 8; ++i) redone.push(await history('y'));
      for (const v of [...undone, ...redone]) assert.ok(had.includes(v), `${name}: "${v}" not in ${had}`);
      assert.equal(undone.at(-1), start, `${name}: undone ${undone}`);
      assert.equal(redone.at(-1), end, `${name}: redone ${redone}`);
    }
  } finally {
    await cdp.detach();
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('body[data-ready]');
  }
});

// The lines as the accessibility tree has them in the live region.
async function announced(tab) {
  const tree = await tab.accessibility.snapshot({ root: await tab.$('#announce'), interestingOnly: false });
  return [tree.role, (tree.children || []).map((c) => c.name).join('')];
}

test('计算 tells a screen reader its lines, each press', { skip }, async () => {
  await page.$eval('#result', (e) => { e.value = ''; });
  await page.focus('#calculate');
  const lines = async () => { await press('Enter'); return announced(page); };
  const first = await lines();
  assert.deepEqual(first, ['status', (await value('result')).replace(/\n/g, ' ')]);
  // The same lines again are a new announcement: a new text in the region.
  const node = await page.$eval('#announce', (e) => { e.firstChild.marker = 1; return 0; });
  assert.equal(node, 0);
  await press('Enter');
  assert.equal(await page.$eval('#announce', (e) => e.firstChild.marker), undefined);
  assert.deepEqual(await announced(page), first);
});

// A browser in another language: the page's numbers stay the page's
// (zh-CN, "."), and the language's own decimal key types ".".
for (const lang of ['de-DE', 'fr-FR', 'ru-RU', 'es-ES', 'pt-BR']) {
  test(`a ${lang} browser: the defaults calculate, and "0,6" is 0.6`, { skip }, async () => {
    const other = await launchChromium([`--lang=${lang}`, `--accept-lang=${lang}`]);
    try {
      const tab = await other.newPage();
      await tab.goto(server.url, { waitUntil: 'load' });
      await tab.waitForSelector('body[data-ready]');
      const result = () => tab.$eval('#result', (e) => e.value);
      const calculate = async () => {
        await tab.$eval('#result', (e) => { e.value = ''; });
        await tab.click('#calculate');
        await tab.waitForFunction(() => document.getElementById('result').value !== '');
        return (await result()).split('\n')[0];
      };
      assert.equal(await calculate(), '每日耗电花费金额：5元', 'defaults');
      await tab.click('#price', { clickCount: 3 });
      await tab.keyboard.type('0,6');
      assert.equal(await tab.$eval('#price', (e) => e.value), '0.6');
      assert.equal(await calculate(), '每日耗电花费金额：6元', 'typed 0,6');
      if (lang !== 'de-DE') return;
      // The 阶梯电价 page writes the page's "." too.
      await tab.click('#tab-tariff');
      await tab.waitForSelector('#page-tariff[data-loaded="true"]');
      await tab.type('#tariff-split', '8/2');
      await tab.click('#tariff-calculate');
      await tab.waitForFunction(() => document.getElementById('tariff-result').value !== '');
      assert.equal((await tab.$eval('#tariff-result', (e) => e.value)).split('\n')[1],
        '每月用电：304.17度 (按365/12天计算)');
    } finally {
      await other.close();
    }
  });
}

// A German keypad's decimal key types "," even where the browser's
// language is English: it is the decimal point all the same.
test('the keypad\'s decimal key types "." whatever it sends', { skip }, async () => {
  await page.focus('#price');
  await retype('0');
  const cdp = await page.createCDPSession();
  for (const type of ['keyDown', 'keyUp']) {
    await cdp.send('Input.dispatchKeyEvent', {
      type, key: ',', code: 'NumpadDecimal', text: type === 'keyDown' ? ',' : undefined,
      windowsVirtualKeyCode: 110 });
  }
  await cdp.detach();
  await page.keyboard.type('4,');  // the "," key itself stays refused here
  assert.equal(await value('price'), '0.4');
  await retype('0.5');
});

test('a refused key is shown, never silent', { skip }, async () => {
  await page.focus('#power');
  await retype('-1e3');
  assert.equal(await value('power'), '13');
  assert.match(await page.$eval('#status', (e) => e.textContent), /未输入“\u2068e\u2069”/);
  assert.ok(await page.$eval('#status', (e) => e.getBoundingClientRect().height > 0));
  await retype('1000');
  assert.match(await page.$eval('#status', (e) => e.textContent), /“\u2068e\u2069”/, 'until 计算');
  await page.click('#calculate');
  assert.equal(await page.$eval('#status', (e) => e.textContent), '');
});

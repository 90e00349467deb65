// The page at the sizes people read it: phones (320 and 375 px, and 812 x
// 375 on its side), a 768 px tablet and a 1280 px desktop, each with the
// browser's fonts as they come, with a minimum font size of 18 px (a
// common setting for poor eyesight) and with a default size of 24 px.
// Every text whole and apart from the others, every result line
// reachable, targets of 24 px off the window's own layout; screenshots in
// build-web/screenshots/layout-*.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromiumPath, launchChromium, serveSite } from './browser.mjs';
import { web } from './paths.mjs';

const skip = fs.existsSync(chromiumPath) ? false : `no ${chromiumPath}`;
const shots = path.join(web, 'screenshots');
const screens = [[320, 640], [375, 812], [812, 375], [768, 1024], [1280, 800]];
const fonts = {
  plain: {},
  'minimum-18': { minimum_font_size: 18 },
  'default-24': { default_font_size: 24 },
};
// The longest lines the fields give: each wraps at a phone's width.
const longest = ['2147483647', '2147483647', '99999.123456789'];
let server;
before(async () => { if (!skip) server = await serveSite(); });
after(() => server?.stop());

// What is wrong with the page as laid out, as a list of texts.
function faults() {
  const desktop = matchMedia('(min-width: 64em) and (min-height: 34em)').matches;
  const box = (e) => e.getBoundingClientRect();
  const seen = (e) => { const r = box(e); return r.width > 0 && r.height > 0; };
  const name = (e) => e.id || `${e.parentElement.id} ${e.tagName.toLowerCase()}`;
  const found = [];
  const parts = [...document.querySelectorAll('#form [role="tab"], .field > *, #result, #explain, '
    + '#calculate, #update, #status, #host, #about-picture')].filter(seen);
  for (const e of parts) {
    const r = box(e);
    if (r.left < 0 || r.right > innerWidth + 0.5) found.push(`${name(e)}: outside the screen`);
    if (e.tagName !== 'TEXTAREA' && e.tagName !== 'INPUT'
        && (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)) {
      found.push(`${name(e)}: its text is cut`);
    }
  }
  for (let i = 0; i < parts.length; ++i) {
    for (let j = i + 1; j < parts.length; ++j) {
      const [a, b] = [box(parts[i]), box(parts[j])];
      const overlap = Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5
        && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
      if (overlap) found.push(`${name(parts[i])} lies over ${name(parts[j])}`);
    }
  }
  const spoken = box(document.getElementById('announce'));
  if (spoken.width > 1 || spoken.height > 1) found.push('announce: the spoken lines are seen');
  const area = document.getElementById('result');
  if (area.scrollHeight > area.clientHeight + 1 && getComputedStyle(area).overflowY === 'hidden') {
    found.push('result: lines cut off');
  }
  if (!desktop) {
    for (const e of document.querySelectorAll('#form button, #form input:not([type="hidden"])')) {
      const r = box(e);
      if (seen(e) && (r.width < 24 || r.height < 24)) found.push(`${name(e)}: a target under 24 px`);
    }
  }
  if (document.documentElement.scrollWidth > innerWidth) found.push('the page is wider than the screen');
  return found;
}

for (const [font, prefs] of Object.entries(fonts)) {
  test(`every text whole and every line reachable, fonts ${font}`, { skip }, async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'voltessa-fonts-'));
    fs.mkdirSync(path.join(profile, 'Default'));
    fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
      JSON.stringify({ webkit: { webprefs: prefs } }));
    const browser = await launchChromium([], { userDataDir: profile });
    try {
      const page = await browser.newPage();
      for (const [width, height] of screens) {
        await page.setViewport({ width, height });
        await page.goto(server.url, { waitUntil: 'load' });
        await page.waitForSelector('body[data-ready]');
        await page.evaluate((texts) => {
          ['power', 'hours', 'price'].forEach((id, i) => { document.getElementById(id).value = texts[i]; });
        }, longest);
        await page.click('#calculate');
        await page.waitForFunction(() => document.getElementById('result').value !== '');
        // The status bar's longest text: a refused key.
        await page.focus('#power');
        await page.keyboard.type('e');
        const where = `${width}x${height}, fonts ${font}`;
        await page.screenshot({ path: path.join(shots, `layout-${width}x${height}-${font}.png`), fullPage: true });
        assert.deepEqual(await page.evaluate(faults), [], where);
        await page.click('#tab-about');
        assert.deepEqual(await page.evaluate(faults), [], `${where}, About page`);
      }
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
}

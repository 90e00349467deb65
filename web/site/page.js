// The page's behaviour: the window's handlers over the core's module
// (voltessa-core.js, the calculation of the desktop program built for the
// web). Nothing here calculates; it types, shows and opens.
'use strict';

// Runs `then` once the page's text has been painted.
function afterFirstPaint(then) {
  let done = false;
  const once = () => { if (!done) { done = true; setTimeout(then, 0); } };
  // A hidden tab paints nothing: there is nothing to wait for.
  if (document.visibilityState === 'hidden') { once(); return; }
  addEventListener('visibilitychange', once, { once: true });
  if (PerformanceObserver.supportedEntryTypes?.includes('largest-contentful-paint')) {
    new PerformanceObserver((list, observer) => { observer.disconnect(); once(); })
      .observe({ type: 'largest-contentful-paint', buffered: true });
  } else {
    requestAnimationFrame(() => requestAnimationFrame(once));
  }
}

// A promise of the module, whose .wasm has a hashed name (assemble.mjs);
// it fails where that cannot be fetched (a page opened from disk, a
// network gone), and so does the state that 计算 reads. It is fetched
// after the first paint: on a slow network its 95 KiB, fetched earlier,
// hold that paint back (Lighthouse's largest contentful paint: 1.8 s
// instead of 1.05 s).
let coreState = 'loading';
// An emscripten module of the page's (`factory`), its code from `wasm`.
function startModule(factory, wasm) {
  return new Promise((resolve, reject) => {
    factory({ locateFile: (file) => (file.endsWith('.wasm') ? wasm : file), onAbort: reject })
      .then(resolve, reject);
  });
}
const core = new Promise((resolve, reject) => {
  afterFirstPaint(() => {
    if (typeof VoltessaCore !== 'function') {
      reject(new Error('voltessa-core.js did not load'));
      return;
    }
    startModule(VoltessaCore, '@VOLTESSA_CORE_WASM@').then(resolve, reject);
  });
});
core.then(() => { coreState = 'ready'; }, () => { coreState = 'failed'; });

// The decimal separator of a language, by CLDR through Intl as the
// desktop program has it through ICU; "." when it is not one UTF-16 unit.
function separatorOf(languages) {
  const part = new Intl.NumberFormat(languages).formatToParts(1.5)
    .find((p) => p.type === 'decimal');
  return part && part.value.length === 1 ? part.value : '.';
}
// The numbers are read and written in the page's language (zh-CN: "."),
// whatever the browser's: the defaults and the lines are the page's text.
const separator = separatorOf(document.documentElement.lang);
// The browser's own separator is what its user types for a decimal
// point: in a German, French or Russian browser "," goes in as ".".
// Looked up once (Intl's first look-up takes some 20 ms) and again when
// the browser's languages change.
let typedSeparator = separatorOf(navigator.languages);
addEventListener('languagechange', () => { typedSeparator = separatorOf(navigator.languages); });

// The fields' rule, the core's, as tables filled in at build time from the
// core itself: the characters IsFieldChar lets through, and the keys that
// FieldKey takes as others (an input method's full stops "。", "．", "｡"
// as ".", its full-width digits as digits).
const kFieldRule = /* field rule */{ accepted: '', typed: '', taken: '' };
const kFieldChars = new Set(kFieldRule.accepted);
const kFieldKeys = new Map([...kFieldRule.typed].map((c, i) => [c, kFieldRule.taken[i]]));
// The browser language's decimal separator is read as the page's, and so
// is whatever the keypad's decimal key types (a German keypad's is ",").
const asTyped = (c, decimalKey) =>
  (decimalKey || c === typedSeparator ? separator : kFieldKeys.get(c) ?? c);

// What the fields keep of typed text, and what they refused.
function filterTyped(text, decimalKey = false) {
  let kept = '', refused = '';
  for (const c of text) {
    const mapped = asTyped(c, decimalKey);
    if (kFieldChars.has(mapped)) kept += mapped; else refused += c;
  }
  return { kept, refused };
}

// Typed text goes in through the browser's own insertion, so that its undo
// and redo history holds exactly what the user saw (a text set by script,
// setRangeText included, is not recorded there).
function insertTyped(field, text) {
  if (text === '') document.execCommand('delete');
  else document.execCommand('insertText', false, text);
}

// The status bar says which characters a field refused, so that no key
// changes a number without a word; it says so until 计算 is pressed.
function showRefused(refused) {
  if (refused === '') return;
  document.getElementById('status').textContent =
    `未输入“\u2068${refused}\u2069”：只能输入数字、小数点“.”和空格`;
}

// Typed text is filtered; pasted or dropped text is not, as in the window.
function attachFilter(field) {
  let decimalKey = false;
  field.addEventListener('keydown', (event) => { decimalKey = event.code === 'NumpadDecimal'; });
  field.addEventListener('beforeinput', (event) => {
    if (event.inputType !== 'insertText' || event.isComposing || event.data === null) return;
    const { kept, refused } = filterTyped(event.data, decimalKey && event.data.length === 1);
    decimalKey = false;
    showRefused(refused);
    if (kept === event.data) return;  // the browser inserts it itself
    event.preventDefault();
    if (kept !== '') insertTyped(field, kept);
  });
  // A composition's text cannot be refused on its way in. When the input
  // method commits it, the commit is undone and its filtered form typed
  // in its place, so that undo never brings the unfiltered text back.
  let before = null;
  field.addEventListener('compositionstart', () => {
    before = { value: field.value, start: field.selectionStart };
  });
  field.addEventListener('compositionend', (event) => {
    if (before === null) return;
    const { value, start } = before;
    before = null;
    const committed = event.data || '';
    const { kept, refused } = filterTyped(committed);
    showRefused(refused);
    if (kept === committed) return;
    document.execCommand('undo');
    // Undo took more than the commit (or none): replace the committed text itself.
    if (field.value !== value) field.setSelectionRange(start, start + committed.length);
    insertTyped(field, kept);
  });
}

// A message as text nodes, the user's text in it ("'…' is not a valid
// integer value.") isolated in a <bdi>: a right-to-left override pasted
// into a field then turns that text around and not the rest.
function messageNodes(message) {
  const end = message.lastIndexOf("' is not a valid ");
  if (!message.startsWith("'") || end < 1) return [message];
  const own = document.createElement('bdi');
  own.textContent = message.slice(1, end);
  return ["'", own, message.slice(end)];
}

// A box in front of the page until its button (or Escape) closes it; the
// browser gives the focus back to where it was.
function showBox(id, message) {
  const box = document.getElementById(id);
  box.querySelector('.message').replaceChildren(...messageNodes(message));
  box.showModal();
  box.querySelector('.close').focus();
}

// The result, told once per 计算 to a screen reader: the focus stays on
// the button, so the lines go to a live region too. A new text node each
// time, so that the same lines twice are told twice.
function announce(text) {
  document.getElementById('announce').replaceChildren(document.createTextNode(text));
}

const kLoading = '计算模块正在载入，请稍候再按“计算”。';
const kFromDisk = '从磁盘打开的网页无法载入计算模块。请通过网页服务器打开本页，'
  + '例如在本页所在的文件夹运行“python3 -m http.server”，再打开 http://localhost:8000/。';
const kFailed = '计算模块载入失败。请检查网络连接后重新载入本页。';
const failedText = () => (location.protocol === 'file:' ? kFromDisk : kFailed);

// Whether a module in `state` ('loading', 'ready' or 'failed') can
// answer a 计算; if not, the page says why: in the status bar while it
// loads, in an error box once it has failed.
function moduleReady(state) {
  document.getElementById('status').textContent = state === 'loading' ? kLoading : '';
  if (state !== 'ready' && state !== 'loading') showBox('error', failedText());
  return state === 'ready';
}

// The status bar's "loading" cleared, once a module is in.
function clearLoading() {
  const status = document.getElementById('status');
  if (status.textContent === kLoading) status.textContent = '';
}

async function pressCalculate(fields) {
  const $ = (id) => document.getElementById(id);
  if (!moduleReady(coreState)) return;
  const outcome = voltessaCalculate(await core, ...fields.map((f) => f.value), separator);
  if (outcome.kind === 'l') {
    $('result').value = outcome.texts.join('\n');
    announce(outcome.texts.join('\n'));
  } else {
    showBox(outcome.kind === 'e' ? 'notice' : 'error', outcome.texts[0]);
  }
}

function attachTabs() {
  const tabs = [...document.querySelectorAll('[role="tab"]')];
  const select = (tab) => {
    for (const t of tabs) {
      const on = t === tab;
      t.setAttribute('aria-selected', String(on));
      t.tabIndex = on ? 0 : -1;
      document.getElementById(t.getAttribute('aria-controls')).hidden = !on;
    }
    tab.focus();
  };
  for (const tab of tabs) {
    tab.addEventListener('click', () => select(tab));
    tab.addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (!step) return;
      event.preventDefault();
      select(tabs[(tabs.indexOf(tab) + step + tabs.length) % tabs.length]);
    });
  }
}

// A minimum font size (a browser setting) enlarges the text, not the
// lengths in rem and em: the window's layout is scaled by how much larger
// the text is than its rem, so that every text keeps its place (page.css).
function scaleToText() {
  const probe = document.createElement('span');
  probe.style.cssText = 'position:absolute;visibility:hidden;font-size:1rem;width:1rem';
  document.body.append(probe);
  const scale = parseFloat(getComputedStyle(probe).fontSize) / probe.getBoundingClientRect().width;
  probe.remove();
  if (scale > 1.001) document.documentElement.style.setProperty('--text-scale', String(scale));
}

// Runs the script at `src`; the promise fails where it cannot be fetched.
const loadScript = (src) => new Promise((resolve, reject) => {
  const script = Object.assign(document.createElement('script'), { src });
  script.onload = resolve;
  script.onerror = () => reject(new Error(`${src} did not load`));
  document.head.append(script);
});

// The 阶梯电价 page: its panel (tariff-page.js, with its style), its module
// (voltessa-tariff.js, apart from the calculator's) and its examples are
// fetched when its tab is first opened, by click or by arrow key, so that
// the first load is the calculator's alone.
function attachTariffTab() {
  const page = document.getElementById('page-tariff');
  const open = new MutationObserver(() => {
    if (page.hidden) return;
    open.disconnect();
    loadScript('@VOLTESSA_TARIFF_PAGE_JS@').then(() => tariffPage(page), () => {
      page.textContent = failedText();
      page.dataset.loaded = 'failed';
    });
  });
  open.observe(page, { attributes: true, attributeFilter: ['hidden'] });
}

function start() {
  const $ = (id) => document.getElementById(id);
  scaleToText();
  const fields = [$('power'), $('hours'), $('price')];
  fields.forEach(attachFilter);
  attachTabs();
  attachTariffTab();
  for (const box of document.querySelectorAll('dialog')) {
    box.querySelector('.close').addEventListener('click', () => box.close());
  }
  $('calculate').addEventListener('click', () => pressCalculate(fields));
  $('update').addEventListener('click', () => {
    const address = 'http://' + $('update').dataset.host + '/?v=voltessa' + $('version').value;
    window.open(address, '_blank', 'noopener');
  });
}

start();
// Offline after the first visit (sw.js); a page opened from disk has no
// service worker.
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  // Where it cannot be registered the page works on as without one.
  addEventListener('load', () => { navigator.serviceWorker.register('sw.js').catch(() => {}); });
}
// For the tests and the benchmark: the page is ready once its module is.
core.then((m) => {
  // The first calls compile the module's code on the way (its success
  // and its failure path); taken here, a first 计算 is as quick as any.
  voltessaCalculate(m, '1000', '10', '0.5', '.');
  voltessaCalculate(m, '1000', '10', 'x', '.');
  clearLoading();
  document.body.dataset.ready = 'true';
  performance.mark('voltessa-ready');
}, () => { document.body.dataset.ready = 'failed'; });

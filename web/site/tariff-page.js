// The 阶梯电价 page's panel and its 计算, fetched by page.js when the tab
// is first opened: it answers through voltessaTariff (tariff-core.js) with
// a module of its own (voltessa-tariff.js: the tariff reader would double
// the page's module), and page.js's separator, messages and boxes. The
// example tariffs are the site's own files (tariffs/).
'use strict';

// Plain name -> the site's hashed name, and tariff.css, filled in at build
// time (assemble.mjs).
const kTariffFiles = /* tariff files */{};
const kTariffStyle = /* tariff style */'';

// The module's state, as page.js keeps the calculator's: 'idle' until the
// tab is first opened, then 'loading', 'ready' or 'failed'.
let tariffState = 'idle';
let tariffModule = null;
function loadTariffModule() {
  if (tariffModule) return tariffModule;
  tariffState = 'loading';
  const wasm = kTariffFiles['voltessa-tariff.wasm'];
  tariffModule = Promise.all(['voltessa-tariff.js', 'tariff-core.js'].map((f) => loadScript(kTariffFiles[f])))
    .then(() => startModule(VoltessaTariff, wasm));
  tariffModule.then(() => {
    tariffState = 'ready';
    clearLoading();
  }, () => { tariffState = 'failed'; });
  return tariffModule;
}

const kTariffExamples = [
  ['浙江（峰谷，按年分档）', 'zhejiang.toml'],
  ['浙江（不分峰谷，按年分档）', 'zhejiang-flat.toml'],
  ['上海（峰谷，按年分档）', 'shanghai.toml'],
  ['北京（按月分档）', 'beijing.toml'],
  ['北京（按年分档）', 'beijing-yearly.toml'],
];

// Fills the tab's panel `page` and fetches what it needs: the module, its
// call and the first example; data-loaded says when they are in.
function tariffPage(page) {
  document.head.append(Object.assign(document.createElement('style'), { textContent: kTariffStyle }));
  const months = ['平均每月', ...Array.from({ length: 12 }, (_, i) => `${i + 1}月`)];
  page.innerHTML = `<div class="group" id="tariff-group">
  <label for="tariff-choice" id="tariff-choice-label">电价方案：</label>
  <select id="tariff-choice"></select>
  <textarea id="tariff-text" aria-label="电价方案内容" aria-description="TOML 格式：分档电量、各档各时段电价、按年或按月" spellcheck="false" wrap="off"></textarea>
  <label for="tariff-split" id="tariff-split-label">各时段每日小时：</label>
  <input id="tariff-split" type="text" autocomplete="off" spellcheck="false" aria-describedby="tariff-split-unit">
  <span id="tariff-split-unit" class="unit"></span>
  <label for="tariff-use" id="tariff-use-label">家庭平常用电：</label>
  <input id="tariff-use" type="text" autocomplete="off" spellcheck="false" value="2600" aria-describedby="tariff-use-unit">
  <span id="tariff-use-unit" class="unit"></span>
  <label for="tariff-month" id="tariff-month-label">月份：</label>
  <select id="tariff-month">${months.map((m, i) => `<option value="${i}">${m}</option>`).join('')}</select>
  <button type="button" id="tariff-calculate">计算</button>
  <p id="tariff-hint">功率和每日使用时数取自第一页。</p>
  <textarea id="tariff-result" aria-label="阶梯电价计算结果" readonly spellcheck="false"></textarea>
  <div id="tariff-said" class="unseen" role="status"></div>
</div>`;

  const $ = (id) => document.getElementById(id);
  for (const [label] of kTariffExamples) $('tariff-choice').add(new Option(label));
  $('tariff-choice').add(new Option('自定义（在下面填写）'));

  // The units beside the fields, from the file's own lines (the core
  // reads it in full when "计算" is pressed).
  const showPeriods = () => {
    const text = $('tariff-text').value;
    const periods = (text.match(/^periods\s*=\s*\[(.*)\]/m) || [, ''])[1]
      .split(',').map((p) => p.trim().replace(/^"|"$/g, '')).filter(Boolean);
    const span = /^span\s*=\s*"month"/m.test(text) ? '度/月' : '度/年';
    $('tariff-split-unit').textContent = periods.length
      ? `小时（${periods.join('/')}，如 4/2）` : '小时（不分时段，可不填）';
    $('tariff-use-unit').textContent = span;
  };
  const choose = async () => {
    const example = kTariffExamples[$('tariff-choice').selectedIndex];
    if (example) {
      const response = await fetch(kTariffFiles['tariffs/' + example[1]]).catch(() => null);
      $('tariff-text').value = response?.ok ? await response.text() : '';
    }
    showPeriods();
  };
  $('tariff-choice').addEventListener('change', choose);
  $('tariff-text').addEventListener('input', showPeriods);
  Promise.all([loadTariffModule(), choose()])
    .then(() => { page.dataset.loaded = 'true'; }, () => { page.dataset.loaded = 'failed'; });

  $('tariff-calculate').addEventListener('click', async () => {
    loadTariffModule();
    if (!moduleReady(tariffState)) return;
    const outcome = voltessaTariff(await tariffModule, $('tariff-text').value, $('power').value,
      $('hours').value, $('tariff-split').value, $('tariff-use').value,
      Number($('tariff-month').value), separator);
    if (outcome.kind !== 'l') {
      showBox(outcome.kind === 'e' ? 'notice' : 'error', outcome.texts[0]);
      return;
    }
    $('tariff-result').value = outcome.texts.join('\n');
    $('tariff-said').textContent = outcome.texts.join('\n');
  });
}


// The 阶梯电价 page, the window's third page, on the same core: its tab and
// its panel, added before page.js wires the tabs. What fills the panel
// (tariff-page.js), its module and its examples are fetched when the tab
// is first opened, so that the first load is the calculator's alone.
'use strict';

// Plain name -> the site's hashed name, filled in at build time (assemble.mjs).
const kTariffFiles = /* tariff files */{};

// Runs a script of the site; the promise fails where it cannot be fetched.
const loadScript = (name) => new Promise((resolve, reject) => {
  const script = Object.assign(document.createElement('script'), { src: kTariffFiles[name] });
  script.onload = resolve;
  script.onerror = () => reject(new Error(`${name} did not load`));
  document.head.append(script);
});

(function tariffTab() {
  const tab = document.createElement('button');
  Object.assign(tab, { type: 'button', id: 'tab-tariff', tabIndex: -1, textContent: '阶梯电价' });
  tab.setAttribute('role', 'tab');
  tab.setAttribute('aria-controls', 'page-tariff');
  tab.setAttribute('aria-selected', 'false');
  document.querySelector('.tabs').append(tab);

  const page = document.createElement('section');
  Object.assign(page, { id: 'page-tariff', className: 'page', hidden: true });
  page.setAttribute('role', 'tabpanel');
  page.setAttribute('aria-labelledby', 'tab-tariff');
  document.getElementById('page-about').after(page);
  page.dataset.loaded = 'false';
  // The first opening, by click or by arrow key, shows the panel.
  const open = new MutationObserver(() => {
    if (page.hidden) return;
    open.disconnect();
    loadScript('tariff-page.js').then(() => tariffPage(page), () => {
      page.textContent = location.protocol === 'file:' ? kFromDisk : kFailed;
      page.dataset.loaded = 'failed';
    });
  });
  open.observe(page, { attributes: true, attributeFilter: ['hidden'] });
})();

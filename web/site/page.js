// The page's behaviour: the window's handlers over the core's module
// (voltessa-core.js, the calculation of the desktop program built for the
// web). Nothing here calculates; it types, shows and opens.
'use strict';

const core = VoltessaCore();  // a promise of the module

// The locale's decimal separator, by CLDR through Intl as the desktop
// program has it through ICU; "." when it is not a single UTF-16 unit.
// Looked up once (Intl's first look-up takes some 20 ms) and again when
// the browser's languages change.
function localeSeparator() {
  const part = new Intl.NumberFormat(navigator.languages).formatToParts(1.5)
    .find((p) => p.type === 'decimal');
  return part && part.value.length === 1 ? part.value : '.';
}
let separator = localeSeparator();
addEventListener('languagechange', () => { separator = localeSeparator(); });

// What the fields let through as typed: digits, ".", space (backspace is
// an editing key here, never a character). An input method's full stops
// ("。" and the full- and half-width forms) are read as ".".
const kInputMethodStops = /[。．｡]/g;
function filterTyped(text) {
  return text.replace(kInputMethodStops, '.').replace(/[^0-9. ]/g, '');
}

function insertFiltered(field, text, start, end) {
  field.setRangeText(filterTyped(text), start, end, 'end');
}

// Typed text is filtered; pasted or dropped text is not, as in the window.
function attachFilter(field) {
  field.addEventListener('beforeinput', (event) => {
    if (event.inputType !== 'insertText' || event.isComposing || event.data === null) return;
    event.preventDefault();
    insertFiltered(field, event.data, field.selectionStart, field.selectionEnd);
  });
  // A composition's text cannot be refused on its way in; it is replaced
  // by its filtered form when the input method commits it.
  let before = null;
  field.addEventListener('compositionstart', () => {
    before = { value: field.value, start: field.selectionStart, end: field.selectionEnd };
  });
  field.addEventListener('compositionend', (event) => {
    if (before === null) return;
    field.value = before.value;
    insertFiltered(field, event.data || '', before.start, before.end);
    before = null;
  });
}

async function calculate(power, hours, price) {
  return voltessaCalculate(await core, power, hours, price, separator);
}

// A box in front of the page until its button (or Escape) closes it; the
// browser gives the focus back to where it was.
function showBox(id, message) {
  const box = document.getElementById(id);
  box.querySelector('.message').textContent = message;
  box.showModal();
  box.querySelector('.close').focus();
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

function start() {
  const $ = (id) => document.getElementById(id);
  const fields = [$('power'), $('hours'), $('price')];
  fields.forEach(attachFilter);
  attachTabs();
  for (const box of document.querySelectorAll('dialog')) {
    box.querySelector('.close').addEventListener('click', () => box.close());
  }
  $('calculate').addEventListener('click', async () => {
    const outcome = await calculate(...fields.map((f) => f.value));
    if (outcome.kind === 'l') $('result').value = outcome.texts.join('\n');
    else showBox(outcome.kind === 'e' ? 'notice' : 'error', outcome.texts[0]);
  });
  $('update').addEventListener('click', () => {
    const address = 'http://' + $('update').dataset.host + '/?v=voltessa' + $('version').value;
    window.open(address, '_blank', 'noopener');
  });
}

start();
// For the tests and the benchmark: the page is ready once its module is.
core.then((m) => {
  // The first calls compile the module's code on the way (its success
  // and its failure path); taken here, a first 计算 is as quick as any.
  voltessaCalculate(m, '1000', '10', '0.5', '.');
  voltessaCalculate(m, '1000', '10', 'x', '.');
  document.body.dataset.ready = 'true';
  performance.mark('voltessa-ready');
});

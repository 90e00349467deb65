// The page's module under node, called as the page calls it (core.js):
// every reference case gives the lines, the notice or the error text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { jsonLines, siteFile } from './paths.mjs';

const require = createRequire(import.meta.url);
const VoltessaCore = require(siteFile('voltessa-core.js'));
const { voltessaCalculate } = require(siteFile('core.js'));
// The module's bytes handed over: node 20's fetch takes no file paths.
const load = () => VoltessaCore({ wasmBinary: fs.readFileSync(siteFile('voltessa-core.wasm')) });

test('the page\'s module gives every reference case', async () => {
  const m = await load();
  const cases = jsonLines('voltessa-web-cases.js');
  for (const c of cases) {
    const expected = c.outcome === 'lines' ? { kind: 'l', texts: c.lines }
      : { kind: c.outcome === 'empty' ? 'e' : 'x', texts: [c.shown] };
    assert.deepEqual(voltessaCalculate(m, ...c.fields, '.'), expected, c.name);
  }
});

test('the separator is the one passed, and a buffer outlives a longer call', async () => {
  const m = await load();
  const rows = [
    [['60', '24', '0,6', ','], 'l', '每日耗电花费金额：0,864元'],
    [['60', '24', '0.6', ','], 'x', "'0.6' is not a valid floating point value."],
    [['1'.repeat(5000), '1', '1', '.'], 'x', `'${'1'.repeat(5000)}' is not a valid integer value.`],
    [['1000', '10', '0.5', '.'], 'l', '每日耗电花费金额：5元'],
  ];
  for (const [args, kind, first] of rows) {
    const outcome = voltessaCalculate(m, ...args);
    assert.deepEqual([outcome.kind, outcome.texts[0]], [kind, first], args.join(' ').slice(0, 40));
  }
});

// The node build of voltessa-calc against the native tool's own tests and
// the reference cases, and against the native voltessa-calc byte for byte:
// options, locales, and --batch on the bench's realistic lines and on the
// fuzz corpus.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { jsonLines, nativeTool, nodeTool, root, run } from './paths.mjs';

const cases = jsonLines('voltessa-web-cases.js');

// The native tool's own tests, every one that starts the tool (its case
// tables, options, environments, batch, closed, non-blocking and failing
// streams, SIGPIPE), run as they are against this build instead.
test('the node tool passes the native tool\'s own tests', () => {
  const suite = path.join(root, 'build/bin/voltessa_cli_tests');
  const { status, out } = run(suite, ['--gtest_brief=1'], {
    env: { VOLTESSA_CALC_COMMAND: `${process.execPath}\n${nodeTool}` },
  });
  assert.equal(status, 0, out.toString());
});

test('the reference cases give their lines, streams and exit codes', () => {
  assert.ok(cases.length > 10, `only ${cases.length} cases`);
  for (const c of cases) {
    const { status, out, err } = run(nodeTool, c.fields, { env: { LC_ALL: 'C' } });
    const expected = c.outcome === 'lines'
      ? { status: 0, out: c.lines.map((l) => l + '\n').join(''), err: '' }
      : { status: c.outcome === 'empty' ? 2 : 1, out: '', err: c.shown + '\n' };
    assert.deepEqual({ status, out: out.toString(), err: err.toString() }, expected, c.name);
  }
});

// Each row runs both tools alike and wants the same status and bytes.
const sameAsNative = [
  { args: ['1000', '10', '0.5'] },
  { args: ['60', '24', '0,6'], env: { LC_ALL: 'de_DE.UTF-8' } },
  { args: ['60', '24', '0,6'], env: { LANG: 'fr_FR.UTF-8' } },
  { args: ['60', '24', '0.6'], env: { LANG: 'de_DE.UTF-8', LC_NUMERIC: 'C.UTF-8' } },
  { args: ['60', '24', '0٫6'], env: { LC_ALL: 'fa_IR.UTF-8' } },
  { args: ['60', '24', '0.6'], env: { LC_ALL: 'de_CH.UTF-8' } },
  { args: ['60', '24', '0.6'], env: { LC_ALL: 'xx_NOWHERE' } },
  // An unknown language with a comma locale as node's own default: still ".".
  { args: ['60', '24', '0.6'], env: { LC_NUMERIC: 'xx_NOWHERE', LANG: 'de_DE.UTF-8' } },
  { args: ['60', '24', '0.6'], env: { LC_ALL: 'sr_RS@latin' } },
  { args: ['--decimal-separator', ',', '60', '24', '0,6'] },
  { args: ['--decimal-separator=e', '1', '1', '1'] },
  { args: ['--bogus'] },
  { args: ['--help'] },
  { args: ['--version'] },
  { args: ['1', '2'] },
  { args: ['-5', '10', '0.5'] },
  { args: ['1', '1', '9'.repeat(310)] },
  { args: ['1\t', '1', '1'] },
  { args: ['', '', ''] },
];

test('single calculations and options match the native tool', () => {
  for (const { args, env = {} } of sameAsNative) {
    assert.deepEqual(run(nodeTool, args, { env }), run(nativeTool, args, { env }),
      JSON.stringify({ args, env }));
  }
});

function assertSameBatch(input, args = [], what = '') {
  const native = run(nativeTool, ['--batch', ...args], { input, env: { LC_ALL: 'C' } });
  const node = run(nodeTool, ['--batch', ...args], { input, env: { LC_ALL: 'C' } });
  assert.deepEqual(node, native, what);
  return native;
}

test('--batch on the bench\'s realistic lines is byte-identical', () => {
  const bench = run(path.join(root, 'build/bin/voltessa-batch-bench'), ['--lines']);
  assert.equal(bench.status, 0);
  assert.ok(bench.out.length > 1e6);
  const native = assertSameBatch(bench.out, [], 'bench lines');
  assert.equal(native.status, 0);
  assert.equal(native.out.toString().split('\n').length, bench.out.toString().split('\n').length);
});

test('--batch on the fuzz corpus is byte-identical', () => {
  const dir = path.join(root, 'calc/fuzz/corpus');
  const files = fs.readdirSync(dir).sort().map((f) => path.join(dir, f));
  // Every file as its decoded fields, with its own separator...
  const bySeparator = new Map();
  for (const { separator, line } of jsonLines('voltessa-web-fuzz-lines.js', files)) {
    bySeparator.set(separator, (bySeparator.get(separator) || '') + line + '\n');
  }
  // (NUL cannot be an argument: it is left to the raw run below.)
  bySeparator.delete('\0');
  assert.ok(bySeparator.size > 3);
  for (const [separator, lines] of bySeparator) {
    assertSameBatch(lines, ['--decimal-separator', separator], `separator ${separator}`);
  }
  // ...and all files' raw bytes as lines, invalid UTF-8 and all.
  assertSameBatch(Buffer.concat(files.map((f) => fs.readFileSync(f))), [], 'raw corpus');
});

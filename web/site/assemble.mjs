// Build step: the static site from web/site and the built module, every
// file but index.html and sw.js under a name that carries a hash of its
// content, so that a host may keep them cached for ever.
//   node assemble.mjs <out dir> <names.json> key=value...
// keys: source (web/site), core (the module's .js), wasm, tariff (the
// 阶梯电价 page's module, .js), tariffwasm, tariffs (the example tariffs'
// folder), about (PNG), icon (SVG), icon192, icon512 (PNGs), chars (the
// field-chars tool, .js), host, version.
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [out, namesFile, ...pairs] = process.argv.slice(2);
const arg = Object.fromEntries(pairs.map((p) => [p.slice(0, p.indexOf('=')), p.slice(p.indexOf('=') + 1)]));
const read = (file) => fs.readFileSync(file);
const source = (name) => fs.readFileSync(path.join(arg.source, name), 'utf8');

// Puts `value` in place of the one `marker` of `text`.
function insert(text, marker, value, what) {
  if (text.split(marker).length !== 2) throw new Error(`${what}: not one ${marker}`);
  return text.replace(marker, () => value);
}

// Replaces every @KEY@ of `values` in `text`; a marker left over stops the build.
function fill(text, values, what) {
  for (const [key, value] of Object.entries(values)) text = text.split(`@${key}@`).join(value);
  const left = /@VOLTESSA_[A-Z_]+@/.exec(text);
  if (left) throw new Error(`${what}: ${left[0]} not filled in`);
  return text;
}

const names = {};  // plain name -> hashed name
const files = new Map();  // hashed name -> bytes
function add(name, bytes) {
  const hash = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);
  const dot = name.lastIndexOf('.');
  const hashed = `${name.slice(0, dot)}.${hash}${name.slice(dot)}`;
  names[name] = hashed;
  files.set(hashed, bytes);
  return hashed;
}

const chars = execFileSync(process.execPath, [arg.chars], { encoding: 'utf8' }).trim();
const rule = JSON.parse(chars);
if (typeof rule.accepted !== 'string' || typeof rule.typed !== 'string' ||
    typeof rule.taken !== 'string' || rule.typed.length !== rule.taken.length) {
  throw new Error('the fields\' rule is not three strings, the last two of one length');
}
const text = { VOLTESSA_WEB_HOST: arg.host, VOLTESSA_VERSION_TEXT: arg.version };

add('voltessa-core.wasm', read(arg.wasm));
add('voltessa-core.js', read(arg.core));
add('core.js', Buffer.from(source('core.js')));
add('about.png', read(arg.about));
add('icon.svg', read(arg.icon));
add('icon-192.png', read(arg.icon192));
add('icon-512.png', read(arg.icon512));
// The 阶梯电价 page: its tab is all of it in the first load (index.html and
// page.js); its panel (tariff-page.js, with tariff.css), module, call and examples are
// fetched when the tab is first opened, by the names they are given here.
const tariffFiles = ['voltessa-tariff.wasm', 'voltessa-tariff.js', 'tariff-core.js'];
add('voltessa-tariff.wasm', read(arg.tariffwasm));
add('voltessa-tariff.js', read(arg.tariff));
add('tariff-core.js', Buffer.from(source('tariff-core.js')));
for (const file of fs.readdirSync(arg.tariffs).filter((f) => f.endsWith('.toml')).sort()) {
  tariffFiles.push(`tariffs/${file}`);
  add(`tariffs/${file}`, read(path.join(arg.tariffs, file)));
}
const tariffNames = JSON.stringify(Object.fromEntries(tariffFiles.map((f) => [f, names[f]])));
add('tariff-page.js', Buffer.from(insert(insert(source('tariff-page.js'), '/* tariff files */{}', tariffNames,
  'tariff-page.js'), "/* tariff style */''", JSON.stringify(source('tariff.css').trim()), 'tariff-page.js')));
add('page.js', Buffer.from(fill(insert(source('page.js'), "/* field rule */{ accepted: '', typed: '', taken: '' }", chars, 'page.js'),
  { VOLTESSA_CORE_WASM: names['voltessa-core.wasm'], VOLTESSA_TARIFF_PAGE_JS: names['tariff-page.js'] }, 'page.js')));
add('manifest.webmanifest', Buffer.from(fill(source('manifest.webmanifest'), {
  ...text, VOLTESSA_ICON_SVG: names['icon.svg'],
  VOLTESSA_ICON_192: names['icon-192.png'], VOLTESSA_ICON_512: names['icon-512.png'] }, 'manifest')));

// The style sheet goes into index.html itself: the first paint then
// waits for no other file (Lighthouse's slow 4G takes 150 ms a request).
const index = fill(source('index.html'), {
  ...text, VOLTESSA_PAGE_CSS: source('page.css').trim(), ...Object.fromEntries(Object.entries(names).map(([plain, hashed]) =>
    [`VOLTESSA_FILE_${plain.replace(/[^a-z0-9]/gi, '_').toUpperCase()}`, hashed])) }, 'index.html');
// The service worker's cache is named after everything it holds: a new
// build is a new cache, and the old one goes when the new worker starts.
const all = ['./', ...files.keys()];
const version = crypto.createHash('sha256').update(index).update(all.join('\n')).digest('hex').slice(0, 16);
const worker = fill(source('sw.js'), {
  VOLTESSA_CACHE_VERSION: version, VOLTESSA_CACHE_FILES: JSON.stringify(all) }, 'sw.js');

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });
for (const [name, bytes] of files) {
  fs.mkdirSync(path.dirname(path.join(out, name)), { recursive: true });
  fs.writeFileSync(path.join(out, name), bytes);
}
fs.writeFileSync(path.join(out, 'index.html'), index);
fs.writeFileSync(path.join(out, 'sw.js'), worker);
fs.writeFileSync(namesFile, JSON.stringify(names, null, 1) + '\n');

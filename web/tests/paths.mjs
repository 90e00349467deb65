// Where the tests find the builds: build-web/ (the web edition) and build/
// (the native voltessa-calc and the batch bench), under the source tree.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const web = process.env.VOLTESSA_BUILD_WEB || path.join(root, 'build-web');
export const nodeTool = path.join(web, 'voltessa-calc.js');
export const nativeTool = path.join(root, 'build/bin/voltessa-calc');
export const site = path.join(web, 'site');
// A file of the site by its plain name ("page.js"): the build gives each
// one a name with a hash of its content (web/site/assemble.mjs).
const names = JSON.parse(fs.readFileSync(path.join(web, 'names.json'), 'utf8'));
export const siteFile = (name) => path.join(site, names[name] ?? name);
// The web host the build was configured with (About page, update address).
export const webHost = /^VOLTESSA_WEB_HOST:STRING=(.*)$/m
  .exec(fs.readFileSync(path.join(web, 'CMakeCache.txt'), 'utf8'))[1];

// Runs a program; its status and both streams as bytes.
export function run(program, args, { input = '', env = {} } = {}) {
  const result = spawnSync(program, args, {
    input, env: { PATH: process.env.PATH, ...env }, maxBuffer: 1 << 30,
  });
  if (result.error) throw result.error;
  return { status: result.status, out: result.stdout, err: result.stderr };
}

// The JSON lines a helper of build-web/ prints.
export function jsonLines(helper, args = []) {
  const { status, out, err } = run(process.execPath, [path.join(web, helper), ...args]);
  if (status !== 0) throw new Error(`${helper} failed: ${err}`);
  return out.toString('utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l));
}

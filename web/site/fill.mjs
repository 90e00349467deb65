// Build step: page.js with the fields' characters filled in from the core.
//   node fill.mjs <page.js> <output> <field-chars tool (.js)>
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

const [source, output, tool] = process.argv.slice(2);
const chars = execFileSync(process.execPath, [tool], { encoding: 'utf8' }).trim();
JSON.parse(chars);  // one JSON string, or the build stops here
const text = fs.readFileSync(source, 'utf8');
const marker = "/* field chars */'@VOLTESSA_FIELD_CHARS@'";
if (!text.includes(marker)) throw new Error(`${source} has no ${marker}`);
fs.writeFileSync(output, text.replace(marker, chars));

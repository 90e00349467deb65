// One press of "计算" through the core's module (web/core/web_api.h):
// the three field texts in as UTF-16, the outcome out as
//   { kind: 'l', texts: [three lines] }   the result lines
//   { kind: 'e', texts: [notice] }        an empty field
//   { kind: 'x', texts: [error text] }    the error box's text
// Used by the page and, on the same module under node, by its tests.
'use strict';

function voltessaCalculate(m, power, hours, price, separator) {
  const fields = [power, hours, price];
  const total = fields.reduce((n, t) => n + t.length, 0);
  let at = m._voltessa_web_input(total) >> 1;
  for (const text of fields) {
    for (let i = 0; i < text.length; ++i) m.HEAPU16[at++] = text.charCodeAt(i);
  }
  const out = m._voltessa_web_calculate(power.length, hours.length, price.length,
    separator.charCodeAt(0));
  const bytes = m.HEAPU8.subarray(out, out + m._voltessa_web_result_size());
  const [first, ...rest] = new TextDecoder().decode(bytes).split('\0');
  return { kind: first[0], texts: [first.slice(1), ...rest] };
}

if (typeof module === 'object') module.exports = { voltessaCalculate };

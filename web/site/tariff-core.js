// One press of the 阶梯电价 page's "计算" through the core's module
// (web/core/tariff_api.h): the tariff text and the four fields in as
// UTF-16, the outcome out as { kind: 'l' | 'e' | 'x', texts: [...] }, as
// voltessaCalculate gives it. Used by the page and by its tests.
'use strict';

function voltessaTariff(m, tariff, power, hours, split, use, month, separator) {
  const fields = [tariff, power, hours, split, use];
  const total = fields.reduce((n, t) => n + t.length, 0);
  let at = m._voltessa_web_tariff_input(total) >> 1;
  for (const text of fields) {
    for (let i = 0; i < text.length; ++i) m.HEAPU16[at++] = text.charCodeAt(i);
  }
  const out = m._voltessa_web_tariff(...fields.map((t) => t.length), month,
    separator.charCodeAt(0));
  const bytes = m.HEAPU8.subarray(out, out + m._voltessa_web_tariff_result_size());
  const [first, ...rest] = new TextDecoder().decode(bytes).split('\0');
  return { kind: first[0], texts: [first.slice(1), ...rest] };
}

if (typeof module === 'object') module.exports = { voltessaTariff };

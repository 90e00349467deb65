// The Intl look-ups and character properties behind the web build's ICU
// stand-in (unicode/*.h).
mergeInto(LibraryManager.library, {
  voltessa_unicode_category: function (c) {
    var s = String.fromCodePoint(c);
    if (/^\p{Cc}$/u.test(s)) return 15;
    if (/^\p{Cf}$/u.test(s)) return 16;
    if (/^\p{Cs}$/u.test(s)) return 18;
    return 0;
  },
  voltessa_unicode_property: function (c, which) {
    var s = String.fromCodePoint(c);
    if (which === 5) return /^\p{Default_Ignorable_Code_Point}$/u.test(s) ? 1 : 0;
    if (which === 24) return /^\p{Noncharacter_Code_Point}$/u.test(s) ? 1 : 0;
    if (which === 31) return /^\p{White_Space}$/u.test(s) ? 1 : 0;
    return 0;
  },
  voltessa_intl_decimal_separator: function (tag, out, capacity) {
    var format;
    try {
      format = new Intl.NumberFormat(UTF8ToString(tag));
    } catch (e) {
      return -1;
    }
    var part = format.formatToParts(1.5).find(function (p) { return p.type === 'decimal'; });
    var text = part ? part.value : '';
    var n = Math.min(text.length, capacity);
    for (var i = 0; i < n; ++i) HEAPU16[(out >> 1) + i] = text.charCodeAt(i);
    return n;
  },
  voltessa_intl_resolved_language: function (tag, out, capacity) {
    var language = '';
    try {
      language = new Intl.NumberFormat(UTF8ToString(tag)).resolvedOptions().locale.split('-')[0];
    } catch (e) {}
    stringToUTF8(language, out, capacity);
  },
});

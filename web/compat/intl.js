// The two Intl look-ups behind the web build's ICU stand-in (unicode/*.h).
mergeInto(LibraryManager.library, {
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

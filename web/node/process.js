// voltessa-calc under node, started as the native tool is.
Module['preRun'] = [function () {
  // The locale variables (LC_ALL, LC_NUMERIC, LANG) are the process's, not
  // emscripten's defaults.
  for (var name in ENV) ENV[name] = undefined;
  Object.assign(ENV, process.env);
  // Node ignores SIGPIPE; the native tool dies of it when the reader of its
  // output has gone (`| head -1`, status 141). Listening for the signal and
  // then no longer leaves it at its default action (libuv restores
  // SIG_DFL), so that a write to a pipe without a reader ends this process
  // the same way.
  var none = function () {};
  process.on('SIGPIPE', none);
  process.removeListener('SIGPIPE', none);
}];

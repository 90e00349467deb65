// voltessa-calc reads the locale variables (LC_ALL, LC_NUMERIC, LANG) like
// the native tool: the process's environment, not emscripten's defaults.
Module['preRun'] = [function () {
  for (var name in ENV) ENV[name] = undefined;
  Object.assign(ENV, process.env);
}];

// Under node the files the script loads (its wasm, the content package) are
// read from beside it, wherever node was started; this emscripten would try
// node's fetch with a file path for the wasm, which fails. Runs before the
// generated code (an --extern-pre-js), since the content loader asks at once.
if (typeof process === 'object' && process.versions && process.versions.node) {
  var Module = typeof Module !== 'undefined' ? Module : {};
  if (!Module['wasmBinary']) Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
  Module['locateFile'] = function(file) { return require('path').join(__dirname, file); };
}

// Loads the navigation library (Recast/Detour compiled to WebAssembly, from the
// @recast-navigation/wasm package) before main runs; nav-bridge.js uses it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  addRunDependency('recast-navigation');
  // A module import, written so that this classic script's tools leave it alone.
  var importModule = new Function('url', 'return import(url)');
  var load;
  if (typeof process === 'object' && process.versions && process.versions.node) {
    var path = require('path');
    var file = path.join(__dirname, 'recast-navigation.wasm.js');
    var binary = require('fs').readFileSync(path.join(__dirname, 'recast-navigation.wasm.wasm'));
    load = importModule(require('url').pathToFileURL(file).href).then(function(m) { return m.default({wasmBinary: binary}); });
  } else {
    load = importModule(new URL('recast-navigation.wasm.js', document.baseURI).href).then(function(m) { return m.default(); });
  }
  load.then(function(recast) {
    Module['recast'] = recast;
    removeRunDependency('recast-navigation');
  }, function(error) {
    abort('the navigation library could not be loaded: ' + error);
  });
});

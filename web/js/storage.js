// The data folder (--data-dir) of the browser build. In a page it lives in
// IndexedDB: read before main, written back whenever the game has saved (see
// platform/app/web/BrowserLoop.cpp) and when the page is hidden. Under node it
// is the real folder of that name.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var isNode = typeof process === 'object' && process.versions && process.versions.node;
  var args = Module['arguments'] || (isNode ? process.argv.slice(2) : []);
  var dataDir = null;
  for (var i = 0; i + 1 < args.length; ++i) {
    if (args[i] === '--data-dir') dataDir = args[i + 1];
  }
  if (!dataDir) return;
  if (isNode) {
    // Relative paths mean the same folder inside as outside.
    var cwd = process.cwd();
    FS.mkdirTree(cwd);
    FS.chdir(cwd);
    var host = require('path').resolve(dataDir);
    require('fs').mkdirSync(host, {recursive: true});
    FS.mkdirTree(host);
    FS.mount(NODEFS, {root: host}, host);
    return;
  }
  FS.mkdirTree(dataDir);
  FS.mount(IDBFS, {}, dataDir);
  addRunDependency('saved-data');
  FS.syncfs(true, function(error) {
    if (error) console.error('stonewall: the saved data could not be read: ' + error);
    removeRunDependency('saved-data');
  });
  // One write-back at a time; a request while one runs is done after it.
  var writing = false, again = false;
  Module['persistSavedData'] = function persist() {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function(error) {
      if (error) console.error('stonewall: the saved data could not be written: ' + error);
      writing = false;
      if (again) { again = false; persist(); }
    });
  };
});

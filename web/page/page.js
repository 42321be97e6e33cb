// The page around the game: its arguments from the query string, the loading
// bar, pausing and saving when hidden, and the offline service worker.
(function() {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var text = document.getElementById('loading-text');

  // ?autoplay=alternate&matches=4&seed=7&debug -> --autoplay alternate --matches 4 --seed 7 --debug
  var allowed = ['autoplay', 'matches', 'seed', 'frames', 'dt', 'debug', 'showroom', 'log-events'];
  var args = [];
  new URLSearchParams(location.search).forEach(function(value, key) {
    if (allowed.indexOf(key) < 0) return;
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  var box = canvas.parentElement.getBoundingClientRect();
  var width = Math.max(1, Math.round(box.width)), height = Math.max(1, Math.round(box.height));
  // The saved data lives in the page's IndexedDB, mounted there (storage.js).
  args.push('--data-dir', '/saves', '--size', width + 'x' + height);

  function showProgress(fraction, message) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (message) text.textContent = message;
  }

  var firstFrameSeen = false;
  window.Module = {
    arguments: args,
    canvas: canvas,
    // "Downloading data... (loaded/total)" while the content comes in; "" once it runs.
    setStatus: function(status) {
      var match = /\((\d+)\/(\d+)\)/.exec(status);
      if (match) showProgress(Number(match[1]) / Number(match[2]), 'Loading… ' + Math.round(Number(match[1]) / 1048576 * 10) / 10 + ' MB');
      else if (status === '' && !firstFrameSeen) showProgress(1, 'Starting…');
    },
    onRuntimeInitialized: function() {
      // The loading cover goes once the game has drawn its first frame.
      requestAnimationFrame(function() {
        requestAnimationFrame(function() {
          firstFrameSeen = true;
          loading.classList.add('hidden');
          window.stonewallFirstFrame = performance.now();
          canvas.focus();
        });
      });
    },
    onAbort: function(reason) {
      loading.classList.remove('hidden');
      loading.classList.add('failed');
      text.textContent = 'The game stopped: ' + reason;
    },
    print: function(line) { console.log(line); },
    printErr: function(line) { console.warn(line); },
  };

  // Hidden (another app, the lock screen, a closed tab): pause and save, as the
  // game does when a phone sends it to the background.
  var hidden = false;
  function setHidden(now) {
    if (now === hidden || !window.Module._stonewall_web_focus) return;
    hidden = now;
    if (hidden) {
      window.Module._stonewall_web_focus(0);
      if (window.Module.pauseMainLoop) window.Module.pauseMainLoop();
    } else {
      if (window.Module.resumeMainLoop) window.Module.resumeMainLoop();
      window.Module._stonewall_web_focus(1);
    }
  }
  document.addEventListener('visibilitychange', function() { setHidden(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function() { setHidden(true); });
  window.addEventListener('pageshow', function() { setHidden(document.visibilityState === 'hidden'); });
  // No page gestures: pinch zoom, double-tap zoom, pull-to-refresh.
  ['gesturestart', 'dblclick'].forEach(function(type) {
    document.addEventListener(type, function(event) { event.preventDefault(); }, {passive: false});
  });
  document.addEventListener('touchmove', function(event) { event.preventDefault(); }, {passive: false});

  // Offline play and the home screen; not on plain http other than 127.0.0.1/localhost.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch(function(error) {
      console.warn('stonewall: no offline copy: ' + error);
    });
  }
})();

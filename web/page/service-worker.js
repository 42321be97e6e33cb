// Keeps a copy of the game so it starts and plays offline. The cache is named
// after the build (scripts/build-web fills in the version); a new build's
// worker fills its own cache and drops the old ones.
'use strict';
var CACHE = 'stonewall-@BUILD_VERSION@';
var FILES = ['./', 'index.html', 'page.js', 'stonewall.js', 'stonewall.wasm', 'stonewall.data',
  'recast-navigation.wasm.js', 'recast-navigation.wasm.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); }).then(function() {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name !== CACHE; }).map(function(name) {
      return caches.delete(name);
    }));
  }).then(function() { return self.clients.claim(); }));
});

// The page's own files come from the cache first; the query string (the
// game's options) does not make another file.
self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function(hit) {
      return hit || fetch(event.request);
    });
  }));
});

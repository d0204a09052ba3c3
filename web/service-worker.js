// Keeps the site's own files for play without a network. The build writes VERSION (a hash of
// every file below, so each build that changes one has a version of its own) and FILES (the
// page, the program and what they load) into the copy it puts in the site.
//
// A version's files are fetched whole into a cache of its own when it installs; it takes
// over once no page of the version before is open, and then deletes the older caches. Every
// request for one of FILES is answered from the cache (the network only where a cache entry
// is missing); anything else, another site's files included, goes to the network untouched.
'use strict';

const VERSION = '@VERSION@';
const FILES = [@FILES@];
const PREFIX = 'broadside-';
const CACHE = PREFIX + VERSION;

// The site's address: the folder this script is served from.
const scope = new URL('./', self.location.href);
const own = new Set(FILES.map((f) => new URL(f, scope).href));

// This version's cache, opened once for as long as the worker runs: a page's first requests
// each wait for one look-up, not for an opening and a look-up.
let opened = null;
const cache = () => opened || (opened = caches.open(CACHE));

self.addEventListener('install', (event) => {
  event.waitUntil(
    // The browser asks the server whether what it holds is current, so the files the page
    // has just loaded are not sent again, and a file older than this version is never kept.
    cache().then((c) => c.addAll(FILES.map((f) => new Request(new URL(f, scope), { cache: 'no-cache' })))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  // The page is index.html under whatever address it was opened by (the folder, options).
  const file = request.mode === 'navigate' && url.href === scope.href ? new URL('index.html', scope).href : url.href;
  if (!own.has(file)) return;
  event.respondWith(cache().then((c) => c.match(file)).then((hit) => hit || fetch(request)));
});

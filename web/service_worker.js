// The service worker (written into the site as service-worker.js by cmake/web_service_worker.cmake, which
// fills in the build's hash and file list): keeps the whole site in a cache named after the build, so the
// game starts with no network after the first visit. A new build changes this file, so the browser installs
// the new worker, which fetches the new build into its own cache, takes over and drops the old caches; the
// next start runs the new build.
'use strict';

const kBuild = '@RINGFIRE_BUILD@';
const kCache = 'ringfire-' + kBuild;
const kFiles = [@RINGFIRE_FILES@];

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(kCache);
        // Past the browser's HTTP cache: the files must be this build's.
        await cache.addAll(kFiles.map((file) => new Request(file, {cache: 'reload'})));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('ringfire-') && name !== kCache) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

// The site's files come from the cache (the address of the folder is its index.html); anything else, and a
// file missing from the cache, from the network.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(kCache);
        const scope = new URL(self.registration.scope);
        const url = new URL(request.url);
        const key = url.pathname === scope.pathname ? new URL('index.html', scope).href : url.href.split('#')[0];
        return (await cache.match(key, {ignoreSearch: true})) || fetch(request);
    })());
});

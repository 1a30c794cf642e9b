// The service worker: keeps one version of the game's files for starts without a network.
// A version's cache is filled whole, each file checked against its hash, before the version
// takes over; then the older caches go. A page only ever gets the files of the version that
// controls it, so it never mixes two. web/page.py writes VERSION and FILES.
"use strict";
const VERSION = "@VERSION@";
const FILES = /*@FILES@*/ {};
const PREFIX = "twofold-";
const CACHE = PREFIX + VERSION;

async function sha256(buffer) {
  const digest = await crypto.subtle.digest("SHA-256", buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("");
}

// Every file of this version into its cache; what is there already (an install cut short
// before) is kept. A file whose bytes are not this version's fails the install, which the
// browser tries again later.
async function fill() {
  const cache = await caches.open(CACHE);
  for (const [name, hash] of Object.entries(FILES)) {
    const url = new URL(name, self.registration.scope).href;
    if (await cache.match(url)) continue;
    // The HTTP cache may answer if it is sure the copy is current; the hash checks it.
    const response = await fetch(url, { cache: "no-cache" });
    if (!response.ok) throw new Error(name + ": " + response.status);
    const body = await response.arrayBuffer();
    if ((await sha256(body)) !== hash) throw new Error(name + ": not this version's bytes");
    const headers = { "Content-Type": response.headers.get("Content-Type") || "application/octet-stream" };
    await cache.put(url, new Response(body, { headers }));
  }
}

self.addEventListener("install", (event) => {
  event.waitUntil(fill());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// A page still on the old version asks for the new one only when no game runs (it holds
// the game's lock), so no running page is switched under its feet.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === "") name = "index.html";
  if (!(name in FILES)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(new URL(name, scope).href);
    return hit || fetch(request);
  })());
});

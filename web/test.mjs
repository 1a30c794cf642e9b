// The browser build's test: Debian's chromium, headless, opens the page with an empty cache
// (counting the bytes it takes), plays with touch drags, checks a screenshot's pixels,
// reloads (the level comes back from IndexedDB), switches the language, then tries what a
// phone's app meets: a second tab, the site's storage cleared or refused, an offline start,
// a new version, a dropped download, a slow network. Run by tools/web-test.sh:
//   node test.mjs URL OUT_DIR PROFILE_DIR DIST NEXT_DIST [BEFORE_DIST]
// (web/serve.py serves URL: it counts the bytes it sends and can drop, refuse or switch.)
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [base, outDir, profile, distDir, nextDir, beforeDir] = process.argv.slice(2);
const args = [
  "--headless", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
  "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
];
// Chromium's sandbox cannot start as root; anyone else keeps it.
if (process.getuid() === 0) args.push("--no-sandbox");

const report = {};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function check(ok, what) {
  if (!ok) throw new Error("web test: " + what);
  console.log("ok: " + what);
}

const server = async (what) => (await fetch(base + "/__" + what)).json();
const MB = (n) => (n / 1e6).toFixed(2) + " MB";

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true, userDataDir: profile, args, protocolTimeout: 120000,
});
const logs = [];
const watch = (p, tag) => {
  p.on("console", (m) => logs.push(tag + m.text()));
  p.on("pageerror", (e) => logs.push(tag + "page error: " + e.message));
};
const phone = (width, height, scale) => ({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
const firstFrame = (p, timeout = 120000) =>
  p.waitForFunction(() => window.twofold && (window.twofold.firstFrameMs > 0 || window.twofold.errors.length),
                    { timeout, polling: 100 });
try {
  let page = await browser.newPage();
  watch(page, "");
  const fetched = [];
  page.on("request", (r) => fetched.push(path.basename(new URL(r.url()).pathname)));

  const state = () => page.evaluate(() => window.twofold.state());
  async function open(query, width, height, scale) {
    await page.setViewport(phone(width, height, scale));
    await page.goto(base + "/index.html" + query, { waitUntil: "load" });
    await firstFrame(page);
    const errors = await page.evaluate(() => window.twofold.errors);
    check(errors.length === 0, "the page started without errors " + JSON.stringify(errors));
    return page.evaluate(() => window.twofold.firstFrameMs);
  }
  // A finger pressed low on the board, dragged sideways and lifted, in CSS pixels.
  async function fire(fromX, toX, y) {
    const touch = (type, x) => page.touchscreen[type](x, y);
    await page.touchscreen.touchStart(fromX, y);
    for (let i = 1; i <= 6; i++) {
      await touch("touchMove", fromX + ((toX - fromX) * i) / 6);
      await sleep(16);
    }
    await page.touchscreen.touchEnd();
  }
  async function acceptTerms(scale) {
    for (let i = 0; i < 100; i++) {
      const s = await state();
      if (s.termsButton) {
        await sleep(800);  // the window grows in before its button takes taps
        await page.touchscreen.tap(s.termsButton[0] / scale, s.termsButton[1] / scale);
        await sleep(500);
        if (!(await state()).termsButton) return true;
      } else if (i > 20) {
        return false;
      }
      await sleep(100);
    }
    return false;
  }
  // Pixel statistics of a screenshot, computed in the page (no image library needed here).
  async function pixels(file) {
    const png = await page.screenshot({ path: file });
    return page.evaluate(async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, img.width, img.height).data;
      const at = (fx, fy) => { const i = 4 * (Math.floor(fy * img.height) * img.width + Math.floor(fx * img.width)); return [d[i], d[i + 1], d[i + 2]]; };
      const colours = new Set();
      for (let i = 0; i < d.length; i += 4 * 37) colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | d[i + 2] >> 4);
      // Pixels near a cube face colour (2, 4, 8, 16, 32 of content/cubes.json).
      const faces = [[0xf8, 0xe2, 0x8c], [0xcc, 0x42, 0x16], [0x12, 0xcb, 0xfb], [0xc4, 0x10, 0x40], [0x86, 0xdb, 0x6c]];
      let cube = 0;
      for (let i = 0; i < d.length; i += 4)
        for (const f of faces)
          if (Math.abs(d[i] - f[0]) + Math.abs(d[i + 1] - f[1]) + Math.abs(d[i + 2] - f[2]) < 60) { cube++; break; }
      return { width: img.width, height: img.height, colours: colours.size, cubePixels: cube / (img.width * img.height),
               sky: at(0.5, 0.02), board: at(0.5, 0.55) };
    }, png.toString("base64"));
  }
  const hudBand = async () => (await page.screenshot({ clip: { x: 0, y: 0, width: 540, height: 120 }, encoding: "base64" }));
  const swState = (p) => p.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return { active: !!(reg && reg.active), waiting: !!(reg && reg.waiting), installing: !!(reg && reg.installing),
             controlled: !!navigator.serviceWorker.controller, caches: await caches.keys(), version: window.twofold.version };
  });
  // What the data directory's database holds, read beside the game's own connection.
  const storedFiles = (p) => p.evaluate(() => new Promise((resolve) => {
    const req = indexedDB.open("/data");
    req.onerror = () => resolve([]);
    req.onsuccess = () => {
      const db = req.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); resolve([]); return; }
      const keys = db.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
      keys.onsuccess = () => { db.close(); resolve(keys.result.map(String)); };
      keys.onerror = () => { db.close(); resolve([]); };
    };
  }));
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const syncs = () => page.evaluate(() => window.twofold.syncs);

  // 1. The first visit, empty cache, English: what it downloads before the first frame, and
  // for the whole game once the shop's pictures and the offline copy are in.
  await server("reset");
  report.firstFrameMs = Math.round(await open("", 390, 844, 3));
  // What the browser fetched before the first frame, by its own count (bodies and headers).
  const first = await page.evaluate(() => {
    const nav = performance.getEntriesByType("navigation")[0];
    const frame = window.twofold.firstFrameMs;
    const entries = performance.getEntriesByType("resource").map((e) => [new URL(e.name).pathname, Math.round(e.startTime), e.transferSize]);
    const before = entries.filter(([, start]) => start < frame);
    return { bytes: nav.transferSize + before.reduce((a, [, , n]) => a + n, 0), before, after: entries.filter(([, start]) => start >= frame) };
  });
  report.firstFrameBytes = first.bytes;
  report.firstFrameRequests = first.before;
  check(first.bytes <= 3e6, `the first frame came after ${MB(first.bytes)} (at most 3 MB) ${JSON.stringify(first.before)}`);
  check(!first.before.some(([p]) => p.includes("shop.")), "the shop's pictures are not waited for");
  await page.screenshot({ path: path.join(outDir, "first-frame-390x844.png") });
  await page.waitForFunction(() => window.twofold.picturesArrived, { timeout: 60000, polling: 200 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  for (let i = 0; i < 100 && !(await swState(page)).controlled; i++) await sleep(100);
  const sw = await swState(page);
  check(sw.active && sw.controlled && sw.caches.length === 1, `the service worker keeps this version (${sw.caches})`);
  const whole = await server("stats");
  report.wholeGameBytes = whole.bytes;
  check(whole.bytes <= 8e6, `the whole game, shop and offline copy included, took ${MB(whole.bytes)} (at most 8 MB)`);
  const served = whole.requests.map(([p, st]) => p + " " + st);
  check(!served.some((r) => r.endsWith(" 404")), "no request missed (the icon is there) " + JSON.stringify(served.filter((r) => r.endsWith(" 404"))));
  const replaced = await page.evaluate(() => FS.stat("/content/shop/backgrounds/neon.png").size);
  check(replaced > 10000, `the shop's pictures replaced their stand-ins (neon background ${replaced} bytes)`);
  const manifest = await page.evaluate(async () => {
    const m = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
    const icons = await Promise.all(m.icons.map(async (i) => { const r = await fetch(new URL(i.src, location.href)); return r.ok ? i.sizes : null; }));
    return { m, icons };
  });
  check(manifest.m.display === "standalone" && manifest.m.orientation === "portrait" && manifest.icons.includes("192x192") && manifest.icons.includes("512x512") && !manifest.icons.includes(null),
        `the page can be installed: a manifest, portrait, icons ${manifest.icons}`);

  // 2. The terms, a few shots with a finger.
  check(await acceptTerms(3), "the terms window came up and took a tap");
  await sleep(2500);  // the board flies in
  const before = await state();
  let fired = 0;
  const aims = [195, 145, 245, 195, 165, 225, 195, 130, 260, 195, 180, 210, 195, 160, 230, 195];
  for (const x of aims) {
    await fire(195, x, 720);
    fired++;
    await sleep(1300);
    if ((await state()).merges > before.merges && fired >= 6) break;
  }
  const played = await state();
  check(played.shots - before.shots >= fired - 1, `touch drags fired cubes (${played.shots - before.shots} of ${fired})`);
  check(played.merges > before.merges, `cubes merged (${played.merges - before.merges} merges, score ${played.levelScore})`);
  report.frames = await page.evaluate(() => window.twofold.frameStats());

  // The page hidden (another tab, the phone's home button) pauses the game and saves the
  // level; shown again, it plays on.
  const syncsBefore = await syncs();
  await setHidden(true);
  const hiddenAt = await state();
  await sleep(1000);
  const stillHidden = await state();
  check(stillHidden.frames === hiddenAt.frames, "a hidden page runs no frames");
  check((await syncs()) > syncsBefore, "a hidden page saves to IndexedDB");
  await setHidden(false);
  await sleep(1000);
  check((await state()).frames > stillHidden.frames, "a page shown again plays on");

  // 3. The site's storage cleared under the open tab: the next save opens the database
  // again and writes everything.
  const cdp = await page.createCDPSession();
  await cdp.send("Storage.clearDataForOrigin", { origin: base, storageTypes: "indexeddb" });
  check((await storedFiles(page)).length === 0, "the site's storage was cleared");
  let s0 = await syncs();
  await setHidden(true);
  await page.waitForFunction((n) => window.twofold.syncs > n, { timeout: 30000, polling: 100 }, s0);
  await setHidden(false);
  let stored = await storedFiles(page);
  check(stored.some((k) => k.endsWith("gameData.dat")), `a save after the storage was cleared wrote the game again (${stored.length} entries)`);

  // Storage refused for a while: the player is told once, nothing is called saved, and the
  // progress is written when it works again.
  const failsBefore = await page.evaluate(() => window.twofold.syncFailures);
  s0 = await syncs();
  await page.evaluate(() => {
    window.realOpen = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function () { throw new DOMException("refused by the test", "UnknownError"); };
  });
  await cdp.send("Storage.clearDataForOrigin", { origin: base, storageTypes: "indexeddb" });
  for (let i = 0; i < 4; i++) { await setHidden(true); await sleep(300); await setHidden(false); await sleep(1200); }
  await page.waitForFunction(() => window.twofold.storageNotices > 0, { timeout: 30000, polling: 200 });
  const refused = await page.evaluate(() => ({ t: window.twofold, notice: document.getElementById("notice").hidden ? null : document.getElementById("notice").textContent }));
  check(refused.t.syncs === s0 && refused.t.syncFailures > failsBefore, `a refused save is not counted as done (${refused.t.syncFailures - failsBefore} failed)`);
  check(refused.t.storageNotices === 1 && refused.notice && refused.notice.includes("cannot be saved"), `the player is told once: "${refused.notice}"`);
  await page.screenshot({ path: path.join(outDir, "storage-refused-390x844.png") });
  await page.evaluate(() => { IDBFactory.prototype.open = window.realOpen; });
  await page.waitForFunction((n) => window.twofold.syncs > n, { timeout: 60000, polling: 200 }, s0);
  stored = await storedFiles(page);
  const back = await page.evaluate(() => ({ notices: window.twofold.storageNotices, hidden: document.getElementById("notice").hidden }));
  check(stored.some((k) => k.endsWith("gameData.dat")) && back.hidden && back.notices === 1,
        "storage back: the kept progress was written and the notice went away");

  // 4. A second tab waits, in the player's language, and never starts the game.
  const second = await browser.newPage();
  watch(second, "second tab: ");
  await second.setViewport(phone(390, 844, 3));
  await second.goto(base + "/index.html", { waitUntil: "load" });
  await second.waitForFunction(() => window.twofold && window.twofold.waitingForOtherTab, { timeout: 30000, polling: 100 });
  await sleep(1500);
  const other = await second.evaluate(() => ({ text: document.getElementById("status").textContent, started: typeof Module !== "undefined", syncs: window.twofold.syncs }));
  check(!other.started && other.syncs === 0 && other.text.includes("another tab"), `a second tab refuses to play: "${other.text}"`);
  await second.screenshot({ path: path.join(outDir, "second-tab-390x844.png") });

  // 5. What a player sees: sky above, the board, numbered cubes. (The first tab in front
  // again: a tab out of view is a game in the background, drawing nothing.)
  await page.bringToFront();
  await sleep(2500);  // the last shot settles and is saved
  await page.setViewport(phone(540, 960, 1));
  await sleep(1000);
  const shot = await pixels(path.join(outDir, "web-540x960.png"));
  report.screenshot = shot;
  check(shot.colours > 40, `the frame is a picture, not a flat colour (${shot.colours} colours)`);
  check(shot.sky.some((v) => v > 40) && shot.sky.join() !== shot.board.join(), `sky ${shot.sky} above the board ${shot.board}`);
  check(shot.cubePixels > 0.005, `numbered cubes show (${(100 * shot.cubePixels).toFixed(1)}% of the pixels)`);
  const englishHud = await hudBand();

  // 6. A reload brings the level back from IndexedDB: once the board is still and its save
  // has been copied there.
  let saved = await state();
  for (let i = 0; i < 30; i++) {
    await sleep(1000);
    const now = await state();
    const pending = await page.evaluate(() => window.twofold.syncPending());
    if (!pending && JSON.stringify(now.board) === JSON.stringify(saved.board)) break;
    saved = now;
  }
  await open("", 540, 960, 1);
  await sleep(3000);
  const resumed = await state();
  check(resumed.level === saved.level && JSON.stringify(resumed.board) === JSON.stringify(saved.board),
        `the level came back after a reload (level ${resumed.level}, ${resumed.board.length} cubes)`);
  check(resumed.termsButton === null, "the accepted terms stay accepted");
  const secondNow = await second.evaluate(() => ({ waiting: window.twofold.waitingForOtherTab, started: typeof Module !== "undefined" }));
  check(secondNow.waiting && !secondNow.started, "the second tab still waits while the first one reloads");

  // 7. Another language: the HUD's text changes.
  await open("?lang=French", 540, 960, 1);
  await sleep(3000);
  const french = await state();
  check(french.language === "French" && french.levelText.startsWith("Niveau"), `the HUD speaks French ("${french.levelText}")`);
  check((await hudBand()) !== englishHud, "the HUD's pixels changed with the language");
  const frenchTab = await second.evaluate(() => document.getElementById("status").textContent);
  check(frenchTab.includes("autre onglet"), `the waiting tab speaks the player's language after a reload ("${frenchTab}")`);
  // A script of its own: its font is in the first bundle, cut to what its table needs.
  fetched.length = 0;
  await open("?lang=Thai", 540, 960, 1);
  await sleep(2000);
  const thai = await state();
  check(thai.language === "Thai" && /[\u0e00-\u0e7f]/.test(thai.levelText) && !fetched.some((f) => f.startsWith("fonts-")),
        `Thai plays with its font from the first bundle ("${thai.levelText}")`);
  const thaiHud = await hudBand();
  check(thaiHud !== englishHud, "the HUD's pixels changed for Thai");

  // 8. A phone's pixel density: 540 x 960 CSS pixels drawn at 1080 x 1920.
  await open("", 540, 960, 2);
  await sleep(3000);
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(canvas[0] === 1080 && canvas[1] === 1920, `the canvas draws at the device's pixels (${canvas})`);
  const hi = await pixels(path.join(outDir, "web-1080x1920.png"));
  check(hi.cubePixels > 0.005, "numbered cubes show at 1080 x 1920");
  report.frames1080 = await page.evaluate(() => window.twofold.frameStats());
  // A taller phone (19.5:9 at a pixel ratio of 3), the page resized while it plays.
  await page.setViewport(phone(390, 844, 3));
  await sleep(2000);
  const tall = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(tall[0] === 1170 && tall[1] === 2532, `the canvas follows the page to a taller phone (${tall})`);
  check((await pixels(path.join(outDir, "web-1170x2532.png"))).cubePixels > 0.005, "numbered cubes show at 1170 x 2532");

  // The first tab closed, the second one plays.
  await page.close();
  await second.bringToFront();
  await firstFrame(second, 60000);
  check((await second.evaluate(() => window.twofold.firstFrameMs)) > 0, "the second tab plays once the first one closed");
  page = second;

  // 9. Offline: the server refuses everything, and the game still starts from the service
  // worker's copy, with the saved level.
  const level = (await state()).level;
  await server("offline?on=1");
  await server("reset");
  await page.close();
  page = await browser.newPage();
  watch(page, "offline: ");
  await open("", 390, 844, 3);
  await sleep(2000);
  const offline = await state();
  const v1 = (await swState(page)).version;
  check((await server("stats")).requests.length === 0 && offline.level === level,
        `an offline start plays from the service worker's copy (level ${offline.level}, version ${v1})`);

  // 10. A new version on the server: fetched whole beside the old one while the old one
  // plays, then it takes over at the next start and the old cache goes.
  await server("offline?on=0");
  await server("root?dir=" + encodeURIComponent(nextDir));
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting, { timeout: 60000, polling: 250 });
  const during = await swState(page);
  check(during.version === v1 && during.caches.length === 2, `the new version waits, cached whole, while the old one plays (${during.caches})`);
  await page.close();
  page = await browser.newPage();
  watch(page, "next: ");
  await page.setViewport(phone(390, 844, 3));
  await page.goto(base + "/index.html", { waitUntil: "load" });
  await firstFrame(page);
  const next = await swState(page);
  check(next.version !== v1 && next.caches.length === 1 && next.caches[0] === "twofold-" + next.version && next.controlled,
        `the new version took over and replaced the old cache (${v1} -> ${next.caches})`);
  await server("offline?on=1");
  await page.reload({ waitUntil: "load" });
  await firstFrame(page);
  check((await swState(page)).version === next.version, "an offline start after the update plays the new version");
  await server("offline?on=0");
  await server("root?dir=" + encodeURIComponent(distDir));
  await page.close();

  // 11. A dropped download, in a fresh profile: the loader says so, tries again by itself and
  // goes on from where it stopped. (Once: chromium itself fetches again whole a ranged answer
  // that is cut too.)
  {
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    watch(p, "dropped: ");
    await p.setViewport(phone(360, 640, 3));
    await server("reset");
    await server("drop?match=.wasm.gz&after=400000&times=1");
    await p.goto(base + "/index.html", { waitUntil: "load" });
    await p.waitForFunction(() => !document.getElementById("retry")?.hidden, { timeout: 30000, polling: 50 });
    const retrying = await p.evaluate(() => document.getElementById("status").textContent);
    await p.screenshot({ path: path.join(outDir, "retrying-360x640.png") });
    await firstFrame(p);
    const t = await p.evaluate(() => ({ retries: window.twofold.retries, errors: window.twofold.errors }));
    // (The service worker's copy, fetched after the first frame, comes after these two.)
    const wasm = (await server("stats")).requests.filter(([q]) => q.includes(".wasm.gz")).slice(0, 2);
    const wasmBytes = wasm.reduce((a, [, , n]) => a + n, 0);
    const size = fs.statSync(path.join(distDir, wasm[0][0].slice(1))).size;
    check(t.errors.length === 0 && t.retries >= 1 && retrying.includes("Trying again"), `a dropped download is retried by itself ("${retrying}", ${t.retries} retries)`);
    check(wasm[0][2] === 400000 && wasm[1][1] === 206 && wasmBytes === size, `the retry went on where the drop stopped (${wasm.map((r) => r[1] + ":" + r[2])}, ${size} bytes)`);
    await context.close();
  }

  // 12. A phone's slow network (1.6 Mbit/s, 150 ms), empty cache: the loading screen and the
  // time to the first frame, this page and the one before it (timed, never asserted).
  async function throttled(dir, width, height, tag) {
    if (dir) await server("root?dir=" + encodeURIComponent(dir));
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    watch(p, tag + ": ");
    await p.setViewport(phone(width, height, 3));
    const c = await p.createCDPSession();
    await c.send("Network.enable");
    await c.send("Network.emulateNetworkConditions", { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 96000 });
    await server("reset");
    const t0 = Date.now();
    await p.goto(base + "/index.html?lang=" + (tag.includes("de") ? "German" : ""), { waitUntil: "load" });
    await sleep(4000);
    await p.screenshot({ path: path.join(outDir, `loading-${tag}-${width}x${height}.png`) });
    const text = await p.evaluate(() => document.getElementById("status")?.textContent || "");
    await firstFrame(p, 240000);
    const ms = await p.evaluate(() => window.twofold.firstFrameMs);
    const bytes = (await server("stats")).bytes;
    await sleep(1500);
    await p.screenshot({ path: path.join(outDir, `first-frame-${tag}-${width}x${height}.png`) });
    await context.close();
    await server("root?dir=" + encodeURIComponent(distDir));
    console.log(`${tag}: first frame after ${(ms / 1000).toFixed(1)} s (${MB(bytes)} sent by 1.5 s later; loading screen: "${text}")`);
    return { ms: Math.round(ms), bytes, text, wallMs: Date.now() - t0 };
  }
  report.throttled = await throttled(null, 360, 640, "now");
  check(/\d+% · [\d.]+ \/ [\d.]+ MB/.test(report.throttled.text), `the loading screen shows the share and the total ("${report.throttled.text}")`);
  report.throttledGerman = await throttled(null, 390, 844, "now-de");
  if (beforeDir) report.throttledBefore = await throttled(beforeDir, 390, 844, "before");
  console.log("web test: passed " + JSON.stringify(report));
  fs.writeFileSync(path.join(outDir, "page.log"), logs.join("\n") + "\n");
} catch (e) {
  console.error(e.message);
  fs.writeFileSync(path.join(outDir, "page.log"), logs.join("\n") + "\n");
  console.error("web test: the page's log is in " + path.join(outDir, "page.log"));
  throw e;
} finally {
  await browser.close();
}

// The browser build's test: Debian's chromium, headless, opens the page, plays with touch
// drags, checks a screenshot's pixels, reloads (the level comes back from IndexedDB) and
// switches the language. Run by tools/web-test.sh: node test.mjs URL OUT_DIR PROFILE_DIR
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [base, outDir, profile] = process.argv.slice(2);
const args = [
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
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

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true, userDataDir: profile, args, protocolTimeout: 120000,
});
const logs = [];
try {
  const page = await browser.newPage();
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push("page error: " + e.message));
  const fetched = [];
  page.on("request", (r) => fetched.push(path.basename(new URL(r.url()).pathname)));

  const state = () => page.evaluate(() => window.twofold.state());
  async function open(query, width, height, scale) {
    await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
    await page.goto(base + "/index.html" + query, { waitUntil: "load" });
    await page.waitForFunction(() => window.twofold && (window.twofold.firstFrameMs > 0 || window.twofold.errors.length),
                               { timeout: 120000, polling: 100 });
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
      const band = (y0, y1) => { let s = 0, n = 0; for (let y = Math.floor(y0 * img.height); y < y1 * img.height; y += 2) for (let x = 0; x < img.width; x += 2) { const i = 4 * (y * img.width + x); s += d[i] + d[i + 1] + d[i + 2]; n++; } return s / n / 3; };
      return { width: img.width, height: img.height, colours: colours.size, cubePixels: cube / (img.width * img.height),
               sky: at(0.5, 0.02), board: at(0.5, 0.55), hud: Array.from(d.subarray(0, 4 * img.width * Math.floor(img.height * 0.12))).reduce((a, v) => a + v, 0) };
    }, png.toString("base64"));
  }
  const hudBand = async () => (await page.screenshot({ clip: { x: 0, y: 0, width: 540, height: 120 }, encoding: "base64" }));

  // 1. The first frame, the terms, a few shots with a finger.
  report.firstFrameMs = Math.round(await open("", 540, 960, 1));
  check(!fetched.some((f) => f.startsWith("fonts-")), "English fetches no Thai or CJK font");
  check(await acceptTerms(1), "the terms window came up and took a tap");
  await sleep(2500);  // the board flies in
  const before = await state();
  let fired = 0;
  const aims = [270, 200, 340, 270, 230, 310, 270, 180, 360, 270, 250, 290, 270, 220, 320, 270];
  for (const x of aims) {
    await fire(270, x, 820);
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
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const syncsBefore = await page.evaluate(() => window.twofold.syncs);
  await setHidden(true);
  const hiddenAt = await state();
  await sleep(1000);
  const stillHidden = await state();
  check(stillHidden.frames === hiddenAt.frames, "a hidden page runs no frames");
  check((await page.evaluate(() => window.twofold.syncs)) > syncsBefore, "a hidden page saves to IndexedDB");
  await setHidden(false);
  await sleep(1000);
  check((await state()).frames > stillHidden.frames, "a page shown again plays on");

  // 2. What a player sees: sky above, the board, numbered cubes.
  await sleep(2500);  // the last shot settles and is saved
  const shot = await pixels(path.join(outDir, "web-540x960.png"));
  report.screenshot = shot;
  check(shot.colours > 40, `the frame is a picture, not a flat colour (${shot.colours} colours)`);
  check(shot.sky.some((v) => v > 40) && shot.sky.join() !== shot.board.join(), `sky ${shot.sky} above the board ${shot.board}`);
  check(shot.cubePixels > 0.005, `numbered cubes show (${(100 * shot.cubePixels).toFixed(1)}% of the pixels)`);
  const englishHud = await hudBand();

  // 3. A reload brings the level back from IndexedDB: once the board is still and its save
  // has been copied there.
  let saved = await state();
  for (let i = 0; i < 30; i++) {
    await sleep(1000);
    const now = await state();
    const pending = await page.evaluate(() => window.twofold.syncPending());
    if (!pending && JSON.stringify(now.board) === JSON.stringify(saved.board)) break;
    saved = now;
  }
  check((await page.evaluate(() => window.twofold.syncs)) > 0, "saves were copied to IndexedDB");
  await open("", 540, 960, 1);
  await sleep(3000);
  const resumed = await state();
  check(resumed.level === saved.level && JSON.stringify(resumed.board) === JSON.stringify(saved.board),
        `the level came back after a reload (level ${resumed.level}, ${resumed.board.length} cubes)`);
  check(resumed.termsButton === null, "the accepted terms stay accepted");

  // 4. Another language: the HUD's text changes.
  await open("?lang=French", 540, 960, 1);
  await sleep(3000);
  const french = await state();
  check(french.language === "French" && french.levelText.startsWith("Niveau"), `the HUD speaks French ("${french.levelText}")`);
  check((await hudBand()) !== englishHud, "the HUD's pixels changed with the language");

  // A script of its own: its font comes with it, and only then.
  fetched.length = 0;
  await open("?lang=Thai", 540, 960, 1);
  const thai = await state();
  check(thai.language === "Thai" && fetched.includes("fonts-thai.pack.gz") && !fetched.includes("fonts-cjk.pack.gz"),
        "Thai fetches the Thai font alone");

  // 5. A phone's pixel density: 540 x 960 CSS pixels drawn at 1080 x 1920.
  await open("", 540, 960, 2);
  await sleep(3000);
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(canvas[0] === 1080 && canvas[1] === 1920, `the canvas draws at the device's pixels (${canvas})`);
  const hi = await pixels(path.join(outDir, "web-1080x1920.png"));
  check(hi.cubePixels > 0.005, "numbered cubes show at 1080 x 1920");
  report.frames1080 = await page.evaluate(() => window.twofold.frameStats());
  // A taller phone (19.5:9 at a pixel ratio of 3), the page resized while it plays.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await sleep(2000);
  const tall = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  check(tall[0] === 1170 && tall[1] === 2532, `the canvas follows the page to a taller phone (${tall})`);
  check((await pixels(path.join(outDir, "web-1170x2532.png"))).cubePixels > 0.005, "numbered cubes show at 1170 x 2532");
  report.firstFrame1080Ms = Math.round(await page.evaluate(() => window.twofold.firstFrameMs));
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

// Loads the game into the page: fetches the program and the data bundles compressed (the
// browser inflates them itself, so any static server will do) with a loading bar, puts the
// data in the game's file system, keeps the data directory in IndexedDB, and starts the
// program, whose frames then run on the browser's animation frames.
"use strict";
(() => {
  const params = new URLSearchParams(location.search);
  // ?lang= picks the language as --lang does (a name or a table code); else the browser's.
  const lang = params.get("lang") || "";
  const want = (lang || navigator.language || "en").toLowerCase();
  const bundles = ["game.pack.gz"];
  if (/^(th|thai)/.test(want)) bundles.push("fonts-thai.pack.gz");
  if (/^(zh|ja|ko|chinese|japanese|korean)/.test(want)) bundles.push("fonts-cjk.pack.gz");

  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");

  // What the page knows of the game, for its test and anyone curious: the first frame's
  // time, frame timings, saves copied to IndexedDB, and the game's own state.
  const page = (window.twofold = {
    startMs: performance.now(),
    firstFrameMs: -1,
    frames: 0,
    workMs: [],      // time inside each frame's callback
    intervalMs: [],  // time between frames
    syncs: 0,
    syncPending: () => syncing || again,
    errors: [],
    state: () => JSON.parse(Module.ccall("twofold_state", "string", [], [])),
    frameStats() {
      const pick = (a, q) => { const s = [...a].sort((x, y) => x - y); return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : -1; };
      return { frames: this.frames, workMedianMs: pick(this.workMs, 0.5), workP95Ms: pick(this.workMs, 0.95),
               intervalMedianMs: pick(this.intervalMs, 0.5), intervalP95Ms: pick(this.intervalMs, 0.95) };
    },
  });
  const keep = (a, v) => { a.push(v); if (a.length > 600) a.shift(); };

  // Fetches one file with progress, then inflates it.
  const progress = {};
  async function fetchInflated(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status);
    const total = Number(response.headers.get("content-length")) || 0;
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got += value.length;
      progress[url] = { got, total };
      showProgress();
    }
    const stream = new Blob(parts).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).arrayBuffer();
  }
  function showProgress() {
    let got = 0, total = 0;
    for (const p of Object.values(progress)) { got += p.got; total += Math.max(p.total, p.got); }
    if (total) fill.style.width = Math.round((100 * got) / total) + "%";
    status.textContent = "Loading… " + (got / 1048576).toFixed(1) + " MB";
  }

  // A bundle: a 4-byte length, a JSON list of [path, size], the files' bytes.
  function unpack(buffer) {
    const view = new DataView(buffer);
    const indexLength = view.getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, indexLength)));
    let at = 4 + indexLength;
    for (const [path, size] of index) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")) || "/");
      FS.writeFile(path, new Uint8Array(buffer, at, size));
      at += size;
    }
  }

  // Saves go to IndexedDB after every one; a sync asked for while one runs follows it.
  let syncing = false, again = false;
  function syncData() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error("twofold: saving to IndexedDB failed", err); else page.syncs++;
      if (again) { again = false; syncData(); }
    });
  }

  // Browsers keep sound off until the player touches the page.
  function resumeAudio() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  for (const type of ["pointerdown", "touchend", "mousedown", "keydown"])
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });

  const args = ["--data-dir", "/data", "--content-dir", "/content"];
  if (lang) args.push("--lang", lang);
  let frameStart = 0, lastFrame = 0;
  window.Module = {
    canvas,
    arguments: args,
    twofoldSyncData: syncData,
    preRun: [],
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    preMainLoop() { frameStart = performance.now(); },
    postMainLoop() {
      const now = performance.now();
      keep(page.workMs, now - frameStart);
      if (lastFrame) keep(page.intervalMs, now - lastFrame);
      lastFrame = now;
      if (++page.frames === 1) {
        page.firstFrameMs = now;
        document.getElementById("loading").remove();
      }
    },
    onAbort: (what) => { page.errors.push(String(what)); status.textContent = "The game stopped: " + what; },
  };

  Promise.all(["twofold.js.gz", "twofold.wasm.gz", ...bundles].map(fetchInflated))
    .then(([program, wasm, ...packs]) => {
      status.textContent = "Starting…";
      Module.instantiateWasm = (imports, done) => {
        WebAssembly.instantiate(wasm, imports).then((r) => done(r.instance, r.module));
        return {};
      };
      Module.preRun.push(() => {
        for (const p of packs) unpack(p);
        FS.mkdir("/data");
        FS.mount(IDBFS, {}, "/data");
        Module.addRunDependency("saves");
        FS.syncfs(true, (err) => {
          if (err) console.error("twofold: IndexedDB could not be read; starting fresh", err);
          Module.removeRunDependency("saves");
        });
      });
      const script = document.createElement("script");
      script.src = URL.createObjectURL(new Blob([program], { type: "text/javascript" }));
      document.body.appendChild(script);
    })
    .catch((e) => {
      page.errors.push(String(e));
      status.textContent = "Loading failed: " + e.message;
    });
})();

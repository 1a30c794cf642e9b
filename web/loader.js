// Loads the game into the page: one tab at a time plays (a second one waits, saying so),
// fetches the program and the first data bundle compressed (the loader inflates them, so any
// static server will do) with a loading bar that shows the share done, retries a dropped
// download by itself, puts the data in the game's file system, keeps the data directory in
// IndexedDB, and starts the program, whose frames then run on the browser's animation frames.
// After the first frame it fetches the shop's pictures and registers the service worker that
// keeps this version for offline starts.
"use strict";
(() => {
  // Written by web/page.py: this version's files, by name, with their URL and size.
  const BUILD = /*@BUILD@*/ null;
  const params = new URLSearchParams(location.search);
  // ?lang= picks the language as --lang does (a name or a table code).
  const lang = params.get("lang") || "";

  // The loader's own few words, in the game's 19 languages.
  const WORDS = {
    EN: ["Loading…", "Starting…", "No connection. Trying again in {0} s…", "Try again", "The game is already open in another tab. Close it to play here.", "Your progress cannot be saved in this browser right now. It is kept and will be saved as soon as storage is available again.", "The game stopped"],
    RU: ["Загрузка…", "Запуск…", "Нет соединения. Повтор через {0} с…", "Повторить", "Игра уже открыта в другой вкладке. Закройте её, чтобы играть здесь.", "Сейчас прогресс не удаётся сохранить. Он не потерян и сохранится, как только хранилище снова станет доступно.", "Игра остановилась"],
    DE: ["Wird geladen…", "Wird gestartet…", "Keine Verbindung. Neuer Versuch in {0} s…", "Erneut versuchen", "Das Spiel ist schon in einem anderen Tab geöffnet. Schließe ihn, um hier zu spielen.", "Dein Fortschritt kann gerade nicht gespeichert werden. Er bleibt erhalten und wird gespeichert, sobald der Speicher wieder verfügbar ist.", "Das Spiel wurde angehalten"],
    ES_LA: ["Cargando…", "Iniciando…", "Sin conexión. Reintentando en {0} s…", "Reintentar", "El juego ya está abierto en otra pestaña. Ciérrala para jugar aquí.", "Ahora no se puede guardar tu progreso. No se pierde y se guardará en cuanto el almacenamiento vuelva a estar disponible.", "El juego se detuvo"],
    "ES-EU": ["Cargando…", "Iniciando…", "Sin conexión. Reintentando en {0} s…", "Reintentar", "El juego ya está abierto en otra pestaña. Ciérrala para jugar aquí.", "Ahora no se puede guardar tu progreso. No se pierde y se guardará en cuanto el almacenamiento vuelva a estar disponible.", "El juego se ha detenido"],
    FR: ["Chargement…", "Démarrage…", "Pas de connexion. Nouvel essai dans {0} s…", "Réessayer", "Le jeu est déjà ouvert dans un autre onglet. Fermez-le pour jouer ici.", "Votre progression ne peut pas être enregistrée pour l'instant. Elle est conservée et sera enregistrée dès que le stockage sera de nouveau disponible.", "Le jeu s'est arrêté"],
    "PT-BR": ["Carregando…", "Iniciando…", "Sem conexão. Tentando de novo em {0} s…", "Tentar de novo", "O jogo já está aberto em outra aba. Feche-a para jogar aqui.", "Não é possível salvar seu progresso agora. Ele fica guardado e será salvo assim que o armazenamento voltar.", "O jogo parou"],
    "PT-EU": ["A carregar…", "A iniciar…", "Sem ligação. Nova tentativa dentro de {0} s…", "Tentar novamente", "O jogo já está aberto noutro separador. Feche-o para jogar aqui.", "Não é possível guardar o progresso agora. Fica guardado e será gravado assim que o armazenamento voltar a estar disponível.", "O jogo parou"],
    KO: ["불러오는 중…", "시작하는 중…", "연결되지 않았습니다. {0}초 후 다시 시도합니다…", "다시 시도", "게임이 이미 다른 탭에서 열려 있습니다. 여기서 플레이하려면 그 탭을 닫으세요.", "지금은 진행 상황을 저장할 수 없습니다. 진행 상황은 유지되며 저장소를 다시 사용할 수 있게 되면 저장됩니다.", "게임이 멈췄습니다"],
    JA: ["読み込み中…", "起動中…", "接続できません。{0}秒後に再試行します…", "再試行", "ゲームは別のタブですでに開いています。ここで遊ぶにはそのタブを閉じてください。", "現在、進行状況を保存できません。進行状況は保持され、ストレージが使えるようになりしだい保存されます。", "ゲームが停止しました"],
    "ZH-S": ["正在加载…", "正在启动…", "没有网络连接，{0} 秒后重试…", "重试", "游戏已在另一个标签页中打开。关闭它即可在这里玩。", "暂时无法保存你的进度。进度不会丢失，存储恢复可用后会立即保存。", "游戏已停止"],
    "ZH-T": ["載入中…", "啟動中…", "沒有網路連線，{0} 秒後重試…", "重試", "遊戲已在另一個分頁中開啟。關閉該分頁即可在這裡玩。", "目前無法儲存你的進度。進度不會遺失，儲存空間恢復可用後會立即儲存。", "遊戲已停止"],
    IT: ["Caricamento…", "Avvio…", "Nessuna connessione. Nuovo tentativo tra {0} s…", "Riprova", "Il gioco è già aperto in un'altra scheda. Chiudila per giocare qui.", "Al momento i tuoi progressi non possono essere salvati. Non vanno persi e verranno salvati appena la memoria sarà di nuovo disponibile.", "Il gioco si è fermato"],
    TH: ["กำลังโหลด…", "กำลังเริ่ม…", "ไม่มีการเชื่อมต่อ จะลองใหม่ใน {0} วินาที…", "ลองอีกครั้ง", "เกมเปิดอยู่ในแท็บอื่นแล้ว ปิดแท็บนั้นเพื่อเล่นที่นี่", "ขณะนี้บันทึกความคืบหน้าไม่ได้ ความคืบหน้ายังอยู่และจะถูกบันทึกทันทีที่พื้นที่จัดเก็บกลับมาใช้ได้", "เกมหยุดทำงาน"],
    ID: ["Memuat…", "Memulai…", "Tidak ada koneksi. Mencoba lagi dalam {0} dtk…", "Coba lagi", "Game sudah terbuka di tab lain. Tutup tab itu untuk bermain di sini.", "Progres tidak dapat disimpan saat ini. Progres tetap ada dan akan disimpan begitu penyimpanan tersedia lagi.", "Game berhenti"],
    VI: ["Đang tải…", "Đang khởi động…", "Không có kết nối. Thử lại sau {0} giây…", "Thử lại", "Trò chơi đang mở ở một thẻ khác. Hãy đóng thẻ đó để chơi ở đây.", "Hiện không thể lưu tiến trình. Tiến trình vẫn được giữ và sẽ được lưu ngay khi bộ nhớ khả dụng trở lại.", "Trò chơi đã dừng"],
    PL: ["Wczytywanie…", "Uruchamianie…", "Brak połączenia. Ponowna próba za {0} s…", "Spróbuj ponownie", "Gra jest już otwarta w innej karcie. Zamknij ją, aby grać tutaj.", "Nie można teraz zapisać postępów. Nie przepadną i zostaną zapisane, gdy pamięć znów będzie dostępna.", "Gra została zatrzymana"],
    TR: ["Yükleniyor…", "Başlatılıyor…", "Bağlantı yok. {0} sn sonra yeniden denenecek…", "Tekrar dene", "Oyun zaten başka bir sekmede açık. Burada oynamak için o sekmeyi kapatın.", "İlerlemen şu anda kaydedilemiyor. Kaybolmaz; depolama yeniden kullanılabilir olduğunda kaydedilir.", "Oyun durdu"],
    Malay: ["Memuatkan…", "Memulakan…", "Tiada sambungan. Mencuba semula dalam {0} saat…", "Cuba lagi", "Permainan sudah dibuka di tab lain. Tutup tab itu untuk bermain di sini.", "Kemajuan anda tidak dapat disimpan sekarang. Ia tetap ada dan akan disimpan sebaik sahaja storan tersedia semula.", "Permainan terhenti"],
  };
  // The game's language names (its --lang takes them too).
  const NAMES = {
    English: "EN", Russian: "RU", German: "DE", Spanish: "ES_LA", "Spanish (Spain)": "ES-EU",
    French: "FR", Portuguese: "PT-BR", "Portuguese (Portugal)": "PT-EU", Korean: "KO",
    Japanese: "JA", ChineseSimplified: "ZH-S", ChineseTraditional: "ZH-T", Italian: "IT",
    Thai: "TH", Indonesian: "ID", Vietnamese: "VI", Polish: "PL", Turkish: "TR",
    "Malay (Malaysia)": "Malay",
  };
  // A browser's language tag as one of the tables.
  function tableOf(tag) {
    if (!tag) return null;
    if (WORDS[tag]) return tag;
    if (NAMES[tag]) return NAMES[tag];
    const t = tag.toLowerCase();
    const [base, region = ""] = t.split(/[-_]/);
    if (base === "es") return region === "es" ? "ES-EU" : "ES_LA";
    if (base === "pt") return region === "pt" ? "PT-EU" : "PT-BR";
    if (base === "zh") return /hant|tw|hk|mo/.test(t) ? "ZH-T" : "ZH-S";
    if (base === "ms") return "Malay";
    if (base === "in") return "ID";
    const code = base.toUpperCase();
    return WORDS[code] ? code : null;
  }
  // The player's language: the one asked for, the one last played (the game may have been
  // switched in its settings), else the browser's first one the game has.
  function playerTable() {
    let last = null;
    try { last = localStorage.getItem("twofold.language"); } catch (e) { /* storage off */ }
    for (const t of [lang, last, ...(navigator.languages || [navigator.language])]) {
      const code = tableOf(t);
      if (code) return code;
    }
    return "EN";
  }
  let table = playerTable();
  const say = (i, ...args) => WORDS[table][i].replace(/\{(\d)\}/g, (_, n) => args[n]);
  const LOADING = 0, STARTING = 1, RETRYING = 2, RETRY = 3, OTHER_TAB = 4, NO_STORAGE = 5, STOPPED = 6;
  document.documentElement.lang = table.toLowerCase().replace("_la", "-419").replace("malay", "ms");

  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const retryButton = document.getElementById("retry");
  const notice = document.getElementById("notice");
  const canvas = document.getElementById("canvas");
  status.textContent = say(LOADING);
  retryButton.textContent = say(RETRY);

  // What the page knows of the game, for its test and anyone curious: the first frame's
  // time, frame timings, saves copied to IndexedDB, and the game's own state.
  const page = (window.twofold = {
    version: BUILD ? BUILD.version : "",
    startMs: performance.now(),
    firstFrameMs: -1,
    frames: 0,
    workMs: [],      // time inside each frame's callback
    intervalMs: [],  // time between frames
    syncs: 0,        // copies to IndexedDB that completed
    syncFailures: 0, // attempts that did not
    storageNotices: 0,
    syncPending: () => syncing || again || retryTimer !== 0,
    waitingForOtherTab: false,
    retries: 0,
    picturesArrived: false,
    errors: [],
    state: () => JSON.parse(Module.ccall("twofold_state", "string", [], [])),
    frameStats() {
      const pick = (a, q) => { const s = [...a].sort((x, y) => x - y); return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : -1; };
      return { frames: this.frames, workMedianMs: pick(this.workMs, 0.5), workP95Ms: pick(this.workMs, 0.95),
               intervalMedianMs: pick(this.intervalMs, 0.5), intervalP95Ms: pick(this.intervalMs, 0.95) };
    },
  });
  const keep = (a, v) => { a.push(v); if (a.length > 600) a.shift(); };
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

  // Downloads: the total is known from the build, so the bar shows the share of it done.
  const progress = {};
  let waitingToRetry = 0;  // a retry's countdown owns the status line meanwhile
  function showProgress() {
    let got = 0, total = 0;
    for (const p of Object.values(progress)) { got += p.got; total += p.total; }
    if (!total) return;
    const share = Math.min(1, got / total);
    fill.style.width = (100 * share).toFixed(1) + "%";
    if (!waitingToRetry) status.textContent = `${say(LOADING)} ${Math.floor(100 * share)}% · ${(got / 1e6).toFixed(1)} / ${(total / 1e6).toFixed(1)} MB`;
  }

  // A failed download waits, longer each time (1 s, 2 s, 4 s... at most 30 s), or until the
  // player taps the button or the browser is back online; the parts already fetched stay.
  const wakers = new Set();
  const wakeAll = () => { for (const w of wakers) w(); wakers.clear(); };
  retryButton.addEventListener("click", wakeAll);
  window.addEventListener("online", wakeAll);
  async function backOff(attempt) {
    page.retries++;
    waitingToRetry++;
    const seconds = Math.min(30, 2 ** Math.min(attempt, 5));
    retryButton.hidden = false;
    let wake;
    const woken = new Promise((r) => { wake = r; wakers.add(r); });
    for (let left = seconds; left > 0; left--) {
      status.textContent = say(RETRYING, left);
      if (await Promise.race([sleep(1000).then(() => false), woken.then(() => true)])) break;
    }
    wakers.delete(wake);
    if (--waitingToRetry === 0) {
      retryButton.hidden = true;
      status.textContent = say(LOADING);
      showProgress();
    }
  }

  // One file, in parts: a dropped connection resumes where it stopped (a server without
  // ranges sends it whole again). Then inflated.
  async function fetchFile(name, { quiet = false } = {}) {
    const file = BUILD.files[name];
    const parts = [];
    let got = 0;
    if (!quiet) progress[name] = { got: 0, total: file.bytes };
    for (let attempt = 0; ; attempt++) {
      try {
        // The rest from the server itself: the HTTP cache keeps cut copies of its own.
        const response = await fetch(file.url, got ? { headers: { Range: `bytes=${got}-` }, cache: "no-store" } : {});
        if (response.status === 404) {
          // This page is older than the server's files: a fresh one has the new names.
          if (!sessionStorage.getItem("twofold.reloaded")) {
            sessionStorage.setItem("twofold.reloaded", "1");
            location.reload();
            await new Promise(() => {});
          }
        }
        if (!response.ok) throw new Error(file.url + ": " + response.status);
        if (got && response.status !== 206) { parts.length = 0; got = 0; }
        const reader = response.body.getReader();
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          parts.push(value);
          got += value.length;
          if (!quiet) { progress[name].got = got; showProgress(); }
        }
        if (got !== file.bytes) throw new Error(file.url + ": " + got + " of " + file.bytes + " bytes");
        break;
      } catch (e) {
        if (got > file.bytes) { parts.length = 0; got = 0; }
        console.warn("twofold: fetching " + file.url + " failed (" + e.message + "); trying again");
        if (quiet) await sleep(Math.min(30, 2 ** Math.min(attempt, 5)) * 1000);
        else await backOff(attempt);
      }
    }
    const stream = new Blob(parts).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).arrayBuffer();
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

  // Saves go to IndexedDB after every one; a sync asked for while one runs follows it. A
  // failed one (the site's data cleared under the open tab, storage refused) reopens the
  // database and tries again, later each time; the player hears of it once, and the copy in
  // memory is written when storage works again.
  let syncing = false, again = false, retryTimer = 0, failedInARow = 0, noticeShown = false;
  function watchDb(name) {
    const db = IDBFS.dbs[name];
    if (!db || db.twofoldWatched) return;
    db.twofoldWatched = true;
    // Cleared or deleted elsewhere: forget the connection so the next sync opens a new one.
    const forget = () => { if (IDBFS.dbs[name] === db) delete IDBFS.dbs[name]; };
    db.addEventListener("close", forget);
    db.onversionchange = () => { db.close(); forget(); };
  }
  function usable(name) {
    const db = IDBFS.dbs[name];
    if (!db) return;
    try { db.transaction([IDBFS.DB_STORE_NAME], "readonly").abort(); } catch (e) { delete IDBFS.dbs[name]; }
  }
  function syncData() {
    if (syncing) { again = true; return; }
    if (retryTimer) { clearTimeout(retryTimer); retryTimer = 0; }
    syncing = true;
    let finished = false;
    // A connection closed mid-write may never call back: that counts as a failure too.
    const watchdog = setTimeout(() => done(new Error("no answer from IndexedDB")), 10000);
    function done(err) {
      if (finished) return;
      finished = true;
      clearTimeout(watchdog);
      syncing = false;
      if (err) {
        page.syncFailures++;
        delete IDBFS.dbs["/data"];
        failedInARow++;
        console.error("twofold: saving to IndexedDB failed (" + failedInARow + " in a row)", err);
        if (failedInARow >= 3 && !noticeShown) {
          noticeShown = true;
          page.storageNotices++;
          notice.textContent = say(NO_STORAGE);
          notice.hidden = false;
          // Said once, then out of the way of the game; it still plays and keeps trying.
          setTimeout(() => { notice.hidden = true; }, 12000);
        }
        again = false;
        retryTimer = setTimeout(() => { retryTimer = 0; syncData(); }, Math.min(30000, 500 * 2 ** Math.min(failedInARow, 6)));
        return;
      }
      page.syncs++;
      failedInARow = 0;
      if (noticeShown) { noticeShown = false; notice.hidden = true; }
      watchDb("/data");
      if (again) { again = false; syncData(); }
    }
    try {
      usable("/data");
      FS.syncfs(false, (err) => done(err));
    } catch (e) {
      done(e);
    }
  }

  // Browsers keep sound off until the player touches the page.
  function resumeAudio() {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  for (const type of ["pointerdown", "touchend", "mousedown", "keydown"])
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });

  // The game's language, for this page's words and the next start.
  function rememberLanguage() {
    try {
      const code = tableOf(page.state().language);
      if (!code) return;
      localStorage.setItem("twofold.language", code);
      table = code;
    } catch (e) { /* not running yet, or storage off */ }
  }
  document.addEventListener("visibilitychange", () => { if (page.frames) rememberLanguage(); });

  // The shop's pictures replace their stand-ins when they come; the game copes meanwhile.
  async function fetchLater() {
    const pack = await fetchFile("shop.pack.gz", { quiet: true });
    unpack(pack);
    const changed = Module.ccall("twofold_pictures_arrived", "number", [], []);
    page.picturesArrived = true;
    console.log("twofold: the shop's pictures arrived (" + changed + " shown ones replaced)");
  }

  // The service worker keeps this version's files for offline starts: registered once the
  // game plays and the shop's pictures are in, so it competes with neither download.
  function registerWorker() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("twofold: no service worker", e));
  }

  function start() {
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
          loading.remove();
          sessionStorage.removeItem("twofold.reloaded");
          rememberLanguage();
          // One after the other: the worker then finds the shop's bundle in the HTTP cache.
          setTimeout(() => fetchLater().finally(registerWorker), 0);
        }
      },
      onAbort: (what) => { page.errors.push(String(what)); status.textContent = say(STOPPED) + ": " + what; },
    };

    Promise.all(["twofold.js.gz", "twofold.wasm.gz", "game.pack.gz"].map((n) => fetchFile(n)))
      .then(([program, wasm, pack]) => {
        status.textContent = say(STARTING);
        Module.instantiateWasm = (imports, done) => {
          WebAssembly.instantiate(wasm, imports).then((r) => done(r.instance, r.module));
          return {};
        };
        Module.preRun.push(() => {
          unpack(pack);
          FS.mkdir("/data");
          FS.mount(IDBFS, {}, "/data");
          Module.addRunDependency("saves");
          FS.syncfs(true, (err) => {
            if (err) console.error("twofold: IndexedDB could not be read; starting fresh", err);
            watchDb("/data");
            Module.removeRunDependency("saves");
          });
        });
        const script = document.createElement("script");
        script.src = URL.createObjectURL(new Blob([program], { type: "text/javascript" }));
        document.body.appendChild(script);
      })
      .catch((e) => {
        page.errors.push(String(e));
        status.textContent = say(STOPPED) + ": " + e.message;
      });
  }

  // One tab plays: the others wait for it to close, saying why, and never touch the saves.
  function waitOtherTab() {
    page.waitingForOtherTab = true;
    status.textContent = say(OTHER_TAB);
    document.getElementById("bar").hidden = true;
  }
  // The playing tab's language changed: a waiting one says it in that one.
  window.addEventListener("storage", (e) => {
    if (e.key !== "twofold.language" || !page.waitingForOtherTab) return;
    table = playerTable();
    status.textContent = say(OTHER_TAB);
  });
  async function playing() {
    page.waitingForOtherTab = false;
    document.getElementById("bar").hidden = false;
    status.textContent = say(LOADING);
    // A newer version cached whole and waiting: with no game running anywhere (this tab
    // holds the lock) it may take over; the page then starts again on its files.
    const sw = navigator.serviceWorker;
    const waiting = sw && navigator.locks && (await sw.getRegistration().catch(() => null))?.waiting;
    if (waiting && sw.controller) {
      const changed = new Promise((r) => sw.addEventListener("controllerchange", () => r(true), { once: true }));
      waiting.postMessage("take-over");
      if (await Promise.race([changed, sleep(3000).then(() => false)])) {
        location.reload();
        return;
      }
    }
    start();
  }
  if (navigator.locks) {
    // Held for the page's life. A waiting tab asks again now and then while it is in view,
    // rather than queueing: the playing tab reloading must get the game back, not lose it.
    const take = () => navigator.locks.request("twofold-game", { ifAvailable: true }, (lock) => {
      if (!lock) {
        if (!page.waitingForOtherTab) waitOtherTab();
        setTimeout(function again() {
          if (document.visibilityState === "visible") take(); else setTimeout(again, 2000);
        }, 2000);
        return;
      }
      playing();
      return new Promise(() => {});
    });
    take();
  } else if ("BroadcastChannel" in window) {
    // No locks (a page not served securely): the playing tab answers the others' question.
    const channel = new BroadcastChannel("twofold-game");
    let mine = false, answered = false;
    channel.onmessage = (e) => {
      if (e.data === "playing?" && mine) channel.postMessage("playing");
      if (e.data === "playing") answered = true;
      if (e.data === "closed" && !mine && page.waitingForOtherTab) location.reload();
    };
    channel.postMessage("playing?");
    setTimeout(() => {
      if (answered) { waitOtherTab(); return; }
      mine = true;
      window.addEventListener("pagehide", () => channel.postMessage("closed"));
      playing();
    }, 300);
  } else {
    playing();
  }
})();

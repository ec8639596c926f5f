// The page around the game: sizes the canvas to the browser window, builds
// the game's command line from the address, mounts the saved game from the
// browser's storage before the game starts and syncs it after each write,
// and asks for sound and the motion sensor on the first tap.
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const started = performance.now();

  function fitCanvas() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  fitCanvas();
  window.addEventListener("resize", fitCanvas);
  window.addEventListener("orientationchange", () => setTimeout(fitCanvas, 100));

  // A play script named in the address runs as `--headless --script` runs it.
  // Only a plain file name of the packaged scripts is taken.
  // The game is made for a phone held sideways: its stage takes the window's
  // landscape shape, so a phone held upright shows the whole stage
  // letterboxed, and turning it fills the screen.
  const landscape = Math.max(canvas.width, canvas.height) + "x" + Math.min(canvas.width, canvas.height);
  const script = params.get("script");
  const args = ["--data", "/data"];
  if (script !== null) {
    if (!/^[A-Za-z0-9_.-]+\.play$/.test(script)) {
      console.log("mipo: the script must be a file name like level01_win.play, not " + JSON.stringify(script));
      console.log("mipo exit status 2");
      window.mipoStatus = 2;
      document.title = "exit 2";
      return;
    }
    // As `--headless --script` runs it; with "window", drawn in the page as it plays.
    if (params.has("window")) args.push("--size", landscape, "--native", "none");
    else args.push("--headless");
    args.push("--script", "/scripts/" + script);
    const seed = params.get("seed");
    args.push("--seed", /^[0-9]{1,10}$/.test(seed || "") ? seed : "1");
    if (params.has("invariants")) args.push("--invariants");
  } else {
    args.push("--store", "/store", "--size", landscape);
  }
  const size = params.get("size");
  if (script !== null && size !== null && /^[0-9]{1,5}x[0-9]{1,5}$/.test(size)) args.push("--size", size);
  const native = params.get("native");
  if (native !== null && /^(none|fake|desktop)$/.test(native)) args.push("--native", native);
  const trace = params.get("trace");
  if (trace !== null && /^[a-z,]+$/.test(trace)) args.push("--trace", trace);

  let syncing = false, again = false;
  function syncStore() {
    if (syncing) { again = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("store: the browser's storage refused the saved game: " + err);
      if (again) { again = false; syncStore(); }
    });
  }

  // Sound and the motion sensor need a tap first (the browsers' rules). The
  // sound starts on the first tap after the game made its device (which may
  // come after the very first tap, during the boot).
  let askedMotion = false;
  function onTap() {
    if (Module.mipoResumeAudio) Module.mipoResumeAudio();
    if (!askedMotion && typeof DeviceMotionEvent !== "undefined" &&
        typeof DeviceMotionEvent.requestPermission === "function") {
      askedMotion = true;
      DeviceMotionEvent.requestPermission().catch((e) => console.warn("motion sensor: " + e));
    }
  }
  window.addEventListener("pointerdown", onTap, true);
  window.addEventListener("touchend", onTap, true);
  window.addEventListener("keydown", onTap, true);
  document.addEventListener("visibilitychange", () => { if (document.hidden && Module.FS && script === null) syncStore(); });

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    preRun: [function () {
      if (script !== null) return;  // script runs use a fresh store, as headless runs do
      Module.FS.mkdir("/store");
      Module.FS.mount(Module.IDBFS, {}, "/store");
      Module.addRunDependency("store");
      Module.FS.syncfs(true, (err) => {
        if (err) console.warn("store: cannot read the saved game from the browser's storage: " + err);
        Module.removeRunDependency("store");
      });
    }],
    // Download progress until the game shows its own loading picture.
    setStatus: (t) => { if (window.mipoBootMs === undefined) status.textContent = t || ""; },
    mipoBooted: () => {
      status.textContent = "";
      window.mipoBootMs = performance.now() - started;
    },
    mipoExit: (rc) => {
      window.mipoStatus = rc;
      document.title = "exit " + rc;
      console.log("mipo exit status " + rc);
    },
    mipoSyncStore: syncStore,
    // Shares a text through the share sheet, or else puts it on the clipboard.
    mipoShare: (text) => {
      if (navigator.share) {
        navigator.share({ text: text }).catch(() => {});
        return true;
      }
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch((e) => console.warn("share: " + e));
        return true;
      }
      return false;
    },
  };

  function load(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement("script");
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error("cannot load " + src));
      document.body.appendChild(s);
    });
  }
  // Each level's data is a package of its own, fetched when the level first
  // asks for it; once the title shows, the rest follow one by one in the
  // background, in level order. A script run reads the files without
  // waiting, so it has every package before the game starts.
  const packages = {};  // level folder -> "loading" | "ready"
  let levelOrder = [];
  function fetchLevel(name) {
    if (packages[name]) return;
    packages[name] = "loading";
    load("level-" + name + ".data.js").catch((e) => {
      console.warn("data: " + e + "; the level waits for it");
      delete packages[name];
    });
  }
  function prefetch() {
    const busy = Object.values(packages).some((s) => s === "loading");
    const next = levelOrder.find((l) => !packages[l]);
    if (!busy && next) fetchLevel(next);
    if (next) setTimeout(prefetch, 250);
  }
  Module.mipoDataFolderReady = (name) => {
    if (!levelOrder.includes(name) || packages[name] === "ready") return true;
    fetchLevel(name);
    return false;
  };
  Module.onRuntimeInitialized = () => {
    // A package's loader says it is done by removing its run dependency.
    const remove = Module.removeRunDependency;
    Module.removeRunDependency = (id) => {
      const hit = /level-(\w+)\.data/.exec(String(id));
      if (hit && packages[hit[1]]) packages[hit[1]] = "ready";
      remove(id);
    };
  };
  const booted = Module.mipoBooted;
  // "noprefetch" (for the page check) leaves every level to be fetched on demand.
  Module.mipoBooted = () => { booted(); if (!params.has("noprefetch")) setTimeout(prefetch, 1000); };

  fetch("levels.json").then((r) => r.json()).then(async (levels) => {
    levelOrder = levels;
    await load("boot.data.js");
    if (script !== null) await load("scripts.data.js");
    if (script !== null) for (const l of levels) { packages[l] = "ready"; await load("level-" + l + ".data.js"); }
    await load("game.js");
  }).catch((e) => { status.textContent = String(e); console.warn(String(e)); });
})();

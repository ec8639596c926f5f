#!/usr/bin/env node
// Serves the built page on localhost and drives headless Chromium on it.
//
//   node drive-page.js serve SITE [PORT]
//   node drive-page.js script SITE NAME.play [SEED]   runs a play script in the page, prints its
//                                              event lines; exits with the script's status
//   node drive-page.js shot SITE OUT.png WxH NAME.play
//                                              a screenshot of the page at WxH once the
//                                              script (which ends on its own screenshot) ran
//   node drive-page.js boot SITE                     time from opening the page to the title
//   node drive-page.js windowed SITE                 the page as a player meets it (title,
//                                              music, a click, the saved game over a reload)
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
  ".jpg": "image/jpeg", ".css": "text/css", ".ttf": "font/ttf", ".mp3": "audio/mpeg",
};

function serve(site, port) {
  const root = path.resolve(site);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.resolve(root, "." + rel);
    // Nothing outside the site folder is served.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                           "Content-Length": st.size, "Cache-Control": "no-cache" });
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", "command -v " + name]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error("no chromium on PATH (apt-get install chromium)");
}

async function browser(width, height) {
  const { chromium } = require("playwright-core");
  const args = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const b = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
  const context = await b.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  return { b, page };
}

// The query for a script's "# args:" first line, as CTest passes it on.
function scriptQuery(site, name, seed) {
  const q = new URLSearchParams({ script: name, seed: String(seed || 1) });
  let first = "";
  try {
    first = fs.readFileSync(path.join(__dirname, "..", "..", "tests", "scripts", name), "utf8").split("\n")[0];
  } catch (e) { /* the page reports a missing script */ }
  const m = /^# args:(.*)$/.exec(first);
  if (m) {
    const words = m[1].trim().split(/\s+/);
    for (let i = 0; i + 1 < words.length; i += 2) {
      const key = { "--trace": "trace", "--native": "native", "--seed": "seed", "--size": "size" }[words[i]];
      if (key) q.set(key, words[i + 1]);
    }
  }
  return q.toString();
}

async function runScript(site, name, seed) {
  const server = await serve(site, 0);
  const port = server.address().port;
  const { b, page } = await browser(1280, 720);
  let status = null;
  page.on("console", (m) => {
    const t = m.text();
    const hit = /^mipo exit status (\d+)$/.exec(t);
    if (hit) status = Number(hit[1]);
    else if (!/GL Driver Message|Failed to load resource/.test(t)) process.stdout.write(t + "\n");
  });
  page.on("pageerror", (e) => process.stdout.write("page error: " + e.message + "\n"));
  await page.goto(`http://127.0.0.1:${port}/?${scriptQuery(site, name, seed)}`);
  const deadline = Date.now() + 300000;
  while (status === null && Date.now() < deadline) await page.waitForTimeout(100);
  await b.close();
  server.close();
  if (status === null) {
    process.stdout.write("the page did not finish the script in 5 minutes\n");
    return 3;
  }
  return status;
}

// Runs a screenshot script in a page of the given size; the page shows the
// frame the script's screenshot drew, which is what is captured.
async function shot(site, out, size, name) {
  const [w, h] = size.split("x").map(Number);
  const server = await serve(site, 0);
  const port = server.address().port;
  const { b, page } = await browser(w, h);
  let status = null;
  page.on("console", (m) => {
    const hit = /^mipo exit status (\d+)$/.exec(m.text());
    if (hit) status = Number(hit[1]);
    if (process.env.MIPO_PAGE_LOG) process.stdout.write(m.text() + "\n");
  });
  await page.goto(`http://127.0.0.1:${port}/?script=${encodeURIComponent(name)}&seed=1&window`);
  const deadline = Date.now() + 120000;
  while (status === null && Date.now() < deadline) await page.waitForTimeout(100);
  await page.screenshot({ path: out });
  await b.close();
  server.close();
  if (status !== 0) process.stdout.write(`${name} at ${size}: status ${status}\n`);
  return status === 0 ? 0 : 1;
}

// The game as a player meets it: the page boots to the title with music
// playing, a resized window letterboxes the stage, a hidden tab goes silent, two fingers down at once are two touches, clicks lead through the level select to level 1 (whose data is
// fetched only then), its walkthrough opens in a new tab, the saved game is in the browser's storage and a
// reload reads it back.
async function windowed(site) {
  const server = await serve(site, 0);
  const port = server.address().port;
  const { b, page } = await browser(1280, 720);
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  const failures = [];
  const seen = async (re, ms) => {
    const deadline = Date.now() + ms;
    while (Date.now() < deadline) {
      if (lines.some((l) => re.test(l))) return true;
      await page.waitForTimeout(50);
    }
    return false;
  };
  const url = `http://127.0.0.1:${port}/?trace=sound,touch&noprefetch`;
  const requested = [];
  page.on("request", (r) => requested.push(r.url()));
  await page.goto(url);
  if (!(await seen(/\] screen GameStart$/, 60000))) failures.push("no title screen");
  await page.waitForTimeout(1500);
  const music = await page.evaluate(() => {
    const chs = Module.mipoChannels || {};
    return { state: Module.mipoAudioContext && Module.mipoAudioContext.state,
             playing: Object.values(chs).filter((c) => c.playing && c.source).length };
  });
  if (music.state !== "running" || music.playing < 1) failures.push("no music at the title: " + JSON.stringify(music));
  // A square window: the stage letterboxed, bars above and below.
  await page.setViewportSize({ width: 720, height: 720 });
  await page.waitForTimeout(700);
  const pixel = (x, y) => page.evaluate(([px, py]) => {
    const c = document.getElementById("canvas");
    const probe = document.createElement("canvas");
    probe.width = c.width;
    probe.height = c.height;
    const g = probe.getContext("2d");
    g.drawImage(c, 0, 0);
    return Array.from(g.getImageData(px, py, 1, 1).data).slice(0, 3);
  }, [x, y]);
  const bar = await pixel(360, 40), middle = await pixel(360, 360);
  if (bar.some((v) => v > 8) || middle.every((v) => v < 8))
    failures.push(`not letterboxed after a resize: bar ${bar}, middle ${middle}`);
  await page.setViewportSize({ width: 1280, height: 720 });
  await page.waitForTimeout(500);
  // With its tab hidden the game pauses and goes silent; shown again, it plays on.
  const loudest = () => page.evaluate(() =>
    Math.max(0, ...Object.values(Module.mipoChannels || {}).filter((c) => c.playing).map((c) => c.gain.gain.value)));
  // (Headless Chromium never hides a tab, so the page is told as a browser tells it.)
  const setHidden = (h) => page.evaluate((hide) => {
    Object.defineProperty(document, "hidden", { value: hide, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: hide ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, h);
  await setHidden(true);
  await page.waitForTimeout(700);
  const hidden = await loudest();
  await setHidden(false);
  await page.waitForTimeout(700);
  const shown = await loudest();
  if (!(hidden === 0 && shown > 0)) failures.push(`hiding the tab did not silence the game (hidden ${hidden}, shown ${shown})`);
  // Two fingers at once on empty grass: two touches, each with its own id.
  const cdp = await page.context().newCDPSession(page);
  const points = [{ x: 100, y: 690, id: 1 }, { x: 1180, y: 560, id: 2 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
  await page.waitForTimeout(200);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await seen(/\] touch \d+ ended/, 3000);
  const began = new Set(lines.map((l) => (/\] touch (\d+) began/.exec(l) || [])[1]).filter(Boolean));
  if (began.size !== 2)
    failures.push("two fingers did not make two touches: " + lines.filter((l) => / touch /.test(l)).join(" | "));
  // The start button sits under the title, in the middle of the stage.
  await page.mouse.click(640, 515);
  if (!(await seen(/\] screen GameSelect$/, 10000))) failures.push("the start button did not open the level select");
  await page.waitForTimeout(1000);
  // Level 1's card, then its start button: the level's data is fetched only now.
  const early = requested.filter((u) => /level-GameSceneFallInLove\.data$/.test(u)).length;
  if (early) failures.push("level 1's data was fetched before the level was asked for");
  await page.mouse.click(390, 155);
  if (!(await seen(/\] screen GameReady GameSceneFallInLove$/, 10000))) failures.push("level 1's card did not open");
  await page.waitForTimeout(800);
  await page.mouse.click(640, 545);
  if (!(await seen(/\] level GameSceneFallInLove$/, 30000))) failures.push("level 1 did not start");
  if (!requested.some((u) => /level-GameSceneFallInLove\.data$/.test(u))) failures.push("level 1's data was never fetched");
  await page.waitForTimeout(1500);
  // The walkthrough button (bottom left) opens the level's page in a new tab.
  const tab = page.context().waitForEvent("page", { timeout: 8000 }).catch(() => null);
  await page.mouse.click(45, 650);
  const opened = await tab;
  if (!opened) failures.push("the walkthrough button opened no tab");
  else {
    await opened.waitForLoadState().catch(() => {});
    if (!/\/data\/Raiders\/1\.html$/.test(opened.url())) failures.push("the walkthrough tab shows " + opened.url());
    await opened.close();
  }
  const stored = await page.evaluate(() => new Promise((resolve) => {
    const req = indexedDB.open("/store");
    req.onerror = () => resolve([]);
    req.onsuccess = () => {
      const db = req.result;
      const t = db.transaction(db.objectStoreNames[0], "readonly");
      const all = t.objectStore(db.objectStoreNames[0]).getAllKeys();
      all.onsuccess = () => resolve(all.result.map(String));
      all.onerror = () => resolve([]);
    };
  }));
  if (!stored.some((k) => /\.json$/.test(k))) failures.push("no saved game in IndexedDB: " + JSON.stringify(stored));
  // The store says the first start's gift was given; a reload keeps it.
  lines.length = 0;
  await page.goto(url);
  if (!(await seen(/\] screen GameStart$/, 60000))) failures.push("no title screen after a reload");
  const gold = await page.evaluate(() => {
    const files = Module.FS.readdir("/store").filter((f) => f.endsWith(".json"));
    return files.length ? JSON.parse(Module.FS.readFile("/store/" + files[0], { encoding: "utf8" })) : null;
  });
  if (!gold) failures.push("the reloaded page has no saved game");
  await b.close();
  server.close();
  for (const f of failures) process.stdout.write("FAIL: " + f + "\n");
  if (!failures.length)
    process.stdout.write("windowed page: title, music, letterboxed after a resize, silent while hidden, two fingers, clicks to level 1 (its data fetched then), " +
                         "its walkthrough in a new tab, " +
                         "saved game kept over a reload\n");
  return failures.length ? 1 : 0;
}

async function bootTime(site) {
  const server = await serve(site, 0);
  const port = server.address().port;
  const { b, page } = await browser(1280, 720);
  let title = null;
  const t0 = Date.now();
  page.on("console", (m) => {
    if (title === null && /screen GameStart/.test(m.text())) title = Date.now() - t0;
  });
  await page.goto(`http://127.0.0.1:${port}/?trace=log`);
  const deadline = Date.now() + 120000;
  while (title === null && Date.now() < deadline) await page.waitForTimeout(20);
  const booted = await page.evaluate(() => window.mipoBootMs);
  await b.close();
  server.close();
  process.stdout.write(JSON.stringify({ titleMs: title, mainReadyMs: booted }) + "\n");
  return title === null ? 1 : 0;
}

async function main() {
  const [cmd, site, ...rest] = process.argv.slice(2);
  if (cmd === "serve") {
    const server = await serve(site, Number(rest[0] || 8080));
    process.stdout.write(`Mipo is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)\n`);
    return null;
  }
  if (cmd === "script") return runScript(site, rest[0], rest[1]);
  if (cmd === "shot") return shot(site, rest[0], rest[1], rest[2]);
  if (cmd === "boot") return bootTime(site);
  if (cmd === "windowed") return windowed(site);
  process.stderr.write("usage: drive-page.js serve|script|shot|boot SITE ...\n");
  return 2;
}

main().then((rc) => { if (rc !== null) process.exit(rc); }, (e) => {
  process.stderr.write(String(e && e.stack || e) + "\n");
  process.exit(3);
});

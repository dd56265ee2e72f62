// The browser version played in headless Chromium: the page loads and shows the menu, a tap on
// Play starts a level, the progress survives a reload, and a seeded scripted run gives the same
// state dump as the desktop build. Usage: node --experimental-websocket browser-test.mjs SITE GAME
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { gzipSync } from "node:zlib";
import { Browser } from "./Browser.mjs";
import { DecodePng } from "./Png.mjs";

const [site, desktopGame] = process.argv.slice(2);
const shots = join(dirname(site), "shots");
mkdirSync(shots, { recursive: true });
const failures = [];
const figures = [];

async function Serve() {
  const server = spawn("python3", [join(dirname(new URL(import.meta.url).pathname), "serve.py"), site, "0"],
    { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => { const m = /(http:\S+)/.exec(String(chunk)); if (m) resolve(m[1]); });
    server.on("exit", (code) => reject(new Error("the page server ended: " + code)));
  });
  return { server, url };
}

const Centre = (b, path) => b.Evaluate(
  `Module.ccall("uf_page_widget_centre", "string", ["string"], [${JSON.stringify(path)}])`)
  .then((text) => text ? text.split(" ").map(Number) : null);
const Dump = async (b) => JSON.parse(await b.Evaluate(
  `Module.ccall("uf_page_dump", "number", ["string"], ["/tmp/page-dump.json"]) &&
   new TextDecoder().decode(FS.readFile("/tmp/page-dump.json"))`));
// The two builds' C libraries round some float functions (asinf, atan2f) differently in the
// last bit, so numbers may differ by a few float steps; anything else must be the same.
let rounded = 0;
function FirstDifference(a, b, path) {
  if (typeof a === "number" && typeof b === "number") {
    if (a === b) return null;
    if (Math.abs(a - b) <= 1e-5 * Math.max(1, Math.abs(a), Math.abs(b))) { ++rounded; return null; }
    return `${path}: web ${a}, desktop ${b}`;
  }
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return `${path}: web ${JSON.stringify(a)?.slice(0, 80)}, desktop ${JSON.stringify(b)?.slice(0, 80)}`;
  if (typeof a !== "object" || a === null) return a === b ? null : `${path}: web ${a}, desktop ${b}`;
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const key of keys) {
    if (!(key in a) || !(key in b)) return `${path}/${key}: only in the ${key in a ? "web" : "desktop"} dump`;
    const name = Array.isArray(a) && a[key]?.path ? a[key].path : key;
    const found = FirstDifference(a[key], b[key], `${path}/${name}`);
    if (found) return found;
  }
  return null;
}

function PlayerPosition(dump) {
  const player = dump.objects.find((o) => o.name === "Player");
  if (!player) throw new Error("no Player in the level's dump");
  return player.position;
}
async function Tap(b, [x, y]) {
  await b.Touch("touchStart", [[x, y]]);
  await new Promise((r) => setTimeout(r, 120));
  await b.Touch("touchEnd", []);
}
async function WaitForMenu(b, url) {
  const started = Date.now();
  await b.Open(url);
  const play = await b.WaitFor(
    `window.ufStarted && Module.ccall("uf_page_widget_centre", "string", ["string"], ["/Canvas/Play/PlayLevel"])`,
    60, "the menu's Play button");
  return { play: play.split(" ").map(Number), ms: Date.now() - started };
}

async function Test(name, body) {
  try {
    await body();
    console.log(`ok   ${name}`);
  } catch (e) {
    failures.push(name);
    console.log(`FAIL ${name}\n  ${e.message}`);
  }
}

const { server, url } = await Serve();
const browser = await Browser.Start();
try {
  await Test("the page loads, shows the menu, and a tap on Play starts a level", async () => {
    const { play, ms } = await WaitForMenu(browser, url + "?arg=--log&arg=-");
    figures.push(`page load to menu: ${ms} ms`);
    const shot = DecodePng(await browser.Screenshot());
    writeFileSync(join(shots, "menu.png"), await browser.Screenshot());
    const [r, g, bl] = shot.Pixel(play[0], play[1]);
    if (!(g > r + 40 && g > bl + 40)) throw new Error(`Play is not drawn green at ${play}: ${[r, g, bl]}`);
    await Tap(browser, play);
    await browser.WaitFor(`Module.ccall("uf_page_dump", "number", ["string"], ["/tmp/d.json"]) &&
      JSON.parse(new TextDecoder().decode(FS.readFile("/tmp/d.json"))).activeScene === 2`, 60, "the level after Play");
    const first = await Dump(browser);
    await new Promise((r) => setTimeout(r, 3000));
    const later = await Dump(browser);
    figures.push(`level frame time in headless Chromium: ${
      (1000 * (later.realTime - first.realTime) / Math.max(1, later.frame - first.frame)).toFixed(1)} ms of game time a frame, ` +
      `${((later.frame - first.frame) / 3).toFixed(0)} frames a second`);
    writeFileSync(join(shots, "level.png"), await browser.Screenshot());

    // A drag up on the joystick walks the player forward.
    const base = await Centre(browser, "/Player/Controls/Joystick/Base");
    if (!base) throw new Error("no joystick in the level");
    const start = PlayerPosition(await Dump(browser));
    await browser.Touch("touchStart", [base]);
    for (let step = 1; step <= 6; ++step) {
      await browser.Touch("touchMove", [[base[0], base[1] - 12 * step]]);
      await new Promise((r) => setTimeout(r, 50));
    }
    await new Promise((r) => setTimeout(r, 1500));
    writeFileSync(join(shots, "joystick.png"), await browser.Screenshot());
    await browser.Touch("touchEnd", []);
    const end = PlayerPosition(await Dump(browser));
    const walked = Math.hypot(end[0] - start[0], end[2] - start[2]);
    figures.push(`joystick drag: the player walked ${walked.toFixed(2)} m`);
    if (!(walked > 1)) throw new Error(`the player walked ${walked} m from ${start} while the joystick was held`);
  });

  await Test("the progress survives a reload of the page", async () => {
    const { } = await WaitForMenu(browser, url);
    const before = (await Dump(browser)).prefs;
    const sfx = await Centre(browser, "/Canvas/TopBar/SoundFX");
    if (!sfx) throw new Error("no SoundFX toggle in the menu");
    await Tap(browser, sfx);
    const after = await browser.WaitFor(`(() => { Module.ccall("uf_page_dump", "number", ["string"], ["/tmp/d.json"]);
      const p = JSON.parse(new TextDecoder().decode(FS.readFile("/tmp/d.json"))).prefs;
      return JSON.stringify(p) !== ${JSON.stringify(JSON.stringify(before))} && p; })()`, 20, "the toggle's stored value");
    await WaitForMenu(browser, url);  // leaving the page saves it
    const reloaded = (await Dump(browser)).prefs;
    for (const key of Object.keys(after))
      if (JSON.stringify(after[key]) !== JSON.stringify(before[key]) &&
          JSON.stringify(reloaded[key]) !== JSON.stringify(after[key]))
        throw new Error(`"${key}" was ${JSON.stringify(after[key])} before the reload, ${JSON.stringify(reloaded[key])} after`);
  });

  await Test("a seeded scripted run gives the desktop build's state dump (floats to their last bits)", async () => {
    const script = "@frame 20 key down W\n@frame 90 key up W\n@frame 100 mouse move 700 380\n@frame 150 key down Space\n@frame 151 key up Space\n";
    const args = ["--headless", "--start", "2", "--frames", "240", "--seed", "7", "--input", "/tmp/in.txt",
      "--dump", "/tmp/out.json", "--prefs", "/tmp/det/prefs.json"];
    await browser.Open(url + "?manual");
    await browser.WaitFor("window.ufStarted", 60, "the page's runtime");
    const web = JSON.parse(await browser.Evaluate(`FS.writeFile("/tmp/in.txt", ${JSON.stringify(script)});
      Module.callMain(${JSON.stringify(args)}); new TextDecoder().decode(FS.readFile("/tmp/out.json"))`));
    const dir = mkdtempSync(join(tmpdir(), "uf-det-"));
    writeFileSync(join(dir, "in.txt"), script);
    const local = args.map((a) => a.replace("/tmp/", dir + "/"));
    execFileSync(desktopGame, local, { stdio: "ignore" });
    const desktop = JSON.parse(readFileSync(join(dir, "out.json"), "utf8"));
    rmSync(dir, { recursive: true, force: true });
    const difference = FirstDifference(web, desktop, "");
    if (difference) throw new Error(`the dumps differ at ${difference}`);
    figures.push(`desktop and browser dumps: ${rounded} numbers differ in their last float bits, nothing else`);
  });

  await Test("a browser without WebGL 2 is told so instead of a black page", async () => {
    const plain = await Browser.Start(["--disable-webgl"]);
    try {
      await plain.Open(url);
      await plain.WaitFor(`document.title === "Undead Front: no WebGL 2" &&
        getComputedStyle(document.getElementById("nogl")).display !== "none"`, 20, "the no-WebGL message");
    } finally {
      await plain.Close();
    }
  });
} finally {
  await browser.Close().catch((e) => console.log("warning: " + e.message));
  server.kill();
}
const sizes = ["undeadfront.wasm", "undeadfront.data", "undeadfront.js", "index.html"]
  .map((f) => gzipSync(readFileSync(join(site, f)), { level: 9 }).length);
figures.push(`download, compressed: ${(sizes.reduce((x, y) => x + y) / 1048576).toFixed(2)} MiB`);
console.log(figures.map((f) => "  " + f).join("\n"));
process.exit(failures.length ? 1 : 0);

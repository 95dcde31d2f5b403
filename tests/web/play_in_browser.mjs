// Plays the browser build in headless Chromium: a loopback server serves build-web/,
// the page is tapped through the splash, home, character choice and level list into
// the first level at the buttons' design positions, its picture is compared with
// the headless build's picture of the same moment, and a reload shows that the
// settings the first visit wrote were kept by the browser.
//
// usage: node play_in_browser.mjs <build-web folder> <native tumbleford binary> <output folder>
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { serveFolder } from "../../tools/web/serve.mjs";

const require = createRequire(path.join(process.env.TUMBLEFORD_NODE_MODULES || process.cwd(), "noop.js"));
const puppeteer = require("puppeteer-core");

const [webDir, nativeGame, outDir] = process.argv.slice(2);
if (!webDir || !nativeGame || !outDir) {
  console.error("usage: node play_in_browser.mjs <build-web folder> <native tumbleford binary> <output folder>");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// The frame on a desktop page: 1080 x 2340, the design 768 wide scaled by 1080 / 768.
const kFrame = { width: 1080, height: 2340 };
const kDesignScale = 1080 / 768;
// Buttons' centres in design units (y up).
const kPlay = { x: 478, y: 525 };
const kFirstCharacter = { x: 188, y: 1108 };
const kFirstLevel = { x: 194, y: 1143 };
// The splash's slow bar runs about 63 s of game time.
const kSplashTimeoutMs = 180000;
const kSceneTimeoutMs = 20000;
// How long the level runs before both pictures are taken, in game seconds.
const kLevelSeconds = 2;
// A picture counts as the same when its pixels differ by this little on average
// (0..255 per channel) and few differ a lot.
const kMostMeanDifference = 6;
const kMostFarPixels = 0.03;

function chromiumPath() {
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on the PATH (Debian package chromium)");
}

class ConsoleLog {
  constructor() { this.lines = []; this.waiters = []; }
  add(line) {
    this.lines.push(line);
    this.waiters = this.waiters.filter((waiter) => !(waiter.test(line) && (waiter.resolve(line), true)));
  }
  since(mark) { return this.lines.slice(mark); }
  // Resolves with the first line from `mark` on that matches.
  waitFor(pattern, timeoutMs, mark = 0) {
    const found = this.lines.slice(mark).find((line) => pattern.test(line));
    if (found) return Promise.resolve(found);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no console line ${pattern} within ${timeoutMs} ms; last lines:\n` + this.lines.slice(-15).join("\n"))), timeoutMs);
      this.waiters.push({ test: (line) => pattern.test(line), resolve: (line) => { clearTimeout(timer); resolve(line); } });
    });
  }
}

// The page steps the game 60 times a second of real time, so real waits stand in for game time.
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function tapAt(page, design) {
  const box = await page.evaluate(() => {
    const rect = document.getElementById("canvas").getBoundingClientRect();
    return { x: rect.left, y: rect.top, width: rect.width, height: rect.height };
  });
  const viewX = design.x * kDesignScale;
  const viewY = kFrame.height - design.y * kDesignScale;
  const x = box.x + viewX * box.width / kFrame.width;
  const y = box.y + viewY * box.height / kFrame.height;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await sleep(50);
  await page.mouse.up();
}

async function comparePictures(page, referencePng) {
  const reference = "data:image/png;base64," + fs.readFileSync(referencePng).toString("base64");
  return page.evaluate(async (referenceUrl) => {
    const game = document.getElementById("canvas");
    const image = new Image();
    image.src = referenceUrl;
    await image.decode();
    const width = game.width, height = game.height;
    const draw = (source) => {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext("2d");
      context.drawImage(source, 0, 0);
      return context.getImageData(0, 0, width, height).data;
    };
    const ours = draw(game), theirs = draw(image);
    let total = 0, far = 0, distinct = new Set();
    for (let i = 0; i < ours.length; i += 4) {
      let pixel = 0;
      for (let c = 0; c < 3; ++c) pixel = Math.max(pixel, Math.abs(ours[i + c] - theirs[i + c]));
      total += Math.abs(ours[i] - theirs[i]) + Math.abs(ours[i + 1] - theirs[i + 1]) + Math.abs(ours[i + 2] - theirs[i + 2]);
      if (pixel > 48) ++far;
      if (distinct.size < 64 && i % 4096 === 0) distinct.add((ours[i] << 16) | (ours[i + 1] << 8) | ours[i + 2]);
    }
    const pixels = ours.length / 4;
    return { width, height, referenceWidth: image.width, referenceHeight: image.height, mean: total / (pixels * 3), far: far / pixels, colours: distinct.size };
  }, reference);
}

async function openGame(browser, address, log) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 1170 });
  page.on("console", (message) => log.add(message.text()));
  page.on("pageerror", (error) => log.add("page error: " + error.message));
  await page.goto(address);
  return page;
}

async function main() {
  const server = await serveFolder(webDir, 0);
  const address = `http://127.0.0.1:${server.address().port}/tumbleford.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tumbleford-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
    // Sound may start without a tap, and a hidden page still draws.
    "--autoplay-policy=no-user-gesture-required", "--disable-renderer-backgrounding", "--disable-background-timer-throttling"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir: profile });
  const failures = [];
  try {
    const log = new ConsoleLog();
    const page = await openGame(browser, address, log);
    await log.waitFor(/settings store: nothing kept yet/, kSceneTimeoutMs);
    await log.waitFor(/scene: /, kSceneTimeoutMs);
    await log.waitFor(/render threads: 1/, kSceneTimeoutMs);
    console.log("first visit: the game started on one render thread with a clean store");

    await log.waitFor(/scene: MainScreen/, kSplashTimeoutMs);
    await sleep(2000);
    await tapAt(page, kPlay);
    await log.waitFor(/scene: MainLevelScreen/, kSceneTimeoutMs);
    await sleep(2000);
    await tapAt(page, kFirstCharacter);
    await log.waitFor(/scene: LevelScreen/, kSceneTimeoutMs);
    // The list scrolls in and holds input a moment after.
    await sleep(4000);
    await tapAt(page, kFirstLevel);
    await log.waitFor(/scene: Dressup/, kSceneTimeoutMs);
    console.log("reached the first level through the menus");
    await sleep(kLevelSeconds * 1000);

    // The music started at launch and loops: decoded by the browser and still playing.
    const sound = await page.evaluate(() => {
      const audio = Module.tumblefordAudio;
      return { decoded: Object.keys(audio.buffers).length, music: !!(audio.voices[0] && audio.voices[0].source && audio.voices[0].source.loop) };
    });
    console.log("sound:", JSON.stringify(sound));
    if (!sound.decoded || !sound.music) failures.push("no looping music through Web Audio");
    const soundProblems = log.lines.filter((line) => /^sound .* could not be/.test(line));
    if (soundProblems.length) failures.push("sounds failed in the browser:\n" + soundProblems.join("\n"));

    await page.screenshot({ path: path.join(outDir, "browser.png") });
    const reference = path.join(outDir, "headless.png");
    execFileSync(nativeGame, ["--headless", "--level", "1", "--seconds", String(kLevelSeconds), "--screenshot", reference], { stdio: "ignore" });
    const difference = await comparePictures(page, reference);
    console.log("picture against the headless build:", JSON.stringify(difference));
    if (difference.width !== kFrame.width || difference.height !== kFrame.height) failures.push("the canvas is not the 1080 x 2340 frame");
    if (difference.colours < 8) failures.push("the picture is blank");
    if (difference.referenceWidth !== difference.width || difference.mean > kMostMeanDifference || difference.far > kMostFarPixels)
      failures.push("the browser's picture differs from the headless build's");

    await log.waitFor(/settings store: kept by the browser/, kSceneTimeoutMs);
    const mark = log.lines.length;
    await page.reload();
    const kept = await log.waitFor(/settings store: (nothing kept yet|.* kept by the browser)/, kSceneTimeoutMs, mark);
    if (!/kept by the browser \(\d+ bytes\)/.test(kept)) failures.push("the reload found no settings: " + kept);
    await log.waitFor(/scene: /, kSceneTimeoutMs, mark);
    const stored = await page.evaluate(() => FS.readFile("/data/settings.txt", { encoding: "utf8" }));
    if (!stored.includes('"IsFirstTime" true')) failures.push("the kept settings lack the first visit's key");
    else console.log("after a reload the first visit's settings read back");

    // A broken store must start clean, not leave a blank page.
    await page.evaluate(() => new Promise((resolve) => {
      FS.writeFile("/data/settings.txt", "not a settings file\u0000\u00ff");
      FS.syncfs(false, resolve);
    }));
    const brokenMark = log.lines.length;
    await page.reload();
    await log.waitFor(/scene: /, kSceneTimeoutMs, brokenMark);
    await sleep(1000);
    const afterBroken = await page.evaluate(() => FS.readFile("/data/settings.txt", { encoding: "utf8" }));
    if (!afterBroken.includes('"IsFirstTime" true')) failures.push("a broken store did not start clean");
    else console.log("a broken store started clean");
    const errors = log.lines.filter((line) => /page error|Aborted|RuntimeError/.test(line));
    if (errors.length) failures.push("the page reported errors:\n" + errors.join("\n"));
    fs.writeFileSync(path.join(outDir, "console.log"), log.lines.join("\n") + "\n");
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failures.length) {
    console.error("FAILED:\n" + failures.join("\n"));
    process.exit(1);
  }
  console.log("the browser build plays, matches the headless picture and keeps its settings");
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});

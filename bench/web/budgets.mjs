// The web page's budgets, measured on this machine against a local server:
//   - download size: every file a first visit fetches, as served (gzip) and raw, for a desktop
//     browser (the 1x data) and a phone (the 1x and 2x data);
//   - time from navigation to the game's first frame and to the main menu's first frame, on a
//     first visit and on a second one (the data then comes from the browser's cache);
//   - frame time in the studio while lipstick is painted, at 640 x 960 CSS pixels (one device
//     pixel each, as the desktop benchmark's window), in headless Chromium (software WebGL):
//     the interval between the browser's frames, and the game's own share of each.
// Usage: node budgets.mjs URL REPETITIONS (scripts/web bench runs it beside the desktop's own
// benchmark). Prints one JSON object a repetition, then medians.
import http from "node:http";
import { createRequire } from "node:module";

// playwright-core as the page's test installs it (tests/web).
const { chromium } = createRequire(new URL("../../tests/web/package.json", import.meta.url))("playwright-core");

const [url, repetitionsText] = process.argv.slice(2);
const repetitions = Number(repetitionsText || 3);

const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? (v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2) : NaN;
};
const quartiles = (values) => {
  const v = [...values].sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return { p25: at(0.25), median: median(v), p75: at(0.75) };
};
const round = (x, digits = 1) => Math.round(x * 10 ** digits) / 10 ** digits;

// Bytes on the wire for one file, with and without gzip.
const wire = (path, gzip) =>
  new Promise((resolve, reject) => {
    http
      .get(new URL(path, url), { headers: gzip ? { "Accept-Encoding": "gzip" } : {} }, (res) => {
        let bytes = 0;
        res.on("data", (chunk) => (bytes += chunk.length));
        res.on("end", () => (res.statusCode === 200 ? resolve(bytes) : reject(new Error(`${path}: ${res.statusCode}`))));
      })
      .on("error", reject);
  });

async function downloadSizes() {
  const files = ["index.html", "velmora-data.js", "velmora.data", "velmora.js", "velmora.wasm"];
  const twice = ["velmora-2x.js", "velmora-2x.data"];
  const sizes = {};
  for (const f of [...files, ...twice]) sizes[f] = { gzip: await wire(f, true), raw: await wire(f, false) };
  const sum = (list, kind) => list.reduce((n, f) => n + sizes[f][kind], 0);
  const mb = (n) => round(n / 1048576, 2);
  return {
    files: Object.fromEntries(Object.entries(sizes).map(([f, s]) => [f, { gzipMB: mb(s.gzip), rawMB: mb(s.raw) }])),
    desktopMB: { gzip: mb(sum(files, "gzip")), raw: mb(sum(files, "raw")) },
    phoneMB: { gzip: mb(sum([...files, ...twice], "gzip")), raw: mb(sum([...files, ...twice], "raw")) },
    wasmAndJsMB: { gzip: mb(sizes["velmora.wasm"].gzip + sizes["velmora.js"].gzip) },
  };
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});

// Navigation start to the first frame drawn after the game started, and to the first frame the
// main menu is the running scene (after the splash's 3.5 s), by the page's own clock.
async function timeToMenu(page) {
  await page.addInitScript(() => {
    window.__marks = {};
    const watch = () => {
      const scene = window.velmora ? window.velmora.scene() : "";
      if (scene && !window.__marks.firstFrame) window.__marks.firstFrame = performance.now();
      if (scene === "MainMenuScene" && !window.__marks.menu) window.__marks.menu = performance.now();
      if (!window.__marks.menu) requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.__marks && window.__marks.menu, null, { timeout: 120000, polling: 50 });
  return page.evaluate(() => window.__marks);
}

async function startup() {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const first = await timeToMenu(await context.newPage());
  const second = await timeToMenu(await context.newPage());
  await context.close();
  return { firstVisit: first, secondVisit: second };
}

async function paintingFrames() {
  const context = await browser.newContext({ viewport: { width: 640, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.velmora && window.velmora.scene() === "MainMenuScene", null, { timeout: 120000 });
  const at = (x, y) => ({ x, y: 960 - y }); // the layout's y runs up from the bottom
  const click = async (x, y) => page.mouse.click(at(x, y).x, at(x, y).y);
  await page.waitForTimeout(1000);
  await click(520, 120);
  await page.waitForFunction(() => window.velmora.scene() === "SelectionScene", null, { timeout: 30000 });
  await page.waitForTimeout(2000);
  await click(320, 445);
  await page.waitForFunction(() => window.velmora.scene() === "MakeupScene", null, { timeout: 30000 });
  await page.waitForTimeout(2500);
  for (let i = 0; i < 5; ++i) {
    // the tool bar to its lipstick page
    await page.mouse.move(500, 960 - 70);
    await page.mouse.down();
    await page.mouse.move(300, 960 - 70, { steps: 8 });
    await page.mouse.up();
    await page.waitForTimeout(700);
  }
  // Pick the lipstick up and paint back and forth over the lips, the page sampling every frame
  // while the finger moves.
  await page.mouse.move(195, 960 - 68);
  await page.mouse.down();
  await page.mouse.move(195, 960 - 218, { steps: 5 });
  await page.evaluate(() => {
    window.__frames = [];
    window.__painting = true;
    // A frame paints when the finger moved since the frame before; the others only redraw.
    let moved = false;
    window.addEventListener("mousemove", () => (moved = true), { capture: true });
    let last = performance.now();
    const sample = (now) => {
      window.__frames.push({ interval: now - last, game: Module._velmora_frame_ms(), moved });
      moved = false;
      last = now;
      if (window.__painting) requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  });
  for (let sweep = 0; sweep < 40; ++sweep) {
    const x = sweep % 2 ? 206 : 236;
    await page.mouse.move(x, 960 - 438, { steps: 6 });
    await page.mouse.move(x, 960 - 414, { steps: 6 });
  }
  await page.evaluate(() => (window.__painting = false));
  await page.mouse.up();
  const frames = await page.evaluate(() => window.__frames.slice(5));
  await context.close();
  // The game's frame runs before the sampler in each browser frame (it asked for its frame
  // first), so a sample holds the share of the game's frame that took the moves since the last.
  const painted = frames.filter((f) => f.moved);
  const q = (list, key) => {
    const r = quartiles(list.map((f) => f[key]));
    return { p25: round(r.p25, 2), median: round(r.median, 2), p75: round(r.p75, 2) };
  };
  const slowest = round(Math.max(...frames.map((f) => f.interval)), 1);
  return { frames: frames.length, painted: painted.length, intervalMs: { ...q(frames, "interval"), max: slowest },
           intervalMsPainting: q(painted, "interval"), gameMsPainting: q(painted, "game") };
}

const runs = [];
try {
  const sizes = await downloadSizes();
  console.log(JSON.stringify({ downloads: sizes }));
  for (let r = 0; r < repetitions; ++r) {
    const run = { startup: await startup(), painting: await paintingFrames() };
    runs.push(run);
    console.log(JSON.stringify({ repetition: r + 1, ...run }));
  }
  const m = (get) => round(median(runs.map(get)), 1);
  const spread = (get) => {
    const v = runs.map(get);
    return `${round(Math.min(...v), 1)}–${round(Math.max(...v), 1)}`;
  };
  console.log(
    JSON.stringify({
      medians: {
        firstVisitFirstFrameMs: m((r) => r.startup.firstVisit.firstFrame),
        firstVisitMenuMs: m((r) => r.startup.firstVisit.menu),
        firstVisitMenuRangeMs: spread((r) => r.startup.firstVisit.menu),
        secondVisitFirstFrameMs: m((r) => r.startup.secondVisit.firstFrame),
        secondVisitMenuMs: m((r) => r.startup.secondVisit.menu),
        paintingIntervalMs: m((r) => r.painting.intervalMsPainting.median),
        paintingIntervalRangeMs: spread((r) => r.painting.intervalMsPainting.median),
        paintingSlowestIntervalMs: m((r) => r.painting.intervalMs.max),
        paintingGameMs: m((r) => r.painting.gameMsPainting.median),
      },
    }),
  );
} finally {
  await browser.close();
}

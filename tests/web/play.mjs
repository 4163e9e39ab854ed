// Plays the web build in headless Chromium, as a phone (390 x 844, touch, three device pixels a
// CSS pixel) and as a desktop browser (1280 x 800, mouse):
//   phone:   main menu, sound off, the hub, into the spa's first activity by touch; a reload keeps
//            the sound off;
//   desktop: the hub, the makeup studio with lipstick painted, the wedding finale and its photo,
//            which the page offers as a JPEG download.
// Usage: node play.mjs URL OUT_FOLDER. Screenshots go to OUT_FOLDER; a failed step says which.
import { chromium } from "playwright-core";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error("usage: node play.mjs URL OUT_FOLDER");
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const problems = [];
const step = async (name, body) => {
  const started = Date.now();
  try {
    await body();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    console.log(`FAIL ${name}: ${error.message.split("\n")[0]}`);
    problems.push(name);
    throw error;
  }
};
const check = (fact, what) => {
  if (!fact) throw new Error(what);
};

// The game's frame is the largest 2:3 portrait in the canvas's device pixels, centred; a point
// of the 640 x 960 layout the scripted runs use (y up from the bottom edge) maps to CSS pixels
// through it.
const framePoint = async (page, x, y) =>
  page.evaluate(([x, y]) => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / box.width;
    const width = Math.max(2, Math.floor(Math.min(canvas.width, (canvas.height * 2) / 3) / 2) * 2);
    const height = (width * 3) / 2;
    const left = Math.floor((canvas.width - width) / 2);
    const top = Math.floor((canvas.height - height) / 2);
    return { x: box.left + (left + (x * width) / 640) / ratio, y: box.top + (top + ((960 - y) * height) / 960) / ratio };
  }, [x, y]);

const fetched = (page, file) =>
  page.evaluate((file) => performance.getEntriesByType("resource").some((e) => e.name.endsWith("/" + file)), file);
const scene = (page) => page.evaluate(() => window.velmora.scene());
const setting = (page, key) =>
  page.evaluate((key) => Module.UTF8ToString(Module.ccall("velmora_setting", "number", ["string"], [key])), key);
const waitForScene = async (page, name, seconds = 30) => {
  await page.waitForFunction((name) => window.velmora && window.velmora.scene() === name, name, {
    timeout: seconds * 1000,
    polling: 100,
  });
};
// Seconds of the game's own clock, which a slow machine's long frames slow down: the game's timed
// steps (a fly-in, the loading scene's four seconds) are done when its clock says so.
const pause = async (page, seconds) => {
  const start = await page.evaluate(() => Module._velmora_time());
  await page.waitForFunction((until) => Module._velmora_time() >= until, start + seconds, {
    timeout: (20 * seconds + 10) * 1000,
    polling: 50,
  });
};

const tap = async (page, x, y) => {
  const p = await framePoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
};
const click = async (page, x, y) => {
  const p = await framePoint(page, x, y);
  await page.mouse.click(p.x, p.y);
};
// A finger (the mouse) pressed at the first point, moved through the others, lifted at the last.
const stroke = async (page, points) => {
  const first = await framePoint(page, ...points[0]);
  await page.mouse.move(first.x, first.y);
  await page.mouse.down();
  for (const point of points.slice(1)) {
    const p = await framePoint(page, ...point);
    await page.mouse.move(p.x, p.y, { steps: 2 });
    await page.waitForTimeout(30);
  }
  await page.mouse.up();
};

// From the main menu, play leads to the hub; its buttons have flown in after 2 s.
const toHub = async (page, press) => {
  await press(page, 520, 120);
  await waitForScene(page, "SelectionScene");
  await pause(page, 2);
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  // Software WebGL where there is no GPU (every CI machine).
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
});
// A browser context of `options` with one page, given to `steps`; then no error may have reached
// the page's console.
const session = async (name, options, steps) => {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => m.type() === "error" && errors.push(`${name}: [console] ${m.text()}`));
  page.on("pageerror", (e) => errors.push(`${name}: [page] ${e.message}`));
  await steps(page, context);
  check(errors.length === 0, errors.join("\n"));
  await context.close();
};

let status = 0;
try {
  // ---- A phone, by touch --------------------------------------------------------------------
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  await session("phone", phone, async (p, context) => {
    await step("phone: the main menu shows", async () => {
      await p.goto(url);
      await waitForScene(p, "MainMenuScene", 120);
      await pause(p, 1);
      check(await p.locator("#loading").isHidden(), "the loading cover is still up");
      check(await fetched(p, "velmora-2x.data"), "a phone's sharp screen did not get the 2x pictures");
      await p.screenshot({ path: join(out, "phone-menu.png") });
    });
    // (Headless Chromium lets sound start without a touch, so only the sound's running is checked.)
    await step("phone: the sound runs, and sound off is kept in the browser", async () => {
      const saved = Number((await p.evaluate(() => document.body.dataset.saved)) || 0);
      await tap(p, 550, 550);
      await p.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext.state === "running", null, {
        timeout: 5000,
      });
      await p.waitForFunction((n) => Number(document.body.dataset.saved || 0) > n, saved, { timeout: 10000 });
      check((await setting(p, "SfxOff")) === "true", `SfxOff is '${await setting(p, "SfxOff")}' after the tap`);
    });
    await step("phone: play leads to the hub", async () => {
      await toHub(p, tap);
      await p.screenshot({ path: join(out, "phone-hub.png") });
    });
    await step("phone: the spa button leads through loading into the plucking", async () => {
      await tap(p, 250, 560);
      await waitForScene(p, "LoadingScene", 10);
      await waitForScene(p, "PluckingScene", 20);
      await pause(p, 1);
      await p.screenshot({ path: join(out, "phone-activity.png") });
    });
    await step("phone: a second finger does not break the touch", async () => {
      const client = await context.newCDPSession(p);
      const a = await framePoint(p, 200, 60);
      const b = await framePoint(p, 400, 700);
      const touch = (type, points) => client.send("Input.dispatchTouchEvent", { type, touchPoints: points });
      await touch("touchStart", [{ x: a.x, y: a.y, id: 1 }]);
      await touch("touchStart", [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }]);
      await touch("touchMove", [{ x: a.x + 40, y: a.y + 300, id: 1 }, { x: b.x, y: b.y, id: 2 }]);
      await touch("touchEnd", [{ x: a.x + 40, y: a.y + 300, id: 1 }]);
      await touch("touchEnd", []);
      await pause(p, 0.5);
      check((await scene(p)) === "PluckingScene", `now in ${await scene(p)}`);
    });
    await step("phone: after a reload the sound is still off", async () => {
      await p.reload();
      await waitForScene(p, "MainMenuScene", 120);
      check((await setting(p, "SfxOff")) === "true", `SfxOff is '${await setting(p, "SfxOff")}' after the reload`);
      await pause(p, 1);
      await p.screenshot({ path: join(out, "phone-menu-reloaded.png") });
    });
    await step("phone: the browser's back is the game's back key", async () => {
      await p.goBack();
      await pause(p, 0.8);
      check(p.url().startsWith(url), `the page left for ${p.url()}`);
      await p.screenshot({ path: join(out, "phone-exit-dialog.png") });
    });
  });

  // ---- A desktop browser, by mouse ------------------------------------------------------------
  const desktop = { viewport: { width: 1280, height: 800 }, acceptDownloads: true };
  await session("desktop", desktop, async (d) => {
    await step("desktop: the main menu shows", async () => {
      await d.goto(url);
      await waitForScene(d, "MainMenuScene", 120);
      check(!(await fetched(d, "velmora-2x.data")), "a desktop window of one pixel a point fetched the 2x pictures");
      await pause(d, 1);
      await d.screenshot({ path: join(out, "desktop-menu.png") });
    });
    await step("desktop: lipstick painted in the studio", async () => {
      await toHub(d, click);
      await click(d, 320, 445);
      await waitForScene(d, "MakeupScene", 20);
      await pause(d, 2.5);
      for (let page = 0; page < 5; ++page) {
        await stroke(d, [[500, 70], [400, 70], [300, 70]]);
        await pause(d, 0.7);
      }
      const lips = [[195, 68], [195, 218]];
      for (let x = 206; x <= 236; x += 3) lips.push([x, 438], [x, 414]);
      await stroke(d, lips);
      await pause(d, 1);
      await d.screenshot({ path: join(out, "desktop-studio-painted.png") });
    });
  });

  // A first visit again: a second one opens the main menu on a dialog now and then.
  await session("desktop", desktop, async (f) => {
    await step("desktop: the finale's photo is offered as a JPEG download", async () => {
      await f.goto(url);
      await waitForScene(f, "MainMenuScene", 120);
      await pause(f, 1);
      await toHub(f, click);
      await click(f, 320, 100); // wedding: the studio opens on its finale
      await waitForScene(f, "MakeupScene", 20);
      await pause(f, 3);
      await f.screenshot({ path: join(out, "desktop-finale.png") });
      const download = f.waitForEvent("download", { timeout: 15000 });
      await click(f, 407, 50); // the camera
      const file = await (await download).path();
      const bytes = readFileSync(file);
      check(bytes.length > 10000 && bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff,
            `the download is not a JPEG (${bytes.length} bytes)`);
      const name = (await download).suggestedFilename();
      check(/^velmora-\d{8}-\d{6}\.jpg$/.test(name), `the download is called ${name}`);
      await pause(f, 0.5);
      check(await f.locator("#photo").isVisible(), "the photo is not shown");
      await f.screenshot({ path: join(out, "desktop-photo.png") });
    });
  });
} catch (error) {
  status = 1;
  if (!problems.length) console.log(`FAIL ${error.message}`);
} finally {
  await browser.close();
}
process.exit(status);

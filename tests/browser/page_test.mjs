// Tests of Zentavo's page in headless Chromium, on Node's test runner:
//
//     node --test-reporter=tap tests/browser/page_test.mjs PAGE_FOLDER REPLAY_COMMAND...
//
// PAGE_FOLDER holds the built page (index.html and its files); REPLAY_COMMAND runs the replay
// tool, e.g. build/release/tools/replay/zentavo-replay or node build/browser/zentavo-replay.js.
// The page is served on a free port of 127.0.0.1. --test-name-pattern picks some of the tests
// (CTest runs them in groups, tests/browser/CMakeLists.txt); a failure shows what the page
// logged last.
//
// Which numbers a prediction lights depends on the wall clock: the program reseeds its
// generator from the clock's whole seconds at every draw, and draws on timers 50 to 149 ms
// apart. The replay tool computes the draws of a script of clicks for a clock that reads EPOCH
// seconds at its time 0. To compare, the page must read the same whole second at each draw,
// which real time on a loaded machine cannot promise near a second's turn. Chromium's virtual
// time can: with the policy "pause" the page's clock stands at the time given (Date.now()
// reads it; performance.now() and timers stand still), a click is handled at that instant, and
// "advance" then runs virtual time on for a budget in which timers fire at their due times,
// however slowly the machine runs them. A run under virtual time is the same on every run.
//
// The page's timers still fire a little later than the tool's, and the lateness adds up over a
// prediction: measured over 20 predictions, the page's draws fell behind the tool's by 0 to
// 21 ms, often in steps of about 4 ms, the least delay a browser gives a timer set from within
// a chain of timers (which Qt's event loop sets when its clock, coarsened by the browser to
// 0.1 ms, does not yet show a timer as due). So each click is made at an instant, searched
// with the tool, at which no draw falls within kLateMs before a second's turn, where such
// lateness would change the second the page reads.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import process from "node:process";
import { describe, test } from "node:test";

import { Serve } from "../../tools/browser/serve.mjs";
import {
  BoardDrawnUnlit,
  FieldGreens,
  GreensText,
  kFields,
  kFormHeight,
  kFormWidth,
  kLitGreen,
} from "./board.mjs";
import { WithChromium } from "./chromium.mjs";

const [folder, ...replayCommand] = process.argv.slice(2);
if (!folder || replayCommand.length === 0) {
  console.error("usage: page_test.mjs PAGE_FOLDER REPLAY_COMMAND...");
  process.exit(2);
}

// Virtual time that covers a whole prediction (18 draws at most 149 ms apart) with room to spare.
const kPredictionMs = 5000;
// Virtual time left to a page doing nothing, in which it must tell nothing.
const kIdleMs = 3000;
// Real time a test may take: a page started under the load of other tests and builds, and for
// the announcements 22 predictions, each with the replay tool's search for its instant.
const kTestTimeoutMs = 300000;

// The program's state, set by the page: "running" once the window shows, "unsupported" when
// the browser cannot run it; undefined until then.
const kStateShown = "document.documentElement.dataset.zentavo";

const kDesktop = { width: 1024, height: 768, scale: 1 };
const kDesktop2x = { width: 1024, height: 768, scale: 2 };
const kPhone = { width: 360, height: 640, scale: 3, mobile: true };

// How late a draw on the page may fall behind the replay tool's without a test noticing.
const kLateMs = 50;
// How much later than the instant chosen a tap may reach the program: a finger's lifting, which
// completes the tap, reaches the page with its next frame (at 60 frames a second).
const kTapLateMs = 17;

// The replay tool's run of script (lines "MS COMMAND") with the clock at epoch seconds at its
// time 0: the times of its draws, and its final state (its last line).
function Replay(epoch, script) {
  const [command, ...args] = replayCommand;
  const run = spawnSync(command, [...args, "--epoch", String(epoch)], {
    input: script,
    encoding: "utf8",
  });
  assert.equal(
    run.status,
    0,
    `the replay tool ended with ${run.status ?? run.signal}: ${run.stderr}${run.error ?? ""}`,
  );
  const lines = run.stdout
    .trimEnd()
    .split("\n")
    .map((line) => JSON.parse(line));
  return {
    draws: lines.filter((line) => "drawn" in line).map((line) => line.t),
    state: lines.at(-1),
  };
}

// A page and the replay tool run side by side on one virtual clock: the page's clock reads
// epoch seconds at the tool's time 0.
class Session {
  constructor(zentavo, epoch) {
    this.zentavo = zentavo;
    this.epoch = epoch;
    // The tool's time that the page's clock shows, in ms.
    this.now = 0;
    this.script = "";
  }

  // Stops the page's clock idleMs before the tool's time 0 and lets it run to there.
  async Start(idleMs) {
    await this.zentavo.tab.PauseClock(this.epoch * 1000 - idleMs);
    if (idleMs > 0) await this.zentavo.tab.AdvanceClock(idleMs);
  }

  // Does what line says (a script line's command: "click 5", "clear") on the page by act() and
  // in the script, at the first instant from now on (in steps of 10 ms) at which no draw it
  // starts falls within kLateMs (and on a touch screen kTapLateMs more) before a second's turn;
  // then lets kPredictionMs pass. act() resolves to the page's clock (ms since 1970) when the
  // program took it, where that is later than the instant chosen (a tap); the script has it
  // then. Returns the tool's state after it.
  async Do(line, act) {
    const late = kLateMs + (this.zentavo.screen.mobile ? kTapLateMs : 0);
    for (let ms = this.now; ms < this.now + 1000; ms += 10) {
      const { draws } = Replay(this.epoch, `${this.script}${ms} ${line}\n`);
      if (draws.some((t) => t >= ms && t % 1000 >= 1000 - late)) continue;
      if (ms > this.now) await this.zentavo.tab.AdvanceClock(ms - this.now);
      const taken = (await act()) ?? this.epoch * 1000 + ms;
      const at = taken - this.epoch * 1000;
      assert.ok(at >= ms && at <= ms + kTapLateMs, `"${line}" reached the page ${at - ms} ms late`);
      this.script += `${at} ${line}\n`;
      await this.zentavo.tab.AdvanceClock(ms + kPredictionMs - at);
      this.now = ms + kPredictionMs;
      return Replay(this.epoch, this.script).state;
    }
    assert.fail(
      `no instant in a second after ${this.now} ms lets "${line}" draw clear of a second's turn`,
    );
  }
}

function PredictionText(numbers) {
  return `Prediction: ${numbers.join(", ")}.`;
}

// The page under test in a tab, its screen and where its form lies.
class ZentavoPage {
  constructor(tab, screen) {
    this.tab = tab;
    this.page = tab.page;
    this.screen = screen;
  }

  // The canvas's place and size in CSS pixels, and its backing store's size.
  Canvas() {
    return this.page.evaluate(`(() => {
      const canvas = document.getElementById("screen");
      const box = canvas.getBoundingClientRect();
      return { left: box.left, top: box.top, width: box.width, height: box.height,
               storeWidth: canvas.width, storeHeight: canvas.height };
    })()`);
  }

  // Every sentence the page has put into its live region so far, in order, each checked to
  // come as one paragraph. The region itself may keep only the latest few; those must be the
  // last ones told.
  async Announcements() {
    const { told, kept } = await this.page.evaluate(`({
      told: window.zentavoTold,
      kept: [...document.getElementById("announcements").children].map((line) => line.textContent),
    })`);
    assert.deepEqual(
      kept,
      told.slice(told.length - kept.length),
      "the sentences the live region keeps",
    );
    assert.ok(
      told.length === 0 || kept.length > 0,
      "the live region keeps none of the sentences told",
    );
    return told;
  }

  // The centre of field n in CSS pixels of the viewport.
  async FieldCentre(n) {
    const canvas = await this.Canvas();
    const scale = canvas.width / kFormWidth;
    const { x, y, width, height } = kFields[n];
    return { x: canvas.left + (x + width / 2) * scale, y: canvas.top + (y + height / 2) * scale };
  }

  // A click on field n, or a tap on a touch screen. A tap is taken when the finger lifts, which
  // reaches the page only with its next frame: on a paused clock, the clock runs on 1 ms at a
  // time until it has, and the tap resolves to the page's clock then (ms since 1970).
  async Press(n) {
    const { x, y } = await this.FieldCentre(n);
    if (!this.screen.mobile) {
      await this.page.mouse.click(x, y);
      return undefined;
    }
    await this.page.evaluate("window.zentavoLifted = undefined");
    const touch = await this.page.touchscreen.touchStart(x, y);
    const lifted = touch.end();
    for (let ms = 0; !(await this.page.evaluate("window.zentavoLifted")); ++ms) {
      assert.ok(ms <= kTapLateMs, `a finger's lifting did not reach the page in ${ms} ms`);
      await this.tab.AdvanceClock(1);
    }
    await lifted;
    return this.page.evaluate("window.zentavoLifted");
  }

  // The mean green (0 to 1) of the inside of each field, in the page's pixels.
  async FieldGreens() {
    const canvas = await this.Canvas();
    const shot = await this.tab.Screenshot();
    return FieldGreens(shot, canvas, shot.width / this.screen.width);
  }

  // Waits until the board shows, every field drawn and none lit, as after the start.
  async WaitForBoard(ms = 30000) {
    const started = Date.now();
    for (;;) {
      const greens = await this.FieldGreens();
      if (BoardDrawnUnlit(greens)) return;
      assert.ok(
        Date.now() - started < ms,
        `no board was drawn unlit in ${ms} ms (green ${GreensText(greens)})`,
      );
    }
  }

  async LitFields() {
    const greens = await this.FieldGreens();
    const lit = [...greens.keys()].filter((n) => greens[n] > kLitGreen);
    return { lit, greens: GreensText(greens) };
  }
}

// Records in window.zentavoTold each element the page adds to its live region: the text of a
// paragraph, or the element's name for anything else; and in window.zentavoLifted the page's
// clock when a finger last lifted.
const kRecordAnnouncements = `window.zentavoTold = [];
document.addEventListener("touchend", () => { window.zentavoLifted = Date.now(); }, true);
document.addEventListener("DOMContentLoaded", () => {
  new MutationObserver((changes) => {
    for (const change of changes) {
      for (const node of change.addedNodes) {
        const told = node.nodeName === "P" ? node.textContent : "<" + node.nodeName + ">";
        window.zentavoTold.push(told);
      }
    }
  }).observe(document.getElementById("announcements"), { childList: true });
});`;

// A new tab showing a screen, with screen's size, scale and, for a mobile one, touch.
async function NewTab(chromium, screen) {
  const tab = await chromium.NewTab();
  await tab.page.setViewport({
    width: screen.width,
    height: screen.height,
    deviceScaleFactor: screen.scale,
    isMobile: screen.mobile ?? false,
    hasTouch: screen.mobile ?? false,
  });
  return tab;
}

// Opens the page in a new tab on screen and waits until the program shows its window.
async function OpenPage(chromium, url, screen) {
  const tab = await NewTab(chromium, screen);
  await tab.page.evaluateOnNewDocument(kRecordAnnouncements);
  await tab.page.goto(url, { waitUntil: "load" });
  const state = await tab.WaitUntil(kStateShown, "the page to start or give up");
  assert.equal(state, "running", `the page says "${state}" instead of running`);
  return new ZentavoPage(tab, screen);
}

// Runs body(chromium, url) in a new browser started with flags, with the page served.
async function WithPage(flags, body) {
  const served = await Serve(folder, 0);
  try {
    return await WithChromium(flags, (chromium) => body(chromium, served.url));
  } finally {
    await served.Close();
  }
}

// The form at its size and place, sharp, on a black page; a click or tap lights the numbers
// that the replay tool computes for the same clock, and tells them once.
const kScreenCases = [
  { name: "desktop at 1x, a click", screen: kDesktop, epoch: 1766052000, number: 5 },
  { name: "desktop at 2x, a click", screen: kDesktop2x, epoch: 1766052977, number: 0 },
  { name: "upright phone at 3x, a tap", screen: kPhone, epoch: 1766053333, number: 36 },
];

async function CheckScreen(chromium, url, { screen, epoch, number }) {
  const zentavo = await OpenPage(chromium, url, screen);
  const { page, tab } = zentavo;
  assert.equal(await page.evaluate("document.title"), "Zentavo 1.5", "the title");

  // The form keeps its shape; it is scaled down only to fit a narrower screen.
  const width = Math.min(kFormWidth, screen.width);
  const height = (kFormHeight * width) / kFormWidth;
  const canvas = await zentavo.Canvas();
  // CSS pixels may be fractions; a backing store's size is rounded to whole pixels.
  const near = (a, b) => Math.abs(a - b) <= 0.5;
  const nearStore = (a, b) => Math.abs(a - b) <= 1;
  assert.ok(
    near(canvas.width, width) && near(canvas.height, height),
    `the form is ${canvas.width}x${canvas.height} CSS pixels, not ${width}x${height.toFixed(1)}`,
  );
  assert.ok(
    near(canvas.left, (screen.width - width) / 2) && near(canvas.top, (screen.height - height) / 2),
    `the form's corner is at ${canvas.left},${canvas.top}, ` +
      `not centred on ${screen.width}x${screen.height}`,
  );
  assert.ok(
    nearStore(canvas.storeWidth, width * screen.scale) &&
      nearStore(canvas.storeHeight, height * screen.scale),
    `the canvas holds ${canvas.storeWidth}x${canvas.storeHeight} pixels, ` +
      `not one per device pixel at ${screen.scale}x`,
  );
  const scrollWidth = await page.evaluate("document.documentElement.scrollWidth");
  assert.ok(
    scrollWidth <= screen.width,
    `the page is ${scrollWidth} CSS pixels wide on a ${screen.width} wide screen`,
  );
  const shot = await tab.Screenshot();
  const corners = [0, shot.width - 1, (shot.height - 1) * shot.width, shot.height * shot.width - 1];
  for (const corner of corners) {
    const pixel = [...shot.data.subarray(corner * 4, corner * 4 + 3)];
    assert.deepEqual(pixel, [0, 0, 0], "the page's colour at its corners");
  }

  // The clock runs on a while with nothing happening, and stops at the tool's time 0.
  await zentavo.WaitForBoard();
  const session = new Session(zentavo, epoch);
  await session.Start(kIdleMs);
  assert.deepEqual(await zentavo.Announcements(), [], "what the page told before any click");

  const expected = (await session.Do(`click ${number}`, () => zentavo.Press(number))).lit;
  const shown = await zentavo.LitFields();
  assert.deepEqual(
    shown.lit,
    expected,
    `the fields lit by a press on ${number} (green ${shown.greens})`,
  );
  const thirds = [
    [0, 12],
    [13, 24],
    [25, 36],
  ].map(([low, high]) => shown.lit.filter((n) => n >= low && n <= high));
  assert.deepEqual(
    [shown.lit.length, ...thirds.map((third) => third.length)],
    [18, 6, 6, 6],
    "lit numbers in all, in 0-12, 13-24 and 25-36",
  );

  await tab.AdvanceClock(kIdleMs);
  assert.deepEqual(await zentavo.Announcements(), [PredictionText(expected)], "what the page told");
}

// What a screen reader hears: a prediction, a cleared board, each hit to the 20th, and the
// canvas's name and description.
async function CheckAnnouncements(chromium, url) {
  const zentavo = await OpenPage(chromium, url, kDesktop);
  const { page } = zentavo;
  const labels = await page.evaluate(`(() => {
    const canvas = document.getElementById("screen");
    const region = document.getElementById("announcements");
    const description = document.getElementById(canvas.getAttribute("aria-describedby") || "");
    const box = region.getBoundingClientRect();
    return { label: canvas.getAttribute("aria-label"),
             description: description?.textContent.trim() ?? "",
             role: region.getAttribute("role"), live: region.getAttribute("aria-live"),
             hidden: box.width * box.height <= 1 || getComputedStyle(region).clip !== "auto" };
  })()`);
  assert.equal(labels.label, "Zentavo 1.5", "the canvas's name");
  assert.notEqual(labels.description, "", "the canvas has no description");
  assert.deepEqual(
    [labels.role, labels.live, labels.hidden],
    ["log", "polite", true],
    "the announcements' role, politeness and hiding",
  );

  await zentavo.WaitForBoard();
  const session = new Session(zentavo, 1766054000);
  await session.Start(0);
  const told = [];
  // Does line on the page by act() and in the script, and checks what the page shows and
  // tells afterwards against the tool's state: heard(lit numbers) is what it tells.
  const Step = async (line, act, heard) => {
    const { lit } = await session.Do(line, act);
    const shown = await zentavo.LitFields();
    assert.deepEqual(shown.lit, lit, `the lit fields after "${line}" (green ${shown.greens})`);
    told.push(...heard(lit));
    const said = await zentavo.Announcements();
    // The first sentence that differs, or where one is missing or too many.
    const differs = told.findIndex((sentence, i) => said[i] !== sentence);
    const from = differs < 0 ? told.length : differs;
    assert.deepEqual(
      said.slice(from),
      told.slice(from),
      `what the page told after "${line}", from sentence ${from + 1} on`,
    );
    return lit;
  };

  await Step(
    "click 17",
    () => zentavo.Press(17),
    (lit) => [PredictionText(lit)],
  );
  // Clears in a way a mouse on the form has not: the focus starts in the first number list,
  // six steps before ClearField.
  await page.evaluate(`document.getElementById("screen").focus()`);
  const clear = async () => {
    for (let i = 0; i < 6; ++i) await page.keyboard.press("Tab");
    await page.keyboard.press("Space");
  };
  await Step("clear", clear, () => ["Board cleared."]);

  let lit = await Step(
    "click 4",
    () => zentavo.Press(4),
    (numbers) => [PredictionText(numbers)],
  );
  for (let hits = 1; hits <= 20; ++hits) {
    const number = lit[(7 * hits) % lit.length];
    const heard =
      hits === 1
        ? `Hit on ${number}. Hits: 1. Emotion control: 5 percent.`
        : hits === 20
          ? `Hit on ${number}. Hits: 20. Emotion control: 100 percent, full.`
          : `Hit on ${number}. Hits: ${hits}. Emotion control: ${5 * hits} percent.`;
    lit = await Step(
      `click ${number}`,
      () => zentavo.Press(number),
      (numbers) => [heard, PredictionText(numbers)],
    );
  }
}

// The page names its icons and its web app manifest, and each loads; the manifest lets a phone
// add the page to its home screen as an app of its own.
async function CheckIconsAndManifest(chromium, url) {
  const zentavo = await OpenPage(chromium, url, kDesktop);
  const found = await zentavo.page.evaluate(`(async () => {
    const load = async (href) => {
      const response = await fetch(href);
      return { href, status: response.status, type: response.headers.get("Content-Type") };
    };
    const icons = [...document.querySelectorAll("link[rel~=icon]")].map((link) => link.href);
    const manifestLink = document.querySelector("link[rel=manifest]");
    const manifest = await (await fetch(manifestLink.href)).json();
    const manifestIcons =
      (manifest.icons ?? []).map((icon) => new URL(icon.src, manifestLink.href).href);
    return {
      manifest: manifestLink.getAttribute("href"),
      display: manifest.display,
      name: manifest.name,
      loads: await Promise.all([...icons, ...manifestIcons].map(load)),
      iconCount: icons.length,
      manifestIconCount: manifestIcons.length,
    };
  })()`);
  assert.deepEqual(
    [found.manifest, found.display, found.name],
    ["manifest.webmanifest", "standalone", "Zentavo 1.5"],
    "the manifest, its display and name",
  );
  assert.ok(
    found.iconCount > 0 && found.manifestIconCount > 0,
    "the page or its manifest names no icon",
  );
  for (const { href, status, type } of found.loads) {
    assert.ok(
      status === 200 && /^image\//.test(type),
      `the icon ${href} loads as ${status} ${type}`,
    );
  }
}

// After a first visit the page starts with no network: the service worker serves it.
async function CheckOffline(chromium) {
  const served = await Serve(folder, 0);
  const zentavo = await OpenPage(chromium, served.url, kDesktop);
  await zentavo.tab.WaitUntil(
    "navigator.serviceWorker.getRegistration()" +
      ".then((registration) => registration?.active?.state === 'activated')",
    "an active service worker",
  );
  await served.Close();
  await zentavo.page.setOfflineMode(true);
  await zentavo.page.reload({ waitUntil: "load" });
  const state = await zentavo.tab.WaitUntil(kStateShown, "the page to start offline");
  assert.equal(state, "running", "the page's state offline");
  await zentavo.WaitForBoard();
}

// A browser whose language is German hears the program in German.
async function CheckLanguage(chromium, url) {
  const zentavo = await OpenPage(chromium, url, kDesktop);
  await zentavo.WaitForBoard();
  await zentavo.Press(17);
  const told = await zentavo.tab.WaitUntil(
    "window.zentavoTold.length > 0 && window.zentavoTold",
    "the prediction to be told",
  );
  assert.match(
    told[0],
    /^Vorhersage: (\d+, ){17}\d+\.$/,
    `a German browser is told "${told[0]}", not the prediction in German`,
  );
}

// A browser that lacks what the program needs gets one sentence that says what.
const kUnsupportedCases = [
  { name: "no WebGL", flags: ["--disable-webgl", "--disable-3d-apis"], lacks: "WebGL" },
  {
    name: "no WebAssembly",
    flags: [],
    beforeLoad: "delete globalThis.WebAssembly;",
    lacks: "WebAssembly",
  },
];

async function CheckUnsupported(chromium, url, { beforeLoad, lacks }) {
  const tab = await NewTab(chromium, kDesktop);
  if (beforeLoad) await tab.page.evaluateOnNewDocument(beforeLoad);
  await tab.page.goto(url, { waitUntil: "load" });
  const state = await tab.WaitUntil(kStateShown, "the page to start or give up");
  assert.equal(state, "unsupported", "the page's state");
  const sentence = await tab.page.evaluate(`(() => {
    const sentence = document.getElementById("unsupported");
    return sentence?.checkVisibility() ? sentence.textContent.trim() : null;
  })()`);
  assert.equal(
    sentence,
    `Zentavo cannot run in this browser: it lacks ${lacks}.`,
    "the sentence shown",
  );
}

// Each test starts a browser of its own, with a fresh profile: a first visit is one.
const options = { timeout: kTestTimeoutMs };

describe("the form on a screen, and a press on it", () => {
  for (const screenCase of kScreenCases) {
    test(screenCase.name, options, () =>
      WithPage([], (chromium, url) => CheckScreen(chromium, url, screenCase)),
    );
  }
});

test("the announcements of a prediction, a clear and 20 hits", options, () =>
  WithPage([], CheckAnnouncements),
);

test("the icons and the manifest", options, () => WithPage([], CheckIconsAndManifest));

test("a second visit offline", options, () => WithChromium([], CheckOffline));

test("the announcements in German", options, () =>
  WithPage(["--lang=de-DE", "--accept-lang=de-DE"], CheckLanguage),
);

describe("a browser without what the program needs", () => {
  for (const unsupported of kUnsupportedCases) {
    test(unsupported.name, options, () =>
      WithPage(unsupported.flags, (chromium, url) => CheckUnsupported(chromium, url, unsupported)),
    );
  }
});

// The page's start against the floor: a bare Qt window's page built the same way. Both are
// loaded in pairs in headless Chromium, the order swapping from pair to pair so that a drift in
// the machine's load weighs on both alike, each load a first visit (a browsing context of its
// own: no cache, no service worker). From each load it takes the time from the navigation's
// start to the first frame Chromium composited that shows the window drawn: for the program
// the whole board, for the bare window the form's area covered. Prints the medians of both,
// their ratio program / bare, and the median and spread of the per-pair ratios.
//
//   node bench/browser_launch.mjs BARE_FOLDER PAGE_FOLDER [PAIRS]
//
// PAIRS is 15 unless given.
import os from "node:os";
import process from "node:process";

import { PNG } from "pngjs";

import { BoardDrawnUnlit, FieldGreens, kFormHeight, kFormWidth } from "../tests/browser/board.mjs";
import { WithChromium } from "../tests/browser/chromium.mjs";
import { Serve } from "../tools/browser/serve.mjs";

// A screen a little larger than the form, so that frames are small to make and to read.
const kScreen = { width: 480, height: 240, scale: 1 };
// The page's colour where the form's canvas has not been drawn yet, set for both pages alike:
// the bare window's black would not show against the page's own black.
const kUndrawn = [255, 0, 255];
// Added as soon as the document has its root element, before anything is painted.
const kMarkUndrawn = `new MutationObserver((changes, observer) => {
  if (!document.documentElement) return;
  observer.disconnect();
  const style = document.createElement("style");
  style.textContent = "html, body { background: rgb(${kUndrawn}) !important; }";
  document.documentElement.append(style);
}).observe(document, { childList: true });`;
// How long a load may take before the run fails, in ms.
const kLoadTimeoutMs = 60000;

// The form's area in the frame: the canvas, centred on the screen at its CSS size.
const kCanvas = {
  left: (kScreen.width - kFormWidth) / 2,
  top: (kScreen.height - kFormHeight) / 2,
  width: kFormWidth,
  height: kFormHeight,
};

// Whether no pixel inside the form's area (one pixel in from its edges) still shows the page's
// undrawn colour.
function FormCovered(image) {
  for (
    let row = Math.ceil(kCanvas.top) + 1;
    row < Math.floor(kCanvas.top + kCanvas.height) - 1;
    ++row
  ) {
    for (
      let column = Math.ceil(kCanvas.left) + 1;
      column < Math.floor(kCanvas.left + kCanvas.width) - 1;
      ++column
    ) {
      const at = (row * image.width + column) * 4;
      if (kUndrawn.every((value, i) => Math.abs(image.data[at + i] - value) < 16)) return false;
    }
  }
  return true;
}

const kSubjects = [
  { name: "bare", drawn: FormCovered },
  {
    name: "program",
    drawn: (image) => FormCovered(image) && BoardDrawnUnlit(FieldGreens(image, kCanvas, 1)),
  },
];

// One first visit of url: ms from the navigation's start to the first frame for which drawn
// holds.
async function Load(chromium, url, drawn) {
  const tab = await chromium.NewTab({ isolated: true });
  try {
    await tab.page.setViewport({
      width: kScreen.width,
      height: kScreen.height,
      deviceScaleFactor: kScreen.scale,
    });
    await tab.page.evaluateOnNewDocument(kMarkUndrawn);
    // Each frame of the page's view from now on, as Chromium composites it: time in ms since
    // 1970, png the frame's picture.
    const frames = [];
    tab.session.on("Page.screencastFrame", ({ data, metadata, sessionId }) => {
      tab.session.send("Page.screencastFrameAck", { sessionId }).catch(() => {});
      frames.push({ time: metadata.timestamp * 1000, png: Buffer.from(data, "base64") });
    });
    await tab.session.send("Page.enable");
    await tab.session.send("Page.startScreencast", { format: "png", everyNthFrame: 1 });
    await tab.page.goto(url, { waitUntil: "load", timeout: kLoadTimeoutMs });
    await tab.WaitUntil(
      "document.documentElement.dataset.zentavo",
      "the page to start",
      kLoadTimeoutMs,
    );
    // The frame with the window drawn comes a moment after the program starts, later on a
    // loaded machine: the frames are looked at as they come until it is there.
    const start = await tab.page.evaluate("performance.timeOrigin");
    const images = [];
    let loaded = [];
    let first = -1;
    for (const began = Date.now(); first < 0;) {
      if (Date.now() - began > kLoadTimeoutMs) {
        throw new Error(`no frame of ${url} showed it drawn (${frames.length} frames)`);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
      loaded = frames.filter((frame) => frame.time >= start);
      for (let i = images.length; i < loaded.length; ++i) images.push(PNG.sync.read(loaded[i].png));
      // The first frame drawn after one that showed the page itself, still without the form:
      // earlier frames may show the page before.
      const undrawn = images.findIndex((image) => !FormCovered(image));
      first = images.findIndex((image, i) => undrawn >= 0 && i > undrawn && drawn(image));
    }
    await tab.session.send("Page.stopScreencast");
    return loaded[first].time - start;
  } finally {
    await tab.Close();
  }
}

// The q-quantile (0 <= q <= 1) of values, interpolating between neighbours.
function Quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = q * (sorted.length - 1);
  const below = Math.floor(at);
  if (below + 1 >= sorted.length) return sorted.at(-1);
  return sorted[below] + (at - below) * (sorted[below + 1] - sorted[below]);
}

async function Main([bareFolder, pageFolder, pairsText = "15"]) {
  const pairs = Number(pairsText);
  if (!bareFolder || !pageFolder || !Number.isInteger(pairs) || pairs < 1) {
    console.error("usage: browser_launch.mjs BARE_FOLDER PAGE_FOLDER [PAIRS]");
    process.exit(2);
  }
  const servers = [await Serve(bareFolder, 0), await Serve(pageFolder, 0)];
  const times = [[], []];
  const loadBefore = os.loadavg()[0].toFixed(2);
  try {
    await WithChromium([], async (chromium) => {
      for (let pair = 0; pair < pairs; ++pair) {
        // The bare window goes first in even pairs, the program in odd ones.
        for (const which of pair % 2 === 0 ? [0, 1] : [1, 0]) {
          times[which].push(await Load(chromium, servers[which].url, kSubjects[which].drawn));
        }
      }
    });
  } finally {
    for (const server of servers) await server.Close();
  }
  const ratios = times[1].map((time, i) => time / times[0][i]);
  const format = (value) => value.toFixed(2);
  console.log(
    `${pageFolder} against the bare window ${bareFolder}: ${pairs} pairs, order alternating; ` +
      `load average ${loadBefore} before, ${os.loadavg()[0].toFixed(2)} after`,
  );
  const medians = times.map((values) => Quantile(values, 0.5));
  const columns = [
    ["bare", medians[0].toFixed(0)],
    ["program", medians[1].toFixed(0)],
    ["ratio of medians", `${format(medians[1] / medians[0])}x`],
    ["per pair: median", `${format(Quantile(ratios, 0.5))}x`],
    ["p25-p75", `${format(Quantile(ratios, 0.25))}-${format(Quantile(ratios, 0.75))}`],
    ["min-max", `${format(Math.min(...ratios))}-${format(Math.max(...ratios))}`],
  ];
  const Row = (cells) =>
    cells.map((cell, i) => cell.padStart(Math.max(columns[i][0].length, 9) + 3)).join("");
  console.log(
    "navigation -> first frame drawn, ms".padEnd(36) + Row(columns.map(([head]) => head)),
  );
  console.log(" ".repeat(36) + Row(columns.map(([, value]) => value)));
}

await Main(process.argv.slice(2));

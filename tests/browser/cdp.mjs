// A small client of the DevTools protocol for the browser tests: it starts Debian's chromium
// headless with an empty profile of its own, attaches to a page and drives it. It talks to the
// browser over a pair of pipes, so it needs nothing beyond Node's own modules.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const kChromium = process.env.CHROMIUM || "/usr/bin/chromium";

// What the browser needs to run headless as root on a machine without a GPU or a network, and
// to stay quiet: no first-run pages, no background traffic, no updates.
const kFlags = [
  "--headless=new",
  "--no-sandbox",
  "--disable-gpu",
  // WebGL without a GPU, which the page needs, through Chromium's software renderer, which
  // Chromium offers without this flag only for a while longer.
  "--enable-unsafe-swiftshader",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-default-browser-check",
  // The browser reads commands from its fd 3 and writes answers and events to its fd 4.
  "--remote-debugging-pipe",
];

const kStartTimeoutMs = 30000;
export const kDefaultTimeoutMs = 60000;

function Sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Rejects with an error naming what was awaited when promise takes longer than ms.
export function WithTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms waiting for ${what}`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// The pipes to the browser: every message a JSON text ended by a NUL byte. Commands and events
// of attached pages travel on them too, each marked with its session.
class Connection {
  constructor(input, output) {
    this.input_ = input;
    this.output_ = output;
    this.nextId_ = 1;
    this.pending_ = new Map();
    this.listeners_ = new Set();
    this.closed_ = null;
    // The bytes of a message whose NUL has not come yet.
    this.partial_ = [];
    output.on("data", (chunk) => this.Read(chunk));
    output.on("close", () => this.Fail(new Error("the browser closed the connection")));
    // A pipe to a browser that has ended fails (EPIPE, ECONNRESET); so do the commands on it.
    for (const pipe of [input, output]) {
      pipe.on("error", (error) =>
        this.Fail(new Error(`the pipe to the browser failed: ${error.message}`)),
      );
    }
  }

  // Splits the bytes read into messages at their NULs. A message may come in many chunks, and
  // a character of it may be cut between two.
  Read(chunk) {
    let start = 0;
    for (let end = chunk.indexOf(0); end !== -1; end = chunk.indexOf(0, start)) {
      this.partial_.push(chunk.subarray(start, end));
      const text = Buffer.concat(this.partial_).toString("utf8");
      this.partial_ = [];
      start = end + 1;
      this.Receive(JSON.parse(text));
    }
    if (start < chunk.length) this.partial_.push(chunk.subarray(start));
  }

  Receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending_.get(message.id);
      if (!waiting) return;
      this.pending_.delete(message.id);
      if (message.error) {
        waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      } else {
        waiting.resolve(message.result);
      }
      return;
    }
    for (const listener of [...this.listeners_]) listener(message);
  }

  Fail(error) {
    this.closed_ ??= error;
    for (const waiting of this.pending_.values()) waiting.reject(error);
    this.pending_.clear();
  }

  // Resolves to the command's result; rejects with its error, or when no answer comes in ms.
  Send(method, params = {}, sessionId = undefined, ms = kDefaultTimeoutMs) {
    if (this.closed_) return Promise.reject(this.closed_);
    const id = this.nextId_++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    const answer = new Promise((resolve, reject) => {
      this.pending_.set(id, { method, resolve, reject });
      this.input_.write(`${JSON.stringify(message)}\0`);
    });
    return WithTimeout(answer, ms, method).finally(() => this.pending_.delete(id));
  }

  // Calls listener with every event ({method, params, sessionId}); returns the function that
  // removes it.
  Listen(listener) {
    this.listeners_.add(listener);
    return () => this.listeners_.delete(listener);
  }

  Close() {
    this.input_.destroy();
    this.output_.destroy();
  }
}

// A page target attached with a flat session. Its console messages and uncaught exceptions
// are kept in messages, for a failing test to show.
export class Page {
  constructor(connection, sessionId, targetId) {
    this.connection_ = connection;
    this.sessionId_ = sessionId;
    this.targetId = targetId;
    this.messages = [];
    connection.Listen((event) => {
      if (event.sessionId !== sessionId) return;
      if (event.method === "Runtime.consoleAPICalled") {
        const text = event.params.args.map((arg) => arg.value ?? arg.description ?? arg.type);
        this.messages.push(`console.${event.params.type}: ${text.join(" ")}`);
      } else if (event.method === "Runtime.exceptionThrown") {
        const details = event.params.exceptionDetails;
        this.messages.push(`exception: ${details.exception?.description ?? details.text}`);
      } else if (event.method === "Log.entryAdded") {
        this.messages.push(`${event.params.entry.level}: ${event.params.entry.text}`);
      }
    });
  }

  Send(method, params = {}) {
    return this.connection_.Send(method, params, this.sessionId_);
  }

  // The first event of this page named method for which accept(params) holds, within ms. Call
  // it before what causes the event, and await it after.
  WaitForEvent(method, accept = () => true, ms = kDefaultTimeoutMs) {
    let stop;
    const event = new Promise((resolve) => {
      stop = this.connection_.Listen((message) => {
        if (
          message.sessionId === this.sessionId_ &&
          message.method === method &&
          accept(message.params)
        ) {
          resolve(message.params);
        }
      });
    });
    return WithTimeout(event, ms, method).finally(stop);
  }

  // Loads url and resolves once its load event has fired.
  async Navigate(url, ms = kDefaultTimeoutMs) {
    const loaded = this.WaitForEvent("Page.loadEventFired", () => true, ms);
    const result = await this.Send("Page.navigate", { url });
    if (result.errorText) {
      loaded.catch(() => {});
      throw new Error(`cannot load ${url}: ${result.errorText}`);
    }
    await loaded;
  }

  async Reload(ms = kDefaultTimeoutMs) {
    const loaded = this.WaitForEvent("Page.loadEventFired", () => true, ms);
    await this.Send("Page.reload", { ignoreCache: false });
    await loaded;
  }

  // The value of a JavaScript expression in the page, awaited when it is a promise.
  async Evaluate(expression) {
    const result = await this.Send("Runtime.evaluate", {
      expression,
      returnByValue: true,
      awaitPromise: true,
    });
    if (result.exceptionDetails) {
      const details = result.exceptionDetails;
      throw new Error(`${expression}: ${details.exception?.description ?? details.text}`);
    }
    return result.result.value;
  }

  // Resolves to the first truthy value of expression, evaluated every 100 ms of real time;
  // what names it in the error when none comes within ms.
  async WaitUntil(expression, what = expression, ms = kDefaultTimeoutMs) {
    const end = Date.now() + ms;
    for (;;) {
      const value = await this.Evaluate(expression);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
      await Sleep(100);
    }
  }

  // Emulates a screen of width x height CSS pixels at scale CSS-to-device pixels; a mobile
  // screen also has a touch screen instead of a mouse.
  async EmulateScreen({ width, height, scale, mobile = false }) {
    await this.Send("Emulation.setDeviceMetricsOverride", {
      width,
      height,
      deviceScaleFactor: scale,
      mobile,
      screenWidth: width,
      screenHeight: height,
    });
    await this.Send("Emulation.setTouchEmulationEnabled", {
      enabled: mobile,
      maxTouchPoints: mobile ? 5 : 1,
    });
  }

  // A left click at (x, y) in CSS pixels of the viewport: move, press, release.
  async Click(x, y) {
    const common = { x, y, button: "left", clickCount: 1 };
    await this.Send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    await this.Send("Input.dispatchMouseEvent", { type: "mousePressed", buttons: 1, ...common });
    await this.Send("Input.dispatchMouseEvent", { type: "mouseReleased", buttons: 0, ...common });
  }

  // A tap of one finger at (x, y) in CSS pixels; needs touch emulation.
  async Tap(x, y) {
    const point = { x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 };
    await this.Send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await this.Send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  // Presses and releases a key, e.g. {key: "Tab", code: "Tab", keyCode: 9}, with modifiers
  // as the protocol counts them (8: Shift).
  async Key({ key, code, keyCode, text, modifiers = 0 }) {
    const common = {
      key,
      code,
      windowsVirtualKeyCode: keyCode,
      nativeVirtualKeyCode: keyCode,
      modifiers,
    };
    await this.Send("Input.dispatchKeyEvent", {
      type: text ? "keyDown" : "rawKeyDown",
      text,
      ...common,
    });
    await this.Send("Input.dispatchKeyEvent", { type: "keyUp", ...common });
  }

  // The viewport as shown, decoded: {width, height, data} with 4 bytes (RGBA) per device
  // pixel, rows top to bottom.
  async Screenshot() {
    const { data } = await this.Send("Page.captureScreenshot", { format: "png" });
    return DecodePng(Buffer.from(data, "base64"));
  }

  // Calls onFrame({time, png}) for each frame of the page's view from now on, as Chromium
  // composites it: time in ms since 1970, png the frame's picture.
  async StartScreencast(onFrame) {
    this.stopScreencast_ = this.connection_.Listen((message) => {
      if (message.sessionId !== this.sessionId_ || message.method !== "Page.screencastFrame")
        return;
      this.Send("Page.screencastFrameAck", { sessionId: message.params.sessionId }).catch(() => {});
      onFrame({
        time: message.params.metadata.timestamp * 1000,
        png: Buffer.from(message.params.data, "base64"),
      });
    });
    await this.Send("Page.startScreencast", { format: "png", everyNthFrame: 1 });
  }

  async StopScreencast() {
    await this.Send("Page.stopScreencast");
    this.stopScreencast_?.();
  }

  // Cuts the page's network (offline = true) or gives it back. A service worker still answers
  // the page's requests from its cache, as it does on a device without a network.
  async SetOffline(offline) {
    await this.Send("Network.enable");
    await this.Send("Network.setBypassServiceWorker", { bypass: false });
    await this.Send("Network.emulateNetworkConditions", {
      offline,
      latency: 0,
      downloadThroughput: -1,
      uploadThroughput: -1,
    });
  }

  // Runs source in every document this page loads from now on, before the document's own
  // scripts.
  async AddScriptBeforeLoad(source) {
    await this.Send("Page.addScriptToEvaluateOnNewDocument", { source });
  }

  // Stops the page's clock at epochMs (ms since 1970): Date.now() reads it, and
  // performance.now() and timers stand still, until AdvanceClock.
  async PauseClock(epochMs) {
    await this.Send("Emulation.setVirtualTimePolicy", {
      policy: "pause",
      initialVirtualTime: epochMs / 1000,
    });
  }

  // Lets the stopped clock run for ms of virtual time, in which the page's timers fire at
  // their due times as fast as the page can run them, and waits until it stops again.
  async AdvanceClock(ms) {
    const expired = this.WaitForEvent("Emulation.virtualTimeBudgetExpired");
    await this.Send("Emulation.setVirtualTimePolicy", { policy: "advance", budget: ms });
    await expired;
  }
}

// Makes an interrupt or a termination end the process through its "exit" handlers, which end
// the browsers it started.
function StopOnSignals() {
  if (process.listenerCount("SIGINT") > 0) return;
  process.once("SIGINT", () => process.exit(130));
  process.once("SIGTERM", () => process.exit(143));
}

// Debian's chromium, headless, with a new empty profile that goes when it closes.
export class Browser {
  constructor(process, profile, connection) {
    this.process_ = process;
    this.profile_ = profile;
    this.connection_ = connection;
  }

  // Starts the browser with extraFlags after the usual ones (e.g. ["--disable-webgl"]).
  static async Launch(extraFlags = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zentavo-chromium-"));
    const child = spawn(
      kChromium,
      [...kFlags, `--user-data-dir=${profile}`, ...extraFlags, "about:blank"],
      {
        stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
      },
    );
    let stderr = "";
    child.stderr.on("data", (chunk) => {
      stderr = (stderr + chunk).slice(-4000);
    });
    const browser = new Browser(child, profile, new Connection(child.stdio[3], child.stdio[4]));
    child.on("error", (error) => browser.connection_.Fail(error));
    child.on("exit", (code, signal) =>
      browser.connection_.Fail(new Error(`chromium ended (${signal ?? `exit code ${code}`})`)),
    );
    // A test that exits early leaves no browser and no profile behind.
    browser.onExit_ = () => {
      child.kill("SIGKILL");
      fs.rmSync(profile, { recursive: true, force: true });
    };
    process.once("exit", browser.onExit_);
    StopOnSignals();
    // A command waits in the pipe until the browser has started: the first answer says it has.
    // A browser that cannot start says why on its stderr.
    try {
      await browser.connection_.Send("Browser.getVersion", {}, undefined, kStartTimeoutMs);
      return browser;
    } catch (error) {
      await browser.Close();
      throw new Error(`chromium did not start: ${error.message}\n${stderr}`);
    }
  }

  Send(method, params = {}) {
    return this.connection_.Send(method, params);
  }

  // A new tab, attached, with its page, runtime and log events on. An isolated tab lies in a
  // browsing context of its own, sharing no cache, storage or service worker with any other:
  // each of its visits is a first one.
  async NewPage({ isolated = false } = {}) {
    const browserContextId = isolated
      ? (await this.Send("Target.createBrowserContext")).browserContextId
      : undefined;
    const { targetId } = await this.Send("Target.createTarget", {
      url: "about:blank",
      browserContextId,
    });
    const { sessionId } = await this.Send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this.connection_, sessionId, targetId);
    page.browserContextId = browserContextId;
    await page.Send("Page.enable");
    await page.Send("Runtime.enable");
    await page.Send("Log.enable");
    return page;
  }

  async ClosePage(page) {
    await this.Send("Target.closeTarget", { targetId: page.targetId });
    if (page.browserContextId) {
      await this.Send("Target.disposeBrowserContext", { browserContextId: page.browserContextId });
    }
  }

  // Ends the browser, whatever state it is in, and removes its profile.
  async Close() {
    process.removeListener("exit", this.onExit_);
    await WithTimeout(this.Send("Browser.close"), 5000, "Browser.close").catch(() => {});
    this.connection_.Close();
    const ended = new Promise((resolve) => {
      if (this.process_.exitCode !== null || this.process_.signalCode !== null) resolve();
      else this.process_.once("exit", resolve);
    });
    await WithTimeout(ended, 5000, "chromium to end").catch(() => {
      this.process_.kill("SIGKILL");
      return ended;
    });
    fs.rmSync(this.profile_, { recursive: true, force: true, maxRetries: 3 });
  }
}

// Runs body(browser) with a browser launched with extraFlags, and closes the browser after it
// whether body succeeds or throws.
export async function WithBrowser(extraFlags, body) {
  const browser = await Browser.Launch(extraFlags);
  try {
    return await body(browser);
  } finally {
    await browser.Close();
  }
}

// Decodes a PNG of 8-bit greyscale, RGB or RGBA, not interlaced, to RGBA: what Chromium's
// screenshots are.
export function DecodePng(png) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (!png.subarray(0, 8).equals(signature)) throw new Error("not a PNG");
  let width = 0;
  let height = 0;
  let channels = 0;
  const compressed = [];
  for (let at = 8; at + 8 <= png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const chunk = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      const [depth, colour, , , interlace] = chunk.subarray(8, 13);
      channels = { 0: 1, 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0) {
        throw new Error(
          `unsupported PNG: depth ${depth}, colour type ${colour}, interlace ${interlace}`,
        );
      }
    } else if (type === "IDAT") {
      compressed.push(chunk);
    } else if (type === "IEND") {
      break;
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  if (raw.length < height * (stride + 1)) throw new Error("truncated PNG");
  const rows = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = y * stride;
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[out + x - channels] : 0;
      const up = y > 0 ? rows[out + x - stride] : 0;
      const upLeft = y > 0 && x >= channels ? rows[out + x - stride - channels] : 0;
      rows[out + x] = (line[x] + Unfilter(filter, left, up, upLeft)) & 0xff;
    }
  }
  const data = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    const pixel = rows.subarray(i * channels, (i + 1) * channels);
    const [r, g, b] = channels === 1 ? [pixel[0], pixel[0], pixel[0]] : pixel;
    data.set([r, g, b, channels === 4 ? pixel[3] : 255], i * 4);
  }
  return { width, height, data };
}

// What a filter added to a byte, from its neighbours to the left, above and above left.
function Unfilter(filter, left, up, upLeft) {
  switch (filter) {
    case 0:
      return 0;
    case 1:
      return left;
    case 2:
      return up;
    case 3:
      return (left + up) >> 1;
    case 4: {
      const estimate = left + up - upLeft;
      const toLeft = Math.abs(estimate - left);
      const toUp = Math.abs(estimate - up);
      const toUpLeft = Math.abs(estimate - upLeft);
      if (toLeft <= toUp && toLeft <= toUpLeft) return left;
      return toUp <= toUpLeft ? up : upLeft;
    }
    default:
      throw new Error(`bad PNG filter ${filter}`);
  }
}

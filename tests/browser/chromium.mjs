// Debian's Chromium for the browser tests and the page's start-up benchmark, driven through
// puppeteer-core: headless, with an empty profile of its own, over Chromium's DevTools pipe.
import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

const kChromium = process.env.CHROMIUM || "/usr/bin/chromium";

// What the browser needs, beside puppeteer's own flags, to run headless as root on a machine
// without a GPU or a network, and to stay quiet: no first-run pages, no background traffic, no
// updates.
const kFlags = [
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
];

const kStartTimeoutMs = 30000;
const kDefaultTimeoutMs = 60000;
// The page messages shown beside a failure.
const kMessagesShown = 40;

// A tab of the browser: the puppeteer page, a DevTools session of its own for what puppeteer
// has no call for (the page's virtual clock, its log, the screencast), and what it logged.
class Tab {
  constructor(page, session, context) {
    this.page = page;
    this.session = session;
    this.context_ = context;
    this.messages = [];
    page.on("console", (message) =>
      this.messages.push(`console.${message.type()}: ${message.text()}`),
    );
    page.on("pageerror", (error) => this.messages.push(`exception: ${error.message}`));
    session.on("Log.entryAdded", ({ entry }) =>
      this.messages.push(`${entry.level}: ${entry.text}`),
    );
  }

  // The viewport as shown, decoded: {width, height, data} with 4 bytes (RGBA) per device
  // pixel, rows top to bottom.
  async Screenshot() {
    return PNG.sync.read(Buffer.from(await this.page.screenshot({ type: "png" })));
  }

  // Resolves to the first truthy value of expression, evaluated in the page every 100 ms of
  // real time; what names it in the error when none comes within ms.
  async WaitUntil(expression, what = expression, ms = kDefaultTimeoutMs) {
    try {
      const value = await this.page.waitForFunction(expression, { polling: 100, timeout: ms });
      return await value.jsonValue();
    } catch (error) {
      throw new Error(`waiting for ${what}: ${error.message}`, { cause: error });
    }
  }

  // Stops the page's clock at epochMs (ms since 1970): Date.now() reads it, and
  // performance.now() and timers stand still, until AdvanceClock.
  async PauseClock(epochMs) {
    await this.session.send("Emulation.setVirtualTimePolicy", {
      policy: "pause",
      initialVirtualTime: epochMs / 1000,
    });
  }

  // Lets the stopped clock run for ms of virtual time, in which the page's timers fire at
  // their due times as fast as the page can run them, and waits until it stops again.
  async AdvanceClock(ms) {
    let timer;
    const expired = new Promise((resolve, reject) => {
      this.session.once("Emulation.virtualTimeBudgetExpired", resolve);
      timer = setTimeout(
        () => reject(new Error(`${ms} ms of virtual time did not pass in ${kDefaultTimeoutMs} ms`)),
        kDefaultTimeoutMs,
      );
    });
    try {
      await this.session.send("Emulation.setVirtualTimePolicy", { policy: "advance", budget: ms });
      await expired;
    } finally {
      clearTimeout(timer);
    }
  }

  async Close() {
    await this.page.close();
    await this.context_?.close();
  }
}

// A running browser and the tabs it opened.
class Chromium {
  constructor(browser) {
    this.browser = browser;
    this.tabs = [];
  }

  // A new tab. An isolated tab lies in a browsing context of its own, sharing no cache,
  // storage or service worker with any other: each of its visits is a first one.
  async NewTab({ isolated = false } = {}) {
    const context = isolated ? await this.browser.createBrowserContext() : null;
    const page = await (context ?? this.browser).newPage();
    page.setDefaultTimeout(kDefaultTimeoutMs);
    const session = await page.createCDPSession();
    await session.send("Log.enable");
    const tab = new Tab(page, session, context);
    this.tabs.push(tab);
    return tab;
  }

  // What the tab opened last logged, for a failure to show.
  LastMessages() {
    return this.tabs.at(-1)?.messages.slice(-kMessagesShown) ?? [];
  }
}

// Runs body(chromium) with Debian's Chromium started headless with extraFlags after the usual
// ones (e.g. ["--disable-webgl"]) and a new empty profile, and closes it after, whether body
// succeeds or throws. A failure's message ends with what the last tab opened logged.
export async function WithChromium(extraFlags, body) {
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    pipe: true,
    args: [...kFlags, ...extraFlags],
    defaultViewport: null,
    timeout: kStartTimeoutMs,
  });
  const chromium = new Chromium(browser);
  try {
    return await body(chromium);
  } catch (error) {
    const messages = chromium.LastMessages();
    if (messages.length > 0 && error instanceof Error) {
      error.message += `\nwhat the page logged last:\n${messages.map((m) => `  ${m}`).join("\n")}`;
    }
    throw error;
  } finally {
    await browser.close();
  }
}

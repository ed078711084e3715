// What the browser tests share: the page's server, the system's headless Chromium, the game's
// state as the page reports it, and a finger made of DevTools touch events.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { createInterface } from "node:readline";
import path from "node:path";
import { fileURLToPath } from "node:url";

import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const site = process.env.FS_WEB_SITE ?? path.join(root, "build/web/site");

// Software WebGL draws a frame in tens of milliseconds at this size; a phone's viewport.
export const viewport = { width: 270, height: 480, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// The page's server, on a free port of 127.0.0.1, from scripts/serve-web.py.
export async function startServer() {
  const child = spawn("/usr/bin/python3", [path.join(root, "scripts/serve-web.py"), site, "--port", "0", "--quiet"],
                      { stdio: ["ignore", "pipe", "inherit"] });
  const lines = createInterface({ input: child.stdout });
  const [line] = await once(lines, "line");
  const url = line.match(/(http:\/\/\S+)/)?.[1];
  if (!url) throw new Error(`the server said: ${line}`);
  return { url, stop: () => child.kill() };
}

// The system's Chromium, headless; never a downloaded browser.
export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.FS_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--ignore-gpu-blocklist", "--disable-background-timer-throttling",
           "--disable-renderer-backgrounding"],
  });
}

// A new page of `browser` (or of a browser context) on the game; `prepare`, when given, runs in
// the page before any of its own scripts, with `argument` spread into it.
export async function openPage(browser, url, prepare, argument = []) {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.on("console", (message) => page.consoleLines.push(`${message.type()}: ${message.text()}`));
  page.on("pageerror", (error) => page.consoleLines.push(`pageerror: ${error.message}`));
  await page.setViewport(viewport);
  // Headless Chromium lets any page play sound; a phone's browser starts an audio context
  // suspended until a gesture. The page gets the phone's rule.
  await page.evaluateOnNewDocument(() => {
    const Native = window.AudioContext;
    window.AudioContext = class extends Native {
      constructor(...options) {
        super(...options);
        this.suspend();
      }
    };
  });
  if (prepare) await page.evaluateOnNewDocument(prepare, ...argument);
  await page.goto(url);
  return page;
}

export async function state(page) {
  return page.evaluate(() => (window.Module && Module.calledRun
    ? JSON.parse(Module.UTF8ToString(Module._fs_state())) : null));
}

// Polls the game's state until `accept` holds; fails with the last state seen and the console.
export async function waitFor(page, what, accept, timeoutMs = 30000) {
  const start = Date.now();
  let last = null;
  while (Date.now() - start < timeoutMs) {
    last = await state(page).catch(() => null);
    if (last && accept(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}\n` +
                  page.consoleLines.slice(-20).join("\n"));
}

// Until the game has run at least `count` more frames.
export async function frames(page, count = 1) {
  const start = (await state(page)).frames;
  return waitFor(page, `${count} frames`, (s) => s.frames >= start + count);
}

// Touches as a phone sends them. Each change of the fingers is followed by at least one frame,
// so the game sees every press, move and release.
export class Fingers {
  constructor(page) {
    this.page = page;
    this.down = new Map();
  }
  async session() {
    this.client ??= await this.page.createCDPSession();
    return this.client;
  }
  async send(type) {
    const points = [...this.down].map(([id, [x, y]]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 }));
    await (await this.session()).send("Input.dispatchTouchEvent", { type, touchPoints: points });
    await frames(this.page, 1);
  }
  async press(id, [x, y]) {
    this.down.set(id, [x, y]);
    await this.send("touchStart");
  }
  async move(id, [x, y]) {
    this.down.set(id, [x, y]);
    await this.send("touchMove");
  }
  async release(id) {
    this.down.delete(id);
    await this.send("touchEnd");
  }
  async tap(point) {
    await this.press(0, point);
    await this.release(0);
  }
}

// The colour of the page's pixel at a CSS point, from a screenshot (the canvas keeps no frame
// of its own to read back).
export async function pixels(page, points) {
  const shot = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (data, at) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return at.map(([x, y]) => [...context.getImageData(Math.round(x), Math.round(y), 1, 1).data].slice(0, 3));
  }, shot, points);
}

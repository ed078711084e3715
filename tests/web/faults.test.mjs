// The page when things go wrong: no WebGL2, a damaged stored table, storage that refuses every
// write, and a fault inside a frame. Each case gets a fresh browser profile of its own.
import assert from "node:assert/strict";
import { after, afterEach, before, describe, test } from "node:test";

import { Fingers, launchBrowser, openPage, startServer, state, waitFor } from "./harness.mjs";

const KEY = "firecracker-square.prefs";

describe("the page when something fails", () => {
  let server;
  let browser;
  let context = null;

  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
  });

  // One page at a time: a page left open would share the software renderer with the next one.
  afterEach(async () => {
    await context?.close();
    context = null;
  });

  after(async () => {
    await browser?.close();
    server?.stop();
  });

  // A page in a profile of its own; `prepare` runs in the page before any of its scripts.
  async function freshPage(prepare, argument) {
    context = await browser.createBrowserContext();
    return openPage(context, server.url, prepare, argument);
  }

  const loaderText = (page) => page.evaluate(() => {
    const loader = document.getElementById("loader");
    return getComputedStyle(loader).display === "none" ? "" : loader.textContent;
  });

  test("without WebGL2 the page says so in plain words", async () => {
    const page = await freshPage(() => {
      const native = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : native.call(this, kind, ...rest);
      };
    });
    await page.waitForFunction(() => document.getElementById("loader").classList.contains("failed"),
                               { timeout: 15000 });
    assert.match(await loaderText(page), /no WebGL2/);
    assert.equal(await state(page), null, "the game did not start");
  });

  test("a damaged stored table is kept aside and the game starts afresh", async () => {
    const damaged = '{"format": 1, "prefs": {"Coins": 5';
    const page = await freshPage((key, text) => {
      if (!sessionStorage.getItem("seeded")) {
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem(key, text);
      }
    }, [KEY, damaged]);
    const started = await waitFor(page, "the home panel", (s) => s.home);
    assert.equal(started.coins, 0);
    const errors = page.consoleLines.filter((line) => line.startsWith("error:"));
    assert.equal(errors.length, 1, errors.join("\n"));
    assert.match(errors[0], /damaged.*kept aside/);
    const aside = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.includes(".corrupt-")));
    assert.equal(aside.length, 1);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), damaged);
  });

  test("storage that refuses every write leaves the game playable with one warning", async () => {
    const page = await freshPage(() => {
      Storage.prototype.setItem = function () {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    });
    const home = await waitFor(page, "the home panel", (s) => s.home && s.points.play);
    await new Fingers(page).tap(home.points.play);
    const playing = await waitFor(page, "the level", (s) => !s.home && s.level && !s.stopped);
    assert.equal(playing.storageInMemoryOnly, true);
    const warnings = page.consoleLines.filter((line) => /QuotaExceededError/.test(line));
    assert.equal(warnings.length, 1, page.consoleLines.join("\n"));
    assert.match(warnings[0], /^warn/);
  });

  test("the back key (Escape) on the home panel leaves the game and says so", async () => {
    const page = await freshPage();
    await waitFor(page, "the home panel", (s) => s.home);
    // The back key acts on its release, as a phone's does.
    await page.keyboard.press("Escape");
    await waitFor(page, "the game to end", (s) => s.stopped, 10000);
    assert.match(await loaderText(page), /You left the game/);
    assert.ok(!page.consoleLines.some((line) => line.startsWith("error:")), page.consoleLines.join("\n"));
  });

  test("a fault in a frame stops the game with its message and stores nothing of that frame",
    async () => {
      const page = await freshPage();
      const home = await waitFor(page, "the home panel", (s) => s.home);
      // Read and armed in one task, so that no frame runs (and stores) between the two: the
      // home panel's first frames may still be writing the defaults.
      const storedBefore = await page.evaluate((key) => {
        const stored = localStorage.getItem(key);
        Module._fs_fault_in_next_frame();
        return stored;
      }, KEY);
      const stopped = await waitFor(page, "the stop", (s) => s.stopped);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal((await state(page)).frames, stopped.frames, "no frame runs after the fault");
      assert.match(await loaderText(page), /The game stopped: a fault asked for by the diagnostics/);
      assert.ok(page.consoleLines.some((line) => /^error: .*the game stopped: a fault asked for by the diagnostics/.test(line)),
                page.consoleLines.join("\n"));
      // Leaving the page, when a running game stores what its frame left pending, stores
      // nothing either: the faulty frame's coins never land.
      await page.evaluate(() => window.dispatchEvent(new Event("beforeunload")));
      const storedAfter = await page.evaluate((key) => localStorage.getItem(key), KEY);
      assert.equal(storedAfter, storedBefore);
      assert.ok(!/"Coins":\s*1\d{6}/.test(storedAfter ?? ""), storedAfter);
    });
});

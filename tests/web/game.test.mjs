// The browser build played as a phone plays it: touch events into the system's headless Chromium,
// judged by the game's state (software WebGL is slow, so few frames and no timings).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { Fingers, frames, launchBrowser, openPage, pixels, startServer, state, waitFor } from "./harness.mjs";

const near = ([x, y], [dx, dy]) => [x + dx, y + dy];

describe("the game in a phone's browser", () => {
  let server;
  let browser;
  let page;
  let fingers;

  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
    page = await openPage(browser, server.url);
    fingers = new Fingers(page);
  });

  after(async () => {
    await browser?.close();
    server?.stop();
  });

  test("the page loads and draws the home panel in its colours", async () => {
    const home = await waitFor(page, "the home panel", (s) => s.home && s.points.play && s.points.store);
    await frames(page, 2);
    const loaderShown = await page.evaluate(() => getComputedStyle(document.getElementById("loader")).display);
    assert.equal(loaderShown, "none", "the page's loading screen gave way to the game");
    // Beside the buttons' labels and icons, where their faces show; the sky above the title.
    const { play, store, gift } = home.points;
    const [playColour, storeColour, giftColour, skyColour] =
      await pixels(page, [near(play, [-45, 0]), near(store, [-14, 0]), near(gift, [-14, 0]), [135, 12]]);
    const [r, g, b] = playColour;
    assert.ok(r > 200 && g > 80 && g < 210 && b < 100, `PLAY is orange, not ${playColour}`);
    assert.ok(storeColour[1] > storeColour[0] + 40 && storeColour[1] > storeColour[2] + 40,
              `the store button is green, not ${storeColour}`);
    assert.ok(giftColour[2] > giftColour[1] + 40 && giftColour[0] > giftColour[1],
              `the gift button is purple, not ${giftColour}`);
    assert.ok(skyColour[2] > skyColour[0] + 40, `the sky is blue, not ${skyColour}`);
  });

  test("a tap on PLAY starts a level, and starts the sound", async () => {
    const home = await waitFor(page, "the home panel", (s) => s.home && s.points.play);
    assert.notEqual(home.audio, "running", "audio waits for a gesture");
    await fingers.tap(home.points.play);
    const level = await waitFor(page, "the level", (s) => !s.home && s.level && s.points.lighter && s.points.fuse);
    assert.equal(level.lit, false);
    const sounding = await waitFor(page, "the audio context to run", (s) => s.audio !== "suspended", 5000);
    assert.equal(sounding.audio, "running");

    // The page hidden (another tab, the phone locked): silent; shown again: sound again.
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
      Object.defineProperty(document, "visibilityState", { configurable: true,
                                                           get: () => (value ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    await waitFor(page, "the audio to suspend", (s) => s.audio === "suspended", 5000);
    await setHidden(false);
    await waitFor(page, "the audio to resume", (s) => s.audio === "running", 5000);
  });

  test("the lighter's flame dragged to the fuse lights it, a pinch turns the view, the level completes",
    async () => {
      let s = await state(page);
      let at = s.points.lighter;
      await fingers.press(0, at);
      for (let step = 0; step < 80 && !s.lit; ++step) {
        // The lighter follows the finger one to one: the finger moves by the flame's gap to the fuse.
        const gap = [s.points.fuse[0] - s.points.flame[0], s.points.fuse[1] - s.points.flame[1]];
        const length = Math.hypot(gap[0], gap[1]);
        const scale = length > 12 ? 12 / length : 1;
        at = near(at, [gap[0] * scale, gap[1] * scale]);
        await fingers.move(0, at);
        s = await state(page);
      }
      assert.ok(s.lit, "the fuse is lit");
      await fingers.release(0);

      const before = (await state(page)).camera;
      const centre = [135, 240];
      await fingers.press(1, near(centre, [-30, 0]));
      await fingers.press(2, near(centre, [30, 0]));
      for (let spread = 40; spread <= 100; spread += 15) {
        fingers.down.set(1, near(centre, [-spread, 0]));
        await fingers.move(2, near(centre, [spread, 0]));
      }
      await fingers.release(1);
      await fingers.release(2);
      const afterPinch = (await state(page)).camera;
      assert.notDeepEqual(afterPinch, before, "the pinch changed the camera");

      await waitFor(page, "the level to complete", (s) => s.levelComplete && s.points.noThanks, 90000);
    });

  test("the coins earned are stored and survive a reload", async () => {
    const popup = await state(page);
    await fingers.tap(popup.points.noThanks);
    const paid = await waitFor(page, "the payout", (s) => s.coins > 0 && !s.levelComplete, 30000);
    await page.reload();
    const reloaded = await waitFor(page, "the game after the reload", (s) => s.frames > 2);
    assert.equal(reloaded.coins, paid.coins);
    assert.equal(reloaded.storageInMemoryOnly, false);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("firecracker-square.prefs")));
    assert.equal(stored.format, 1);
    assert.equal(stored.prefs.Coins, paid.coins, "the coins are a stored integer");
  });

  test("with the network cut, a reload starts the game from the service worker's cache", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await waitFor(page, "the service worker to control the page", () => true);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
    const build = await page.evaluate(() => window.firecrackerBuild);
    const caches = await page.evaluate(() => caches.keys());
    assert.deepEqual(caches, [`firecracker-square-${build}`], "one cache, named after this build");
    // Both cuts: the browser's offline emulation, and no server behind it either.
    await page.setOfflineMode(true);
    server.stop();
    try {
      await page.reload();
      const offline = await waitFor(page, "the game offline", (s) => s.frames > 2 && !s.stopped);
      assert.ok(offline.coins > 0, "the store came back offline too");
      assert.equal(await page.evaluate(() => window.firecrackerBuild), build);
      const uncached = await page.evaluate(() => fetch("not-cached.txt").then(() => "answered", () => "failed"));
      assert.equal(uncached, "failed", "nothing outside the cache answers");
    } finally {
      await page.setOfflineMode(false);
    }
  });
});

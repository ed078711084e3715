// The photo mode in a phone's browser: P (or the camera button) opens it, the game's time stands
// still, and the shutter offers the picture as a download named as the desktop names its own.
import assert from "node:assert/strict";
import { mkdtemp, readdir, rm, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { Fingers, frames, launchBrowser, openPage, startServer, state, waitFor } from "./harness.mjs";

describe("the photo mode in a phone's browser", () => {
  let server;
  let browser;
  let page;
  let fingers;
  let downloads;

  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
    page = await openPage(browser, server.url);
    fingers = new Fingers(page);
    downloads = await mkdtemp(path.join(tmpdir(), "firecracker-downloads-"));
    const client = await page.createCDPSession();
    await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  });

  after(async () => {
    await browser?.close();
    server?.stop();
    if (downloads) await rm(downloads, { recursive: true, force: true });
  });

  test("P opens it in a level, the time stands still, the shutter offers the picture", async () => {
    const home = await waitFor(page, "the home panel", (s) => s.home && s.points.play);
    assert.equal(home.points.photo, undefined, "no camera button on the home panel");
    await fingers.tap(home.points.play);
    await waitFor(page, "the level with the camera button", (s) => !s.home && s.level && s.points.photo);

    await page.keyboard.press("KeyP");
    const open = await waitFor(page, "the photo mode", (s) => s.photo && s.points.shutter, 10000);
    await frames(page, 10);
    const still = await state(page);
    assert.equal(still.gameTime, open.gameTime, "the game's time stands still");

    await fingers.tap(open.points.shutter);
    const offered = await page.waitForFunction(() => window.firecrackerLastPicture, { timeout: 20000 });
    const picture = await offered.jsonValue();
    assert.match(picture.name, /^screenshot-\d{8}T\d{6}Z\.png$/);
    assert.ok(picture.bytes > 1000, `a picture of ${picture.bytes} bytes`);
    // The browser keeps it in the downloads.
    let saved = [];
    for (let i = 0; i < 100 && !saved.includes(picture.name); ++i) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      saved = await readdir(downloads);
    }
    assert.ok(saved.includes(picture.name), `downloads: ${saved.join(", ")}`);
    assert.equal((await stat(path.join(downloads, picture.name))).size, picture.bytes);

    await page.keyboard.press("KeyP");
    const closed = await waitFor(page, "the photo mode to close", (s) => !s.photo, 10000);
    await frames(page, 5);
    assert.ok((await state(page)).gameTime > closed.gameTime, "the game's time goes on");
  });
});

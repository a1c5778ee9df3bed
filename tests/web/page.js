// What the browser tests ask of a page that runs the game: its console watched for errors, its
// frames and scene waited for, and a tap at a point of the game's design (768 x 1024, y up).
'use strict';

// Uncaught errors and console errors go into problems; every console line into lines, if given.
function watchPage(page, problems, lines) {
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    if (lines) lines.push(m.text());
  });
}

async function waitFrames(page, n, options = {}) {
  const start = await page.evaluate(() => Module.pelindraStats.frames);
  await page.waitForFunction((t) => Module.pelindraStats.frames >= t, start + n,
    { timeout: 60000, ...options });
}

async function waitForScene(page, name, seconds = 30) {
  await page.waitForFunction((n) => window.Module && Module.pelindraStats && Module.pelindraStats.scene === n,
    name, { timeout: seconds * 1000 });
}

// Until the game has drawn more than n frames since the page loaded.
async function waitPastFrame(page, n) {
  await page.waitForFunction((f) => window.Module && Module.pelindraStats && Module.pelindraStats.frames > f,
    n, { timeout: 60000 });
}

// A point of the design in the page's CSS pixels.
async function designToPage(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return [box.x + (x * box.width) / 768, box.y + ((1024 - y) * box.height) / 1024];
}

async function tapDesign(page, x, y) {
  const [px, py] = await designToPage(page, x, y);
  await page.mouse.click(px, py, { delay: 60 });
}

// From the splash through the main menu's play button to the section selection, settled.
async function toSectionSelection(page) {
  await tapDesign(page, 398, 236);
  await waitForScene(page, 'HelloWorld');
  await waitFrames(page, 5);
  await tapDesign(page, 630, 74);
  await waitForScene(page, 'Level_selection');
  await waitFrames(page, 5);
}

module.exports = { watchPage, waitFrames, waitForScene, waitPastFrame, designToPage, tapDesign, toSectionSelection };

// The page to a screen reader, in Debian's headless Chromium at a phone's size: the game's
// controls stand in the browser's accessibility tree as labelled buttons in reading order and
// press the control through the keyboard, axe-core finds nothing against its default rules,
// and the live region says the mode and its lock, merges, the score and the end of a game; a
// merge vibrates only while the player's switch is on; the settings screen's export and import
// are the page's download and picked file.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {launch, open, phonePage, savedRecord, serve, settle, touchDrag} from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  rmSync(scratch, {recursive: true, force: true});
  if (browser) await browser.close();
  if (server) await server.stop();
});

// A page of its own profile with `stored` in the page's storage before the game starts, every
// text of the live region and every vibration asked for kept in sight.
async function readerPage(stored = {}) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  await page.evaluateOnNewDocument((stored) => {
    // The stored entries go in at the first start; a board put by for the next start then.
    if (!sessionStorage.getItem('started')) {
      sessionStorage.setItem('started', '1');
      for (const [key, value] of Object.entries(stored)) localStorage.setItem('quorvel:' + key, value);
    }
    const next = sessionStorage.getItem('next board');
    if (next) localStorage.setItem('quorvel:Merged', next);
    sessionStorage.removeItem('next board');
    window.vibrations = [];
    Object.defineProperty(navigator, 'vibrate',
                          {value: (ms) => window.vibrations.push(ms) > 0, configurable: true});
    window.said = [];
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('announcer');
      new MutationObserver(() => {
        if (region.textContent) window.said.push(region.textContent);
      }).observe(region, {childList: true, characterData: true, subtree: true});
    });
  }, stored);
  page.closeAll = () => context.close();
  await open(page, server.url);
  await settle(page);
  return page;
}

// The buttons of the accessibility tree, in its order.
async function buttons(page) {
  const found = [];
  const walk = (node) => {
    if (node.role === 'button') found.push(node);
    (node.children || []).forEach(walk);
  };
  walk(await page.accessibility.snapshot());
  return found;
}

async function said(page) {
  await new Promise((resolve) => setTimeout(resolve, 100));
  return page.evaluate(() => window.said.splice(0));
}

// Waits until the live region has said something that matches.
function until(page, pattern) {
  return page.waitForFunction((source) => window.said.some((text) => new RegExp(source).test(text)),
                              {timeout: 10000}, pattern.source);
}

// Presses a control of the layer as a keyboard or a screen reader does: focus, then Enter;
// then waits for the game to rest, or only until it has said `heard`.
async function pressLabelled(page, label, heard) {
  const handle = await page.evaluateHandle((label) => Array.from(
      document.querySelectorAll('#controls button')).find((b) => b.textContent === label), label);
  assert.ok(handle.asElement(), `no button "${label}"`);
  await handle.focus();
  await page.keyboard.press('Enter');
  await (heard ? until(page, heard) : settle(page, 300));
}

async function axeViolations(page) {
  await page.evaluate(axeSource);
  const result = await page.evaluate(() => axe.run());
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
}

// Two fives on the board's middle row with a five to come: dropped between them, they merge.
function board(field, nextBricks, score = 0) {
  return 's:' + JSON.stringify({score, topScore: score, field, isGameOver: false, themeId: '',
                                nextBricks});
}
const nextToMerge = board(Array.from({length: 25}, (_, i) => (i === 12 || i === 14 ? 5 : 0)), [5]);
// A board full but for its middle, where no two neighbours match and the three to come matches
// none: the drop fills it, and the game is over.
const lastMove = board(Array.from({length: 25}, (_, i) => (i === 13 ? 0 : 1 + (i % 2))), [3], 42);

const tray = {x: 180, y: 498};
const middle = {x: 180, y: 309};

// Starts the page again on `record` as the dice board (put in before the game starts, so that
// nothing the game writes on its way out replaces it).
async function restartOn(page, record) {
  await page.evaluate((record) => sessionStorage.setItem('next board', record), record);
  await open(page);
  await settle(page);
  await said(page);
}

let page;
const scratch = mkdtempSync(path.join(tmpdir(), 'quorvel-reader-'));

test('the game to a screen reader: its controls, what it says, a panel over it', async () => {
  page = await readerPage({Merged: nextToMerge});
  const first = await buttons(page);
  const names = first.map((b) => b.name);
  for (const label of ['Settings', 'Pause', 'Restart', 'Previous mode', 'Next mode', 'Dice Merge']) {
    assert.ok(names.includes(label), `no button "${label}" in ${names.join(', ')}`);
  }
  // The bar above the carousel, the carousel's tabs last, as the eye reads them.
  assert.ok(names.indexOf('Settings') < names.indexOf('Next mode'));
  assert.ok(names.indexOf('Next mode') < names.indexOf('Dice Merge'));
  assert.equal(first.find((b) => b.name === 'Take back').disabled, true);
  assert.equal(first.find((b) => b.name === 'Dice Merge').pressed, true);
  assert.equal(first.find((b) => b.name === 'Path Merge').pressed, false);
  assert.equal((await said(page)).join(' | '), 'Dice Merge, score 0');
  assert.deepEqual(await axeViolations(page), []);

  // A merge is said with the score it makes, and felt.
  await touchDrag(page, tray, middle);
  await settle(page);
  const words = (await said(page)).join(' | ');
  assert.match(words, /Merged/);
  assert.match(words, /Score [1-9]\d*/);
  assert.ok((await page.evaluate(() => window.vibrations)).length > 0, 'the merge did not vibrate');

  // A panel over the game brings its controls in; the switch pressed through the layer is
  // stored as the player's.
  await pressLabelled(page, 'Settings');
  const settings = await buttons(page);
  assert.ok(settings.some((b) => b.name === 'Export saves'), settings.map((b) => b.name).join(', '));
  assert.equal(settings.find((b) => b.name === 'Vibration').pressed, true);
  assert.deepEqual(await axeViolations(page), []);
  await pressLabelled(page, 'Vibration');
  assert.equal((await buttons(page)).find((b) => b.name === 'Vibration').pressed, false);
  // The game's own keys still play from a button of the layer: Escape closes the panel.
  await page.keyboard.press('Escape');
  await settle(page);
  assert.ok(!(await buttons(page)).some((b) => b.name === 'Vibration'), 'the panel stayed');

  // The carousel says the mode it comes to, and a locked one says so with its lock card.
  await said(page);
  await pressLabelled(page, 'Next mode');
  assert.equal((await buttons(page)).find((b) => b.name === 'Path Merge').pressed, true);
  assert.equal((await said(page)).join(' | '), 'Path Merge, score 0');
  await pressLabelled(page, 'Tap Merge', /^Tap Merge/);
  assert.match((await said(page)).join(' | '), /^Tap Merge, locked, unlocks for \d+/);
  assert.ok((await buttons(page)).some((b) => b.name === 'How to play'));
  await pressLabelled(page, 'Dice Merge', /^Dice Merge/);

  // With the switch off a merge is still said, and no longer felt.
  await restartOn(page, nextToMerge);
  await page.evaluate(() => window.vibrations.splice(0));
  await touchDrag(page, tray, middle);
  await settle(page);
  assert.match((await said(page)).join(' | '), /Merged/);
  assert.deepEqual(await page.evaluate(() => window.vibrations), []);
});

test('the settings screen exports the saves as a download and imports a picked file; the end of a game is said', async () => {
  // The download's text, caught on its way to the browser's downloads.
  await page.evaluate(() => {
    window.downloads = [];
    const make = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      blob.text().then((text) => window.downloads.push(text));
      return make(blob);
    };
  });
  await pressLabelled(page, 'Settings');
  await pressLabelled(page, 'Export saves');
  await page.waitForFunction(() => window.downloads.length > 0);
  const exported = JSON.parse(await page.evaluate(() => window.downloads[0]));
  assert.equal(String(exported.Vibration), '0');
  assert.equal(JSON.parse(exported.Merged).score > 0, true);

  const progress = JSON.parse(exported.UserProgress);
  progress.coins = 100;
  const file = path.join(scratch, 'saves.json');
  writeFileSync(file, JSON.stringify({...exported, UserProgress: JSON.stringify(progress)}));
  // The page starts again on the imported saves with the last move of a game to play.
  await page.evaluate((record) => sessionStorage.setItem('next board', record), lastMove);
  const chooser = page.waitForFileChooser();
  await pressLabelled(page, 'Import saves');
  page.once('dialog', (dialog) => dialog.accept());
  const reloaded = page.waitForNavigation({waitUntil: 'load'});
  await (await chooser).accept([file]);
  await reloaded;
  await page.waitForFunction(() => Module.frameStats && Module.frameStats.paints > 0);
  await until(page, /^Dice Merge/);
  assert.equal((await savedRecord(page, 'UserProgress')).coins, 100);
  await settle(page);
  await said(page);

  // The last move ends the game, and the end is said with the score (the game-over card moves
  // on for a while: no waiting for it to rest).
  await touchDrag(page, tray, middle);
  await until(page, /Game over/);
  assert.match((await said(page)).join(' | '), /Game over, score 42/);
  assert.deepEqual(page.problems, []);
  await page.closeAll();
});

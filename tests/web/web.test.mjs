// The web page in Debian's headless Chromium at a phone's size (360 × 640 CSS pixels, pixel
// ratio 3, touch): it starts and paints the game, the dice mode takes drags (finger and mouse)
// and a tap, every move is saved in the page's storage, a reload shows the same board, the
// day's board of ?daily= is the desktop's, a still page asks for no frames, saves go out and
// come back in through the saves panel, and with the server gone the page starts again from
// its service worker.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {canvasPixels, launch, mouseDrag, open, phonePage, savedRecord, serve, settle, site,
        touchDrag} from './support.mjs';

// Where things are on the phone, in CSS pixels: the tray's piece, the centres of the board's
// five columns on its middle row, and the step from one row to the next.
const tray = {x: 180, y: 498};
const columns = [72, 126, 180, 234, 288];
const row = 309;
const rowStep = 54;
// The board in device pixels, for comparing pictures.
const board = {x: 118, y: 505, width: 844, height: 844};

let server;
let browser;
let page;
const scratch = mkdtempSync(path.join(tmpdir(), 'quorvel-web-'));
// The desktop game, for carrying saves between the two.
const desktopGame = path.resolve(site, '../release/quorvel');

function dice(record) {
  return record ? record.field.filter((value) => value !== 0).length : 0;
}

// Drags the tray's piece to one target after another until the board takes it (a piece that
// does not fit where it is dropped goes back to the tray); false when none took it.
async function place(drag, targets) {
  for (const target of targets) {
    const before = JSON.stringify(await savedRecord(page, 'Merged'));
    await drag(page, tray, target);
    await settle(page);
    if (JSON.stringify(await savedRecord(page, 'Merged')) !== before) return true;
  }
  return false;
}

// Every row: the lifted piece rides above the finger, so a piece of two dice upright lands only
// where the finger is low enough.
const everywhere = [row, row + rowStep, row - rowStep, row + 2 * rowStep, row - 2 * rowStep]
                       .flatMap((y) => columns.map((x) => ({x, y})));

before(async () => {
  server = await serve();
  browser = await launch();
  page = await phonePage(browser);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  rmSync(scratch, {recursive: true, force: true});
});

test('the page starts and paints the game on a canvas of the phone\'s pixels', async () => {
  await open(page, server.url);
  await settle(page);
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    return {width: element.width, height: element.height};
  });
  assert.deepEqual(canvas, {width: 1080, height: 1920});
  // Something is drawn on the board: not one flat colour.
  const colours = await page.evaluate((box) => {
    const data = document.getElementById('canvas').getContext('2d')
                     .getImageData(box.x, box.y, box.width, box.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4 * 97) seen.add(data[i] << 16 | data[i + 1] << 8 | data[i + 2]);
    return seen.size;
  }, board);
  assert.ok(colours > 3, `only ${colours} colours on the board`);
  assert.deepEqual(page.problems, []);
});

// The sprites are decoded as the first frame asks for them: it waits for its own and draws
// every one of them, at least as many as a repaint of the still scene once all are decoded (the
// first frame may show one more, still on its way in).
test('the first frame draws every sprite it shows', async () => {
  const context = await browser.createBrowserContext();
  const fresh = await phonePage(context);
  await fresh.evaluateOnNewDocument(() => {
    const draw = CanvasRenderingContext2D.prototype.drawImage;
    window.drawnInPaint = [];
    CanvasRenderingContext2D.prototype.drawImage = function(...args) {
      if (this.canvas.id === 'canvas') {
        const paint = window.Module.frameStats.paints;
        window.drawnInPaint[paint] = (window.drawnInPaint[paint] || 0) + 1;
      }
      return draw.apply(this, args);
    };
  });
  await open(fresh, server.url);
  await settle(fresh);
  const drawn = await fresh.evaluate(async () => {
    Module._qv_web_repaint();
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    return {first: window.drawnInPaint[1], last: window.drawnInPaint[Module.frameStats.paints]};
  });
  assert.ok(drawn.last > 5, `a repaint drew only ${drawn.last} sprites`);
  assert.ok(drawn.first >= drawn.last, `the first frame drew ${drawn.first} sprites, a repaint ${drawn.last}`);
  assert.deepEqual(fresh.problems, []);
  await context.close();
});

test('a finger drags the tray\'s piece onto the board, and the board is saved', async () => {
  const before = await savedRecord(page, 'Merged');
  await touchDrag(page, tray, {x: columns[2], y: row});
  await settle(page);
  const saved = await savedRecord(page, 'Merged');
  assert.ok(saved, 'no saved board');
  assert.ok(dice(saved) > dice(before), `the board holds ${dice(saved)} dice`);
  assert.equal(saved.nextBricks.length > 0, true);
  // The touch let the sound start, and the landing was heard.
  assert.ok(await page.evaluate(() => Module.frameStats.sounds) > 0, 'no sound was played');
});

test('the mouse is the same pointer: a mouse drag places the next piece', async () => {
  assert.ok(await place(mouseDrag, everywhere), 'no mouse drag placed the piece');
});

test('a tap turns a piece of two dice in the tray', async () => {
  // Pieces of one die do not turn: place them until the tray holds two.
  for (let moves = 0; (await savedRecord(page, 'Merged')).nextBricks.length < 2; moves++) {
    assert.ok(moves < 6 && await place(touchDrag, everywhere), 'no piece of two dice came');
  }
  // The dice, below the "Tap to turn" hint, which may go away with the tap.
  const trayBox = {x: 380, y: 1404, width: 320, height: 180};
  const unturned = await canvasPixels(page, trayBox);
  await page.touchscreen.tap(tray.x, tray.y);
  await settle(page);
  assert.notEqual(await canvasPixels(page, trayBox), unturned, 'the piece did not turn');
});

test('a still page asks for no frames', async () => {
  const frames = await settle(page);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  assert.equal(await page.evaluate(() => Module.frameStats.frames), frames);
});

test('with the browser\'s storage full the game plays on, and saves again once there is room',
     async () => {
  const before = await savedRecord(page, 'Merged');
  // The browser refuses every write, as it does when the page's storage is full.
  await page.evaluate(() => {
    window.keptSetItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function() {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  // A move the storage cannot take: the board changes on screen, the saved one does not.
  let moved = false;
  for (const target of everywhere) {
    const picture = await canvasPixels(page, board);
    await touchDrag(page, tray, target);
    await settle(page);
    if (await canvasPixels(page, board) !== picture) {
      moved = true;
      break;
    }
  }
  assert.ok(moved, 'no move was made');
  assert.deepEqual(await savedRecord(page, 'Merged'), before);

  await page.evaluate(() => {
    Storage.prototype.setItem = window.keptSetItem;
  });
  assert.ok(await place(touchDrag, everywhere), 'no drag placed the piece');
  assert.ok(dice(await savedRecord(page, 'Merged')) >= dice(before) + 2 ||
            (await savedRecord(page, 'Merged')).score > before.score,
            'the move made while the storage was full was lost');
  assert.deepEqual(page.problems, []);
});

test('a reload shows the same board', async () => {
  await settle(page);
  const saved = await savedRecord(page, 'Merged');
  const picture = await canvasPixels(page, board);
  await open(page);
  await settle(page);
  assert.deepEqual(await savedRecord(page, 'Merged'), saved);
  assert.equal(await canvasPixels(page, board), picture, 'the board looks different after a reload');
  assert.deepEqual(page.problems, []);
});

// The same day's board as the desktop deals (its first board is recorded in the desktop's
// tests), kept beside the free game, which stays as it was.
test('?daily= opens that day\'s board, dealt as on the desktop', async () => {
  await settle(page);
  const free = await savedRecord(page, 'Merged');
  await open(page, new URL('?daily=2027-01-05', server.url).href);
  await settle(page);
  const recorded = readFileSync(path.resolve(site, '../../tests/app/daily-boards/Merged.txt'), 'utf8')
                       .split('\n');
  const day = recorded.indexOf('2027-01-05');
  const first = JSON.parse(recorded.slice(day).find((line) => line.startsWith('{')));
  assert.deepEqual(await savedRecord(page, 'Merged.Daily.2027-01-05'), first);
  assert.deepEqual(await savedRecord(page, 'Merged'), free);
  await open(page, server.url);
  await settle(page);
  assert.deepEqual(page.problems, []);
});

test('a second tab waits until the first one closes: no two copies write the saves', async () => {
  const saved = await savedRecord(page, 'Merged');
  const second = await phonePage(browser);
  await second.goto(server.url, {waitUntil: 'load'});
  await second.waitForSelector('#elsewhere:not([hidden])', {timeout: 5000});
  assert.equal(await second.evaluate(() => Module.frameStats), undefined, 'the game started twice');
  await page.close();
  page = second;
  await page.waitForFunction(() => Module.frameStats && Module.frameStats.paints > 0);
  await settle(page);
  assert.ok(await page.$('#elsewhere[hidden]'), 'the page still says the game is open elsewhere');
  assert.deepEqual(await savedRecord(page, 'Merged'), saved);
});

test('the saves panel exports the saves in the desktop\'s form and imports them back', async () => {
  await open(page, server.url + '?saves');
  await settle(page);
  const exported = JSON.parse(await page.evaluate(() => {
    const pointer = Module._qv_export_saves();
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return text;
  }));
  const stored = await page.evaluate(() => Object.keys(localStorage)
                                               .filter((key) => key.startsWith('quorvel:'))
                                               .map((key) => key.substring(8)).sort());
  assert.deepEqual(Object.keys(exported).sort(), stored);
  assert.deepEqual(JSON.parse(exported.Merged), await savedRecord(page, 'Merged'));

  // Another device's saves: an empty board and a hundred coins.
  const other = structuredClone(exported);
  const board = JSON.parse(other.Merged);
  board.field = board.field.map(() => 0);
  board.score = 0;
  other.Merged = JSON.stringify(board);
  const progress = JSON.parse(other.UserProgress);
  progress.coins = 100;
  other.UserProgress = JSON.stringify(progress);
  const file = path.join(scratch, 'saves.json');
  writeFileSync(file, JSON.stringify(other, null, 2));

  page.once('dialog', (dialog) => dialog.accept());
  const input = await page.$('#import');
  const reloaded = page.waitForNavigation({waitUntil: 'load'});
  await input.uploadFile(file);
  await reloaded;
  await page.waitForFunction(() => Module.frameStats && Module.frameStats.paints > 0);
  await settle(page);
  assert.equal(new URL(page.url()).search, '', 'the page did not go back to the game');
  assert.equal(dice(await savedRecord(page, 'Merged')), 0);
  assert.equal((await savedRecord(page, 'UserProgress')).coins, 100);
});

test('the saves panel refuses what the game cannot read whole and keeps the saves it replaces',
     async () => {
  await open(page, server.url + '?saves');
  await settle(page);
  const saves = () => page.evaluate(() => JSON.stringify(
      Object.keys(localStorage).filter((key) => key.startsWith('quorvel:')).sort()
          .map((key) => [key, localStorage.getItem(key)])));
  const before = await saves();
  const exported = await page.evaluate(() => {
    const pointer = Module._qv_export_saves();
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return text;
  });
  const accept = (dialog) => dialog.accept();
  page.on('dialog', accept);
  const refused = [
    ['numbers.json', '{"Merged":5,"UserProgress":5}', 'entry "Merged" is not a saved game'],
    ['one.json', '{"Merged": "{}"}', 'holds no progress record'],
    ['huge.json', '{"UserProgress": "' + ' '.repeat(1 << 20) + '"}', 'longer than saves can be'],
  ];
  for (const [name, text, says] of refused) {
    const file = path.join(scratch, name);
    writeFileSync(file, text);
    await (await page.$('#import')).uploadFile(file);
    await page.waitForFunction((says) => document.getElementById('status').textContent
                                             .includes(says), {timeout: 5000}, says);
    assert.equal(await saves(), before, name + ' changed the saves');
  }

  const file = path.join(scratch, 'again.json');
  writeFileSync(file, exported);
  const reloaded = page.waitForNavigation({waitUntil: 'load'});
  await (await page.$('#import')).uploadFile(file);
  await reloaded;
  page.off('dialog', accept);
  await open(page, server.url + '?saves');
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem(
      'quorvel-saves-before-import')));
  assert.match(kept.name, /^saves-before-import-\d{8}T\d{6}Z\.json$/);
  assert.deepEqual(JSON.parse(kept.saves), JSON.parse(exported));
  assert.ok(await page.$('#kept:not([hidden])'), 'the panel offers no download of the kept saves');
  await open(page, server.url);
  await settle(page);
});

test('the page\'s saves import into the desktop game, and the desktop\'s into the page',
     {skip: !existsSync(desktopGame) && 'no desktop build in build/release/'}, async () => {
  await open(page, server.url + '?saves');
  await settle(page);
  const exported = await page.evaluate(() => {
    const pointer = Module._qv_export_saves();
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return text;
  });
  const file = path.join(scratch, 'from-the-page.json');
  writeFileSync(file, exported);
  const folder = path.join(scratch, 'desktop');
  execFileSync(desktopGame, ['--data-dir', folder, '--import-saves', file], {stdio: 'pipe'});
  const dumped = execFileSync(desktopGame, ['--data-dir', folder, '--dump-saves'], {stdio: 'pipe'})
                     .toString();
  // The reminder schedule stays with each device.
  const withoutSchedule = (text) => {
    const saves = JSON.parse(text);
    delete saves.Notifications;
    return saves;
  };
  assert.deepEqual(withoutSchedule(dumped), withoutSchedule(exported));

  // The desktop's saves, a board changed there, go back into the page.
  const desktop = JSON.parse(dumped);
  const board = JSON.parse(desktop.Merged);
  board.score = 4242;
  desktop.Merged = JSON.stringify(board);
  const back = path.join(scratch, 'from-the-desktop.json');
  writeFileSync(back, JSON.stringify(desktop, null, 2));
  execFileSync(desktopGame, ['--data-dir', folder, '--import-saves', back], {stdio: 'pipe'});
  const again = path.join(scratch, 'dumped-again.json');
  writeFileSync(again, execFileSync(desktopGame, ['--data-dir', folder, '--dump-saves']));

  page.once('dialog', (dialog) => dialog.accept());
  const reloaded = page.waitForNavigation({waitUntil: 'load'});
  await (await page.$('#import')).uploadFile(again);
  await reloaded;
  await page.waitForFunction(() => Module.frameStats && Module.frameStats.paints > 0);
  await settle(page);
  assert.equal((await savedRecord(page, 'Merged')).score, 4242);
});

test('with the player\'s permission the service worker shows the play reminder when it is due',
     async () => {
  // The game scheduled its reminder five days ahead when it started, and handed it on.
  const entry = new URL('reminder', server.url).href;
  const read = () => page.evaluate(async (entry) => {
    const found = await (await caches.open('reminders')).match(entry);
    return found ? found.json() : null;
  }, entry);
  const reminder = await read();
  assert.ok(reminder, 'the page handed the worker no reminder');
  assert.equal(reminder.title, 'Quorvel');
  assert.equal(reminder.text, 'Ready to play?');
  const days = (reminder.fireTime - Date.now() / 1000) / 86400;
  assert.ok(days > 4.99 && days <= 5, `the reminder is ${days} days ahead`);

  const session = await page.createCDPSession();
  const registration = new Promise((resolve) => session.on('ServiceWorker.workerRegistrationUpdated',
      (event) => event.registrations.forEach((r) => !r.isDeleted && resolve(r.registrationId))));
  await session.send('ServiceWorker.enable');
  const registrationId = await registration;
  const wake = () => session.send('ServiceWorker.dispatchPeriodicSyncEvent',
                                  {origin: new URL(server.url).origin, registrationId, tag: 'reminder'});
  const shown = () => page.evaluate(async () => (await navigator.serviceWorker.ready)
                                                   .getNotifications()
                                                   .then((list) => list.map((n) => [n.title, n.body])));

  // Without the player's permission nothing is shown, even when it is due.
  await page.evaluate(async (entry, reminder) => {
    await (await caches.open('reminders')).put(entry, new Response(JSON.stringify(reminder)));
  }, entry, {...reminder, fireTime: Math.floor(Date.now() / 1000) - 1});
  await wake();
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.deepEqual(await shown(), []);

  await browser.defaultBrowserContext().overridePermissions(new URL(server.url).origin,
                                                             ['notifications']);
  await wake();
  // A bound for a busy two-core machine, where the worker's wake-up can take seconds.
  await page.waitForFunction(async () => (await (await navigator.serviceWorker.ready)
                                              .getNotifications()).length > 0, {timeout: 20000});
  assert.deepEqual(await shown(), [['Quorvel', 'Ready to play?']]);
  // Once: the worker let go of it.
  assert.equal(await read(), null);
  await session.detach();
});

test('with the server gone the page starts again from its service worker', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  assert.ok(await place(touchDrag, everywhere), 'no drag placed the piece');
  const saved = await savedRecord(page, 'Merged');
  const picture = await canvasPixels(page, board);
  assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null),
            'no service worker controls the page');

  await server.stop();
  await page.setOfflineMode(true);
  await open(page);
  await settle(page);
  assert.deepEqual(await savedRecord(page, 'Merged'), saved);
  assert.equal(await canvasPixels(page, board), picture);
  // And it plays on.
  assert.ok(await place(touchDrag, everywhere), 'offline, no drag placed the piece');
  assert.deepEqual(page.problems, []);
});

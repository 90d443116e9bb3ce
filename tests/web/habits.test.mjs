// The page's habits as an installed app on a phone, in Debian's headless Chromium: it comes
// compressed and fetched at once, the sound stops when there is none, the back gesture and a
// page out of sight pause the falling bricks instead of leaving or letting them fall, a page
// sent out of sight mid-move keeps the move, a phone held sideways too low for the game asks to
// be turned and pauses, the canvas keeps inside the safe area, a first start follows the
// system's reduced motion, the browser finds it installable with its maskable icon and
// screenshots, and Lighthouse scores it at least 95 for performance, accessibility and best
// practices.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {request} from 'node:http';
import path from 'node:path';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {audit, categories} from './lighthouse.mjs';
import {launch, open, phone, phonePage, savedRecord, serve, settle, site, touchDrag} from './support.mjs';

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page of its own profile (nothing stored, nothing cached), with the page's storage set to
// `stored` before the game starts, and every audio context the page makes kept in sight.
async function freshPage(stored = {}) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  await page.evaluateOnNewDocument((stored) => {
    if (location.pathname.endsWith('manifest.webmanifest')) return;
    for (const [key, value] of Object.entries(stored)) {
      if (localStorage.getItem('quorvel:' + key) === null) localStorage.setItem('quorvel:' + key, value);
    }
    // Every context made, and the states they went through.
    window.audioContexts = [];
    window.audioStates = [];
    const Context = window.AudioContext;
    window.AudioContext = class extends Context {
      constructor(...options) {
        super(...options);
        window.audioContexts.push(this);
        this.addEventListener('statechange', () => window.audioStates.push(this.state));
      }
    };
  }, stored);
  page.closeAll = () => context.close();
  return page;
}

// What the server sends for a path when the browser takes `encodings`.
function fetchRaw(file, encodings) {
  const {hostname, port} = new URL(server.url);
  return new Promise((resolve, reject) => {
    const headers = encodings ? {'Accept-Encoding': encodings} : {};
    request({hostname, port, path: '/' + file, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
                                        body: Buffer.concat(chunks)}));
    }).on('error', reject).end();
  });
}

test('each file comes compressed as the browser takes it, with its own type', async () => {
  const cases = [
    {file: 'quorvel.wasm', encodings: 'gzip, deflate, br', sent: 'br', type: 'application/wasm'},
    {file: 'quorvel.wasm', encodings: 'gzip', sent: 'gzip', type: 'application/wasm'},
    {file: 'quorvel.wasm', encodings: 'br;q=0, gzip', sent: 'gzip', type: 'application/wasm'},
    {file: 'quorvel.wasm', encodings: '', sent: undefined, type: 'application/wasm'},
    {file: 'quorvel.js', encodings: 'br', sent: 'br', type: 'text/javascript; charset=utf-8'},
    {file: 'quorvel.data', encodings: 'br', sent: 'br', type: 'application/octet-stream'},
    {file: '', encodings: 'br', sent: 'br', type: 'text/html; charset=utf-8'},
    {file: 'manifest.webmanifest', encodings: 'gzip', sent: 'gzip', type: 'application/manifest+json'},
    // A picture is compressed already: it goes as it is.
    {file: 'icons/icon_1-192.png', encodings: 'br, gzip', sent: undefined, type: 'image/png'},
  ];
  for (const {file, encodings, sent, type} of cases) {
    const {status, headers, body} = await fetchRaw(file, encodings);
    const what = `${file || 'index.html'} for "${encodings}"`;
    assert.equal(status, 200, what);
    assert.equal(headers['content-encoding'], sent, what);
    assert.equal(headers['content-type'], type, what);
    assert.match(headers.vary, /Accept-Encoding/, what);
    const decoded = sent === 'br' ? brotliDecompressSync(body) : sent === 'gzip' ? gunzipSync(body) : body;
    assert.ok(decoded.equals(readFileSync(path.join(site, file || 'index.html'))), what);
  }
  // Nothing outside the page's folder is served.
  assert.equal((await fetchRaw('%2e%2e/web-server.py', 'br')).status, 404);
  assert.equal((await fetchRaw('..%2fweb-build/CMakeCache.txt', '')).status, 404);
});

test('the module, its code and its data are asked for at once, and once each', async () => {
  const page = await freshPage();
  await open(page, server.url);
  const entries = await page.evaluate(() => performance.getEntriesByType('resource').map(
      (e) => ({name: new URL(e.name).pathname.slice(1), start: e.startTime, end: e.responseEnd,
               encoded: e.encodedBodySize, decoded: e.decodedBodySize})));
  const of = (name) => entries.filter((e) => e.name === name);
  for (const name of ['quorvel.js', 'quorvel.wasm', 'quorvel.data']) {
    assert.equal(of(name).length, 1, `${name} was asked for ${of(name).length} times`);
  }
  // Without the page asking ahead, the code and the data would wait for the module's script.
  const script = of('quorvel.js')[0];
  for (const name of ['quorvel.wasm', 'quorvel.data']) {
    assert.ok(of(name)[0].start < script.end, `${name} waited for quorvel.js`);
    assert.ok(of(name)[0].encoded < of(name)[0].decoded / 2, `${name} came uncompressed`);
  }
  assert.deepEqual(page.problems, []);
  await page.closeAll();
});

// The falling bricks, bought, current and past their first-run hint.
const falling = {
  UserProgress: 's:' + JSON.stringify({coins: 0, purchasedItems: ['Falling'], purchaseInProgress: [],
                                       currentGameId: 'Falling'}),
  'Hint.Falling': 'i:1',
};

// The brick in flight as saved, after waiting so long that a falling brick moves twice.
async function brickAfterTwoSteps(page) {
  await pause(2300);
  return (await savedRecord(page, 'Falling')).currentBrick;
}

test('out of sight and at the back gesture the bricks pause, and the page stays', async () => {
  const page = await freshPage(falling);
  await open(page, server.url);
  await page.evaluate(() => { window.samePage = true; });
  const start = (await savedRecord(page, 'Falling')).currentBrick;
  assert.notDeepEqual(await brickAfterTwoSteps(page), start, 'the brick does not fall');

  // Another tab in front: this one is out of sight, and the game pauses there.
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await pause(300);
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  await page.bringToFront();
  const hidden = (await savedRecord(page, 'Falling')).currentBrick;
  assert.deepEqual(await brickAfterTwoSteps(page), hidden, 'the brick fell after the page was hidden');

  // The back gesture does what Escape does: it closes the pause, and the next one pauses again.
  // The page's own history entry is made at the first touch (here on the score, which plays
  // nothing).
  await page.touchscreen.tap(180, 130);
  await page.goBack();
  const resumed = (await savedRecord(page, 'Falling')).currentBrick;
  assert.notDeepEqual(await brickAfterTwoSteps(page), resumed, 'the back gesture did not resume');
  await page.goBack();
  await pause(200);
  const paused = (await savedRecord(page, 'Falling')).currentBrick;
  assert.deepEqual(await brickAfterTwoSteps(page), paused, 'the back gesture did not pause');
  assert.equal(await page.evaluate(() => window.samePage), true, 'the back gesture left the page');
  assert.deepEqual(page.problems, []);
  await page.closeAll();
});

// Two 1s on the dice board with a cell between them and a 1 in the tray: dropped there, three
// merge.
const mergeAhead = {
  Merged: 's:' + JSON.stringify({score: 0, topScore: 0, isGameOver: false, themeId: '',
                                 field: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0,
                                         0, 0, 0, 0, 0, 0],
                                 nextBricks: [1]}),
  'Hint.Merged': 'i:1',
};

test('a page sent out of sight mid-move keeps the move whole, as the player saw it begin',
     async () => {
  const page = await freshPage(mergeAhead);
  await open(page, server.url);
  await settle(page);
  await touchDrag(page, {x: 180, y: 498}, {x: 180, y: 309});
  // Once the drop is taken, and before the merge has played: a phone may end a page out of
  // sight at any time.
  const frames = await page.evaluate(() => Module.frameStats.frames);
  await page.waitForFunction((frames) => Module.frameStats.frames >= frames + 2, {}, frames);
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await pause(300);
  const saved = await savedRecord(page, 'Merged');
  assert.ok(saved.score > 0 && !saved.field.includes(1), `saved mid-move: ${JSON.stringify(saved)}`);
  await page.bringToFront();
  assert.deepEqual(page.problems, []);
  await page.closeAll();
});

test('a phone held sideways too low for the game asks to be turned, and the bricks pause',
     async () => {
  const page = await freshPage(falling);
  await open(page, server.url);
  const notice = () => page.evaluate(() => {
    const element = document.getElementById('turn');
    return getComputedStyle(element).display === 'none' ? '' : element.textContent;
  });
  assert.equal(await notice(), '');
  await page.setViewport({...phone.viewport, width: 640, height: 360, isLandscape: true});
  await pause(300);
  assert.equal(await notice(), 'Turn your phone upright to play');
  const sideways = (await savedRecord(page, 'Falling')).currentBrick;
  assert.deepEqual(await brickAfterTwoSteps(page), sideways, 'the brick fell behind the notice');
  // A phone of landscape height (915 × 412) plays sideways.
  await page.setViewport({...phone.viewport, width: 915, height: 412, isLandscape: true});
  await pause(300);
  assert.equal(await notice(), '');
  assert.deepEqual(page.problems, []);
  await page.closeAll();
});

test('the audio context is made at the first touch, stops a second after the last sound, ' +
     'and at once out of sight', async () => {
  const page = await freshPage();
  await open(page, server.url);
  await settle(page);
  const audio = () => page.evaluate(() => ({made: window.audioContexts.length,
                                             states: window.audioStates.join(' '),
                                             sounds: Module.frameStats.sounds}));
  assert.equal((await audio()).made, 0, 'the context was made before the player did anything');

  // A dice drop plays its landing: the context runs for it, then stops. (A piece that does not
  // fit where it is dropped goes back to the tray in silence: the next spot is tried.)
  const targets = [373, 432, 314].flatMap((y) => [180, 121, 238, 62, 297].map((x) => ({x, y})));
  const sound = async () => {
    const before = (await audio()).sounds;
    for (const target of targets) {
      await touchDrag(page, {x: 180, y: 520}, target);
      const heard = await page.waitForFunction((before) => Module.frameStats.sounds > before,
                                               {timeout: 1000}, before).catch(() => null);
      if (heard) return;
    }
    assert.fail('no drop played a sound');
  };
  await sound();
  await settle(page);
  await pause(1500);
  let now = await audio();
  assert.equal(now.made, 1);
  assert.equal(now.states, 'running suspended', 'the context did not stop in silence');

  await sound();
  await settle(page);
  await pause(1500);
  now = await audio();
  assert.equal(now.states, 'running suspended running suspended',
               'the next sound did not start the context, or it did not stop after it');
  assert.equal(now.made, 1);

  // A sound, and out of sight at once, before the second of quiet is over.
  await sound();
  await page.waitForFunction((states) => window.audioStates.length > states, {}, 4);
  const other = await page.browserContext().newPage();
  await other.bringToFront();
  await pause(300);
  assert.equal((await audio()).states, 'running suspended running suspended running suspended',
               'the context runs on out of sight');
  assert.deepEqual(page.problems, []);
  await page.closeAll();
});

test('the canvas keeps inside the safe area, and the game is drawn there', async () => {
  const page = await freshPage();
  const session = await page.createCDPSession();
  await session.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 32, bottom: 24, left: 0, right: 0}});
  await open(page, server.url);
  await settle(page);
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    const box = element.getBoundingClientRect();
    return {top: box.top, height: box.height, width: box.width, pixels: [element.width, element.height]};
  });
  assert.deepEqual(canvas, {top: 32, height: 640 - 56, width: 360, pixels: [1080, (640 - 56) * 3]});
  await page.closeAll();
});

test('a first start follows the system\'s wish for less motion; a choice made stays', async () => {
  const cases = [
    {system: 'reduce', stored: undefined, after: 'i:1'},
    {system: 'no-preference', stored: undefined, after: 'i:0'},
    {system: 'reduce', stored: 'i:0', after: 'i:0'},
    {system: 'no-preference', stored: 'i:1', after: 'i:1'},
  ];
  for (const {system, stored, after} of cases) {
    const page = await freshPage(stored ? {ReducedMotion: stored} : {});
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: system}]);
    await open(page, server.url);
    assert.equal(await page.evaluate(() => localStorage.getItem('quorvel:ReducedMotion')), after,
                 `${system}, stored ${stored}`);
    await page.closeAll();
  }
});

// The width and height a PNG says it has.
function pngSize(file) {
  const data = readFileSync(path.join(site, file));
  return `${data.readUInt32BE(16)}x${data.readUInt32BE(20)}`;
}

test('the browser finds the page installable, with a maskable icon and screenshots', async () => {
  // Not in a profile of its own: nothing installs from an incognito one.
  const page = await phonePage(browser);
  await open(page, server.url);
  const session = await page.createCDPSession();
  assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  const manifest = JSON.parse(readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  const maskable = manifest.icons.filter((icon) => icon.purpose === 'maskable');
  assert.equal(maskable.length, 1);
  assert.ok(manifest.screenshots.length > 0);
  for (const image of [...manifest.icons.filter((icon) => icon.type === 'image/png'), ...manifest.screenshots]) {
    assert.equal(pngSize(image.src), image.sizes, image.src);
  }
  await page.close();
});

test('Lighthouse scores the page at least 95 for performance, accessibility and best practices',
     async () => {
  const {scores, failing} = await audit(browser, server.url);
  for (const name of categories) {
    assert.ok(scores[name] >= 95, `${name} ${scores[name]}; short of 90: ${failing.join(', ')}`);
  }
});

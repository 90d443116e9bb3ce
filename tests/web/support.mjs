// What the browser test and the measurements share: the page served from build/web/ by the
// project's server (scripts/web-server.py, the compressed copies as the browser takes them) on
// a free port of 127.0.0.1, Debian's Chromium started headless, a phone's screen, and waiting
// until the game is still.
import {spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import {fileURLToPath} from 'node:url';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const site = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/web');
export const chromium = process.env.QUORVEL_CHROMIUM || '/usr/bin/chromium';

// 360 × 640 CSS pixels at a pixel ratio of 3, with touch: the canvas is 1080 × 1920, the
// game's own reference size.
export const phone = {
  viewport: {width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/156.0.0.0 Mobile Safari/537.36',
};

// Serves the page until stop() is called; resolves once the server listens.
export function serve() {
  if (!existsSync(path.join(site, 'index.html'))) {
    throw new Error(`no web build in ${site}: run scripts/web first`);
  }
  const server = spawn('python3', [path.join(site, '../../scripts/web-server.py'), site, '0'],
                       {stdio: ['ignore', 'pipe', 'ignore']});
  return new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error('the page server did not start')), 10000);
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
    server.stdout.on('data', (data) => {
      output += data;
      const found = /port (\d+)/.exec(output);
      if (!found) return;
      clearTimeout(timer);
      server.stdout.removeAllListeners('data');
      server.stdout.resume();
      resolve({
        url: `http://127.0.0.1:${found[1]}/`,
        stop: () => new Promise((done) => {
          if (server.exitCode !== null) return done();
          server.removeAllListeners('exit');
          server.on('exit', () => done());
          server.kill();
        }),
      });
    });
  });
}

export function launch() {
  // Chromium refuses to run as root inside its sandbox; only then does it go without.
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({executablePath: chromium, headless: true, args});
}

// A new page at the phone's size that collects the page's errors.
export async function phonePage(browser) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(message.text());
  });
  await page.emulate(phone);
  return page;
}

// Loads (or reloads) the page and waits for its first painted frame.
export async function open(page, url) {
  if (url) {
    await page.goto(url, {waitUntil: 'load'});
  } else {
    await page.reload({waitUntil: 'load'});
  }
  await page.waitForFunction(() => window.Module && Module.frameStats && Module.frameStats.paints > 0,
                             {timeout: 20000});
}

// Waits until the page has asked for no frame for a while: everything has come to rest.
export async function settle(page, quietMs = 500, limitMs = 15000) {
  const started = Date.now();
  let last = await page.evaluate(() => Module.frameStats.frames);
  let quietSince = Date.now();
  while (Date.now() - quietSince < quietMs) {
    if (Date.now() - started > limitMs) throw new Error('the page never came to rest');
    await new Promise((resolve) => setTimeout(resolve, 50));
    const now = await page.evaluate(() => Module.frameStats.frames);
    if (now !== last) {
      last = now;
      quietSince = Date.now();
    }
  }
  return last;
}

// A finger from one point to another in CSS pixels, in steps, as a player drags.
export async function touchDrag(page, from, to, steps = 12) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / steps,
                                     from.y + (to.y - from.y) * i / steps);
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  await page.touchscreen.touchEnd();
}

export async function mouseDrag(page, from, to, steps = 12) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; i++) {
    await page.mouse.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await new Promise((resolve) => setTimeout(resolve, 16));
  }
  await page.mouse.up();
}

// The page's saved entry of the game, parsed, as the web store keeps it ("s:" + text).
export function savedRecord(page, key) {
  return page.evaluate((key) => {
    const stored = localStorage.getItem('quorvel:' + key);
    return stored && stored.startsWith('s:') ? JSON.parse(stored.substring(2)) : null;
  }, key);
}

// The canvas's pixels in a rectangle of device pixels, as a digest to compare.
export function canvasPixels(page, box) {
  return page.evaluate(async (box) => {
    const data = document.getElementById('canvas').getContext('2d')
                     .getImageData(box.x, box.y, box.width, box.height).data;
    const digest = await crypto.subtle.digest('SHA-256', data);
    return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
  }, box);
}

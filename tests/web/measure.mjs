// Figures of the web page in Debian's headless Chromium at the phone's size: the download
// (every file the service worker caches, as served compressed), the time to the first painted
// frame, the main-thread time of a dice move, the cost of painting the whole screen, and what a
// still page costs. Run after scripts/web: node measure.mjs (or npm run measure). Nothing here
// is a test: it prints figures and asserts nothing.
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {launch, open, phonePage, serve, settle, site, touchDrag} from './support.mjs';

const runs = Number(process.env.RUNS || 5);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function kib(bytes) {
  return (bytes / 1024).toFixed(1) + ' KiB';
}

// The files of the page, as the service worker lists them.
function download() {
  const worker = readFileSync(path.join(site, 'sw.js'), 'utf8');
  const files = JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1])
                    .filter((file) => file !== './')
                    .concat(['sw.js']);
  let raw = 0, gzip = 0, brotli = 0;
  const rows = [];
  for (const file of files) {
    const data = readFileSync(path.join(site, file));
    const g = gzipSync(data, {level: 9}).length;
    const b = brotliCompressSync(data, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length;
    raw += data.length;
    gzip += g;
    brotli += b;
    rows.push(`  ${file.padEnd(24)} ${kib(data.length).padStart(10)} ${kib(g).padStart(10)} ${kib(b).padStart(10)}`);
  }
  console.log('download (file, as stored, gzip -9, brotli 11):');
  console.log(rows.join('\n'));
  console.log(`  ${'all'.padEnd(24)} ${kib(raw).padStart(10)} ${kib(gzip).padStart(10)} ${kib(brotli).padStart(10)}`);
}

async function metrics(session) {
  const {metrics} = await session.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}

async function firstFrames(browser, url) {
  const cold = [];
  const warm = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext();
    const page = await phonePage(context);
    await open(page, url);
    cold.push(await page.evaluate(() => Module.frameStats.firstPaint));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await settle(page);
    await open(page);
    warm.push(await page.evaluate(() => Module.frameStats.firstPaint));
    await context.close();
  }
  console.log(`time to the first painted frame, from navigation (median of ${runs}):`);
  console.log(`  first visit: ${median(cold).toFixed(0)} ms   (runs: ${cold.map((v) => v.toFixed(0)).join(', ')})`);
  console.log(`  from the service worker's cache: ${median(warm).toFixed(0)} ms   (runs: ${warm.map((v) => v.toFixed(0)).join(', ')})`);
}

async function play(browser, url) {
  const page = await phonePage(browser);
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  await open(page, url);
  await settle(page);

  // Dice moves: from the finger's first touch until everything is at rest again.
  const targets = [72, 126, 180, 234, 288].map((x) => ({x, y: 309}));
  const moves = [];
  for (const target of targets) {
    const before = await metrics(session);
    const stats = await page.evaluate(() => {
      Module.frameStats.longestFrameMs = 0;
      return {...Module.frameStats};
    });
    await touchDrag(page, {x: 180, y: 498}, target);
    await settle(page);
    const after = await metrics(session);
    const now = await page.evaluate(() => ({...Module.frameStats}));
    moves.push({
      task: (after.TaskDuration - before.TaskDuration) * 1000,
      script: (after.ScriptDuration - before.ScriptDuration) * 1000,
      frames: now.frames - stats.frames,
      frameMs: now.frameMs - stats.frameMs,
      longest: now.longestFrameMs,
    });
  }
  console.log('a dice move (drag from the tray to the board, until at rest), median of 5:');
  console.log(`  main-thread task time ${median(moves.map((m) => m.task)).toFixed(1)} ms, ` +
              `of which script ${median(moves.map((m) => m.script)).toFixed(1)} ms`);
  console.log(`  frames ${median(moves.map((m) => m.frames))}, time in the game's frames ` +
              `${median(moves.map((m) => m.frameMs)).toFixed(1)} ms ` +
              `(${median(moves.map((m) => m.frameMs / Math.max(m.frames, 1))).toFixed(2)} ms a frame, ` +
              `the longest ${median(moves.map((m) => m.longest)).toFixed(2)} ms)`);

  // The whole screen painted again, frame after frame, with nothing else to do.
  const painted = await page.evaluate(async () => {
    const start = {...Module.frameStats};
    for (let i = 0; i < 120; i++) {
      Module._qv_web_repaint();
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    }
    return {frames: Module.frameStats.frames - start.frames, ms: Module.frameStats.frameMs - start.frameMs,
            paints: Module.frameStats.paints - start.paints};
  });
  console.log(`painting the whole screen (1080 x 1920, Canvas 2D): ${(painted.ms / painted.paints).toFixed(2)} ms ` +
              `of main thread a frame (${painted.paints} paints)`);

  // A still page.
  await settle(page);
  const quietFrames = await page.evaluate(() => Module.frameStats.frames);
  const before = await metrics(session);
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const after = await metrics(session);
  const frames = (await page.evaluate(() => Module.frameStats.frames)) - quietFrames;
  console.log(`a still page over 10 s: ${frames} frames, main-thread task time ` +
              `${((after.TaskDuration - before.TaskDuration) * 1000).toFixed(1)} ms ` +
              `(${((after.TaskDuration - before.TaskDuration) / 10 * 100).toFixed(3)} % of one core)`);
  await page.close();
}

// What the other choice would cost before its first triangle: a WebGL context of its own.
async function webgl(browser, url) {
  const page = await phonePage(browser);
  await page.goto(url + 'manifest.webmanifest');
  const times = await page.evaluate(() => {
    const result = [];
    for (let i = 0; i < 5; i++) {
      const canvas = document.createElement('canvas');
      canvas.width = 1080;
      canvas.height = 1920;
      const started = performance.now();
      const context = canvas.getContext('webgl2') || canvas.getContext('webgl');
      if (!context) return null;
      context.clear(context.COLOR_BUFFER_BIT);
      context.finish();
      result.push(performance.now() - started);
      context.getExtension('WEBGL_lose_context')?.loseContext();
    }
    return result;
  });
  console.log(times ? `a WebGL context (made, cleared, finished): ${median(times).toFixed(1)} ms (median of 5)`
                    : 'no WebGL in this browser');
  await page.close();
}

download();
const server = await serve();
const browser = await launch();
try {
  await firstFrames(browser, server.url);
  await play(browser, server.url);
  await webgl(browser, server.url);
} finally {
  await browser.close();
  await server.stop();
}

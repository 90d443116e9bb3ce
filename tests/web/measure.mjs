// Figures of the web page in Debian's headless Chromium at the phone's size: the download
// (every file the service worker caches, compressed, and the share the first frame waits for),
// a first visit at full speed and with the CPU four times slower (time to the first painted
// frame, longest main-thread task), the start from the service worker's cache, Lighthouse's
// scores, the main-thread time of a dice move, the cost of painting the whole screen, and what
// a still page costs. Run after scripts/web: node measure.mjs (or npm run measure; RUNS=n sets
// the visits of each kind, 5 by default). Nothing here is a test: it prints figures and asserts
// nothing.
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {audit, categories, lighthouseVersion} from './lighthouse.mjs';
import {launch, open, phonePage, serve, settle, site, touchDrag} from './support.mjs';

const runs = Number(process.env.RUNS || 5);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function kib(bytes) {
  return (bytes / 1024).toFixed(1) + ' KiB';
}

// The files of the page, as the service worker lists them, and the share of them that the first
// frame waits for: the page, its script, the module and its data.
const firstFrameFiles = ['index.html', 'page.js', 'quorvel.js', 'quorvel.wasm', 'quorvel.data'];

function download() {
  const worker = readFileSync(path.join(site, 'sw.js'), 'utf8');
  const files = JSON.parse(/(\["\.\/".*?\])/.exec(worker)[1])
                    .filter((file) => file !== './')
                    .concat(['sw.js']);
  const all = {raw: 0, gzip: 0, brotli: 0};
  const first = {raw: 0, gzip: 0, brotli: 0};
  const rows = [];
  for (const file of files) {
    const data = readFileSync(path.join(site, file));
    const size = {raw: data.length, gzip: gzipSync(data, {level: 9}).length,
                  brotli: brotliCompressSync(data, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length};
    for (const key of Object.keys(all)) {
      all[key] += size[key];
      if (firstFrameFiles.includes(file)) first[key] += size[key];
    }
    rows.push(`  ${file.padEnd(24)} ${kib(size.raw).padStart(10)} ${kib(size.gzip).padStart(10)} ${kib(size.brotli).padStart(10)}`);
  }
  const total = (name, size) =>
      `  ${name.padEnd(24)} ${kib(size.raw).padStart(10)} ${kib(size.gzip).padStart(10)} ${kib(size.brotli).padStart(10)}`;
  console.log('download (file, as stored, gzip -9, brotli 11):');
  console.log(rows.join('\n'));
  console.log(total('all', all));
  console.log(total('before the first frame', first));
}

async function metrics(session) {
  const {metrics} = await session.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
}

// The longest task of the page's main thread in a trace, in milliseconds: the longest slice
// that no other slice holds (a task, or the script run around one, such as a microtask
// checkpoint after a script). The page's renderer is the one that ran the page's own scripts;
// the browser's other renderers are left out.
function longestTask(trace, url) {
  const events = JSON.parse(new TextDecoder().decode(trace)).traceEvents;
  const named = (e) => (e.args?.data?.url || e.args?.beginData?.url || '').startsWith(url);
  const pages = new Set(events.filter(named).map((e) => e.pid));
  const main = new Set(events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain' &&
                                            pages.has(e.pid))
                           .map((e) => `${e.pid}:${e.tid}`));
  const slices = events.filter((e) => e.ph === 'X' && main.has(`${e.pid}:${e.tid}`))
                     .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const ends = new Map();
  let longest = 0;
  for (const slice of slices) {
    const thread = `${slice.pid}:${slice.tid}`;
    if (slice.ts < (ends.get(thread) ?? -Infinity)) continue;
    ends.set(thread, slice.ts + slice.dur);
    longest = Math.max(longest, slice.dur / 1000);
  }
  return longest;
}

// A first visit in a fresh profile with the CPU slowed `slowdown` times: the time to the first
// painted frame from navigation and the longest task until the page is at rest; then, at full
// speed, the start from the service worker's cache.
async function visit(browser, url, slowdown) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', {rate: slowdown});
  await page.tracing.start({categories: ['toplevel', 'devtools.timeline']});
  await open(page, url);
  const first = await page.evaluate(() => Module.frameStats.firstPaint);
  await settle(page);
  const task = longestTask(await page.tracing.stop(), url);
  await session.send('Emulation.setCPUThrottlingRate', {rate: 1});
  await page.evaluate(() => navigator.serviceWorker.ready);
  await open(page);
  const warm = await page.evaluate(() => Module.frameStats.firstPaint);
  await context.close();
  return {first, task, warm};
}

async function firstFrames(browser, url) {
  const list = (values) => values.map((v) => v.toFixed(0)).join(', ');
  console.log(`a first visit, from navigation (median of ${runs}, every run in brackets):`);
  for (const slowdown of [1, 4]) {
    const visits = [];
    for (let i = 0; i < runs; i++) visits.push(await visit(browser, url, slowdown));
    const first = visits.map((v) => v.first), task = visits.map((v) => v.task);
    const cpu = slowdown === 1 ? 'full speed' : `CPU ${slowdown}x slower`;
    console.log(`  ${cpu}: first frame ${median(first).toFixed(0)} ms (${list(first)}), ` +
                `longest task ${median(task).toFixed(0)} ms (${list(task)})`);
    if (slowdown === 1) {
      const warm = visits.map((v) => v.warm);
      console.log(`  again, from the service worker's cache: first frame ${median(warm).toFixed(0)} ms (${list(warm)})`);
    }
  }
}

async function play(browser, url) {
  const page = await phonePage(browser);
  // The page's audio context, to see whether it runs on a still page.
  await page.evaluateOnNewDocument(() => {
    const Context = window.AudioContext;
    window.AudioContext = class extends Context {
      constructor(...options) {
        super(...options);
        window.audioContext = this;
      }
    };
  });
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
              `(${((after.TaskDuration - before.TaskDuration) / 10 * 100).toFixed(3)} % of one core), ` +
              `the audio context ${await page.evaluate(() => window.audioContext?.state ?? 'absent')}`);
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

async function scores(browser, url) {
  const {scores, failing, metrics} = await audit(browser, url);
  console.log('Lighthouse ' + lighthouseVersion + ' (its phone: slow 4G and a CPU 4x slower, simulated): ' +
              categories.map((name) => `${name} ${scores[name]}`).join(', '));
  const ms = (value) => value === undefined ? 'none' : `${value.toFixed(0)} ms`;
  console.log(`  first contentful paint ${ms(metrics.fcp)}, largest ${ms(metrics.lcp)}, ` +
              `total blocking time ${ms(metrics.tbt)}, layout shift ${metrics.cls?.toFixed(3)}`);
  if (failing.length) console.log('  short of 90: ' + failing.join(', '));
}

download();
const server = await serve();
const browser = await launch();
try {
  await firstFrames(browser, server.url);
  await scores(browser, server.url);
  await play(browser, server.url);
  await webgl(browser, server.url);
} finally {
  await browser.close();
  await server.stop();
}

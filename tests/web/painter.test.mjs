// The page's shape painting without a browser: library_web.js runs against a canvas context
// that records the path it is given, and the path is filled back point by point by the canvas's
// rules (even-odd or non-zero). So the page's shapes are checked where no Chromium is installed
// (ctest runs this wherever node is); the desktop's drawing of the same shapes is checked in
// tests/backends/sdl/SdlRendererTest.cpp.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import vm from 'node:vm';

const source = readFileSync(new URL('../../src/backends/web/library_web.js', import.meta.url),
                            'utf8');

// The library as emscripten links it: its $QV object is the global QV of its functions.
function loadLibrary() {
  const sandbox = {
    LibraryManager: {library: {}},
    autoAddDeps: () => {},
    mergeInto: (target, library) => Object.assign(target, library),
  };
  vm.createContext(sandbox);
  vm.runInContext(source, sandbox);
  const library = sandbox.LibraryManager.library;
  sandbox.QV = library.$QV;
  return library;
}

// The calls of a 2D context that shapes use, with every fill kept as its closed polygons.
class RecordingContext {
  constructor() {
    this.fills = [];
    this.paths = [];
  }
  setTransform(a, b, c, d, e, f) { this.transform = [a, b, c, d, e, f]; }
  beginPath() { this.paths = []; }
  moveTo(x, y) { this.paths.push([[x, y]]); }
  lineTo(x, y) { this.paths[this.paths.length - 1].push([x, y]); }
  closePath() {}
  // The canvas's arcTo: a line to where the circle of radius r touches the line from the pen
  // to (x1, y1), then along the circle to where it touches the line from there to (x2, y2).
  arcTo(x1, y1, x2, y2, r) {
    const path = this.paths[this.paths.length - 1];
    const [x0, y0] = path[path.length - 1];
    const ax = x0 - x1, ay = y0 - y1, bx = x2 - x1, by = y2 - y1;
    const la = Math.hypot(ax, ay), lb = Math.hypot(bx, by);
    const angle = Math.acos((ax * bx + ay * by) / (la * lb));
    if (r === 0 || !(angle > 0 && angle < Math.PI)) return this.lineTo(x1, y1);
    const reach = r / Math.tan(angle / 2), away = r / Math.sin(angle / 2);
    const mx = ax / la + bx / lb, my = ay / la + by / lb, lm = Math.hypot(mx, my);
    const cx = x1 + mx / lm * away, cy = y1 + my / lm * away;
    const from = Math.atan2(y1 + ay / la * reach - cy, x1 + ax / la * reach - cx);
    let to = Math.atan2(y1 + by / lb * reach - cy, x1 + bx / lb * reach - cx);
    if (to - from > Math.PI) to -= 2 * Math.PI;
    if (from - to > Math.PI) to += 2 * Math.PI;
    for (let i = 0; i <= 90; ++i) {
      const a = from + (to - from) * i / 90;
      path.push([cx + r * Math.cos(a), cy + r * Math.sin(a)]);
    }
  }
  ellipse(cx, cy, rx, ry) {
    const points = [];
    for (let i = 0; i < 720; ++i) {
      const a = 2 * Math.PI * i / 720;
      points.push([cx + rx * Math.cos(a), cy + ry * Math.sin(a)]);
    }
    this.paths.push(points);
  }
  fill(rule = 'nonzero') { this.fills.push({paths: this.paths.map((p) => p.slice()), rule}); }
}

// Whether the fill covers (x, y): the winding of its polygons around the point.
function covers(fill, x, y) {
  let winding = 0, crossings = 0;
  for (const path of fill.paths) {
    for (let i = 0; i < path.length; ++i) {
      const [ax, ay] = path[i], [bx, by] = path[(i + 1) % path.length];
      if ((ay <= y) === (by <= y)) continue;
      const at = ax + (y - ay) * (bx - ax) / (by - ay);
      if (at > x) {
        crossings += 1;
        winding += by > ay ? 1 : -1;
      }
    }
  }
  return fill.rule === 'evenodd' ? crossings % 2 === 1 : winding !== 0;
}

// Signed distance from (x, y) to a convex polygon's outline, negative inside.
function convexDistance(x, y, corners) {
  let outside = -Infinity;
  for (let i = 0; i < corners.length; ++i) {
    const [ax, ay] = corners[i], [bx, by] = corners[(i + 1) % corners.length];
    const length = Math.hypot(bx - ax, by - ay);
    // The corners run clockwise on the page (y down), the inside on their right.
    outside = Math.max(outside, ((x - ax) * (by - ay) - (y - ay) * (bx - ax)) / length);
  }
  return outside;
}

// Signed distance from (x, y) to the outline of a rounded box, negative inside.
function roundedBoxDistance(x, y, left, top, right, bottom, radius) {
  const cx = Math.min(Math.max(x, left + radius), right - radius);
  const cy = Math.min(Math.max(y, top + radius), bottom - radius);
  const inside = Math.min(x - left, right - x, y - top, bottom - y);
  if (x > left + radius && x < right - radius || y > top + radius && y < bottom - radius) {
    return inside > 0 ? -inside : Math.max(left - x, x - right, top - y, y - bottom);
  }
  return Math.hypot(x - cx, y - cy) - radius;
}

const Shapes = {ring: 3, roundedRectangleRing: 4, hexagonRing: 5};

function paintShape(library, shape, width, height, thickness, radius = 0) {
  const context = new RecordingContext();
  library.$QV.context = context;
  library.qv_paint_shape(shape, 1, 0, 0, 1, 0, 0, width, height, radius, thickness, 1, 1, 1, 1);
  return context;
}

// Every pixel centre of a width × height shape that lies clear of the ideal outlines: covered
// by the fill exactly where `classify` says (undefined: too near an outline to tell).
function assertFills(fill, width, height, classify, label) {
  let band = 0;
  for (let y = 0.5; y < height; y += 1) {
    for (let x = 0.5; x < width; x += 1) {
      const wanted = classify(x, y);
      if (wanted === undefined) continue;
      assert.equal(covers(fill, x, y), wanted, `(${x}, ${y}) of ${label}`);
      band += wanted;
    }
  }
  assert.ok(band > 1000, label);
}

test('a hexagon ring covers the band along every edge of its hexagon, and fills it when thick',
     () => {
  const library = loadLibrary();
  const cases = [
    {width: 180, height: 155.88, thickness: 14},  // regular: √3/2 as high as wide
    {width: 192, height: 110.5, thickness: 9},    // wide
    {width: 140, height: 121.24, thickness: 61},  // past the middle: filled
  ];
  for (const {width, height, thickness} of cases) {
    const context = paintShape(library, Shapes.hexagonRing, width, height, thickness);
    assert.equal(context.fills.length, 1);
    const corners = [[0, height / 2], [width / 4, 0], [width * 3 / 4, 0], [width, height / 2],
                     [width * 3 / 4, height], [width / 4, height]];
    assertFills(context.fills[0], width, height, (x, y) => {
      const d = convexDistance(x, y, corners);
      if (Math.abs(d) < 0.01 || Math.abs(d + thickness) < 0.01) return undefined;
      return d < 0 && d > -thickness;
    }, `${width} × ${height}, ${thickness} wide`);
  }
});

test('a rounded rectangle ring covers the band along its edge, its inner corners sharp once ' +
     'the band is wider than their radius, and fills it when thick', () => {
  const library = loadLibrary();
  const cases = [
    {width: 170, height: 130, radius: 30, thickness: 12},
    {width: 120, height: 140, radius: 8, thickness: 20},  // inner corners sharp
    {width: 145, height: 86, radius: 0, thickness: 10},
    {width: 80, height: 60, radius: 20, thickness: 31},  // past the middle: filled
  ];
  for (const {width, height, radius, thickness} of cases) {
    const context = paintShape(library, Shapes.roundedRectangleRing, width, height, thickness,
                               radius);
    assert.equal(context.fills.length, 1);
    const t = thickness, hole = 2 * t < Math.min(width, height);
    assertFills(context.fills[0], width, height, (x, y) => {
      const outer = roundedBoxDistance(x, y, 0, 0, width, height, radius);
      const inner = hole ? roundedBoxDistance(x, y, t, t, width - t, height - t,
                                              Math.max(radius - t, 0))
                         : Infinity;
      if (Math.abs(outer) < 0.05 || Math.abs(inner) < 0.05) return undefined;
      return outer < 0 && inner > 0;
    }, `${width} × ${height}, radius ${radius}, ${thickness} wide`);
  }
});

test('a ring of no thickness paints nothing, whatever its shape', () => {
  const library = loadLibrary();
  for (const shape of Object.values(Shapes)) {
    assert.equal(paintShape(library, shape, 100, 86.6, 0, 10).fills.length, 0);
  }
});

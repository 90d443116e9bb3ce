// The JavaScript half of the web back end, linked into the module with --js-library: the
// canvas painter, the page's pointer, keys and size, localStorage, WebAudio, the reminder
// handed to the service worker, and links. BrowserCalls.h declares these functions for C++;
// the page's events call back into WebApp.cpp (the qv_web_* functions).
//
// The page is expected to hold one canvas (Module.canvas, else the element with id "canvas")
// filling the window. Module.frameStats counts frames, paints, the main-thread time spent in
// frames and the sounds started, for the page's tests and measurements; Module.onFirstPaint,
// when the page sets it, is called once the game has painted its first frame.
//
// The page's own habits: the back gesture (the history's back) does what Escape does, and the
// page never goes back by it; a page out of sight, or a phone held sideways too low for the game
// (the root element then has the class "too-low"), pauses the game; the audio context runs only
// while there is sound, and stops a second after the last one.

var LibraryQuorvelWeb = {
  $QV: {
    // A touch screen sideways and lower than this would put the game's controls and texts under
    // a finger's and an eye's minimum (44 and 12 CSS pixels): the page asks to turn the phone.
    // A low desktop window is left alone; its mouse and eyes are closer.
    tooLowQuery: '(orientation: landscape) and (max-height: 411px) and (pointer: coarse)',
    canvas: null,
    context: null,
    started: false,
    running: false,
    framePending: false,
    spritesPending: 0,
    sprites: null,  // name -> {image, address, asked, wanted, settled, ok}
    paintHeld: false,
    wantedPending: 0, // sprites a held frame waits for
    tinted: null,   // "name|width|height|colour" -> canvas, oldest first
    reported: null, // sprite names already reported missing or broken
    wantedSize: null,
    pointerId: null,
    clipped: false,
    heldKeys: null,
    tasks: null,
    audio: null,
    audioUnlocked: false,
    masterVolume: 1,
    quietTimer: null,
    master: null,
    clips: null,
    voices: null,
    pageColour: '',
    stats: null,
    // Tinted sprites kept; a screen uses a handful, each a few hundred kilobytes at most.
    tintedLimit: 96,
    // How long the audio context runs on after the last sound has ended.
    quietMs: 1000,
    fontFamily: 'system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif',

    init: function() {
      if (QV.sprites) return;
      QV.sprites = new Map();
      QV.tinted = new Map();
      QV.reported = new Set();
      QV.stats = {frames: 0, paints: 0, firstPaint: 0, frameMs: 0, longestFrameMs: 0, sounds: 0};
      Module['frameStats'] = QV.stats;
    },

    channel: function(value) {
      return Math.round(Math.min(Math.max(value, 0), 1) * 255);
    },

    colour: function(r, g, b, a) {
      return 'rgba(' + QV.channel(r) + ',' + QV.channel(g) + ',' + QV.channel(b) + ',' +
             Math.min(Math.max(a, 0), 1) + ')';
    },

    report: function(name, problem) {
      if (QV.reported.has(name)) return;
      QV.reported.add(name);
      err("sprite '" + name + "' " + problem);
    },

    // --- Frames ---
    requestFrame: function() {
      if (!QV.running || QV.framePending) return;
      QV.framePending = true;
      requestAnimationFrame(QV.frame);
    },

    frame: function(now) {
      QV.framePending = false;
      if (!QV.running) return;
      var started = performance.now();
      QV.applySize();
      var more = _qv_web_frame(now);
      var spent = performance.now() - started;
      QV.stats.frames++;
      QV.stats.frameMs += spent;
      QV.stats.longestFrameMs = Math.max(QV.stats.longestFrameMs, spent);
      if (more) QV.requestFrame();
    },

    // The canvas's size in device pixels, from its size on the page.
    measure: function() {
      var box = QV.canvas.getBoundingClientRect();
      var ratio = window.devicePixelRatio || 1;
      return [Math.max(1, Math.round(box.width * ratio)), Math.max(1, Math.round(box.height * ratio))];
    },

    // A new size is applied in the frame that paints it, so the page never shows the cleared
    // canvas that resizing leaves.
    applySize: function() {
      var size = QV.wantedSize;
      if (!size) return;
      QV.wantedSize = null;
      if (QV.canvas.width !== size[0] || QV.canvas.height !== size[1]) {
        QV.canvas.width = size[0];
        QV.canvas.height = size[1];
      }
      _qv_web_resize(size[0], size[1]);
    },

    listen: function() {
      var canvas = QV.canvas;
      var position = function(event) {
        var box = canvas.getBoundingClientRect();
        return [(event.clientX - box.left) * canvas.width / Math.max(box.width, 1),
                (event.clientY - box.top) * canvas.height / Math.max(box.height, 1)];
      };
      var send = function(phase, event) {
        var p = position(event);
        _qv_web_pointer(phase, p[0], p[1]);
      };
      canvas.addEventListener('pointerdown', function(event) {
        if (QV.pointerId !== null || !event.isPrimary) return;
        if (event.pointerType === 'mouse' && event.button !== 0) return;
        QV.pointerId = event.pointerId;
        try { canvas.setPointerCapture(event.pointerId); } catch (e) {}
        event.preventDefault();
        send(0, event);
      });
      canvas.addEventListener('pointermove', function(event) {
        if (event.pointerId === QV.pointerId) send(1, event);
      });
      var release = function(event) {
        if (event.pointerId !== QV.pointerId) return;
        QV.pointerId = null;
        send(2, event);
      };
      canvas.addEventListener('pointerup', release);
      // The engine knows no cancelled press: a finger taken over by the system lets go where
      // it was.
      canvas.addEventListener('pointercancel', release);
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      canvas.addEventListener('contextrestored', function() { _qv_web_repaint(); });

      // Keys as the loop numbers them (WebApp.cpp): letters by their character, the digits
      // of the top row and the keypad, and 1 to 12 for the named keys.
      var named = {'Enter': 1, ' ': 2, 'Tab': 3, 'Escape': 4, 'PageUp': 5, 'PageDown': 6,
                   'ArrowLeft': 7, 'ArrowRight': 8, 'ArrowUp': 9, 'ArrowDown': 10, 'F12': 11,
                   'Backspace': 12};
      var keyNumber = function(event) {
        var digit = /^(Digit|Numpad)([0-9])$/.exec(event.code || '');
        if (digit) return 48 + Number(digit[2]);
        if (event.key && event.key.length === 1) {
          var letter = event.key.toUpperCase().charCodeAt(0);
          if (letter >= 65 && letter <= 90) return letter;
        }
        return named[event.key] || 0;
      };
      // Keys typed into the page's own controls (the saves panel) are theirs. The buttons of
      // the screen-reader layer keep only what presses and moves between them: Escape, the
      // arrows and the rest still play.
      var forTheGame = function(event) {
        var target = event.target;
        if (!(target && target.closest)) return true;
        if (target.closest('#controls')) return !['Enter', ' ', 'Tab'].includes(event.key);
        return !target.closest('button, input, a, label, select, textarea');
      };
      QV.heldKeys = new Set();
      window.addEventListener('keydown', function(event) {
        var number = keyNumber(event);
        if (!number || !forTheGame(event) || event.ctrlKey || event.metaKey || event.altKey) return;
        if (number !== 11) event.preventDefault();
        QV.heldKeys.add(number);
        // A repeat is a key-down again, as on the desktop.
        _qv_web_key(1, number);
      });
      window.addEventListener('keyup', function(event) {
        var number = keyNumber(event);
        if (!QV.heldKeys.has(number)) return;
        QV.heldKeys.delete(number);
        _qv_web_key(0, number);
      });
      // A key let go in another window never comes up here.
      window.addEventListener('blur', function() {
        QV.heldKeys.forEach(function(number) { _qv_web_key(0, number); });
        QV.heldKeys.clear();
      });

      // The back gesture closes the topmost card, dialog or panel, else pauses, as Escape does;
      // the page keeps one history entry of its own ahead so that going back never leaves the
      // game. Browsers skip an entry added before the player did anything, so it is added at
      // the first touch or key.
      var ownEntry = function() { history.pushState({quorvel: true}, ''); };
      var armBack = function() {
        window.removeEventListener('pointerdown', armBack, true);
        window.removeEventListener('keydown', armBack, true);
        ownEntry();
        window.addEventListener('popstate', function() {
          ownEntry();
          _qv_web_key(1, 4);
          _qv_web_key(0, 4);
        });
      };
      window.addEventListener('pointerdown', armBack, true);
      window.addEventListener('keydown', armBack, true);

      // Out of sight the game pauses, as a player going away would, and the sound stops.
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState !== 'hidden') return;
        _qv_web_hidden();
        QV.silence();
      });

      // A phone held sideways too low for the game's smallest sizes (the page shows why): the
      // game pauses behind the notice, as when the page is hidden.
      var tooLow = window.matchMedia(QV.tooLowQuery);
      var onTooLow = function() {
        document.documentElement.classList.toggle('too-low', tooLow.matches);
        // Nor do the controls' buttons take a screen reader's focus behind it.
        var game = document.querySelector('main');
        if (game) game.inert = tooLow.matches;
        if (tooLow.matches) _qv_web_hidden();
      };
      onTooLow();
      if (tooLow.addEventListener) tooLow.addEventListener('change', onTooLow);

      // The canvas is sized from its CSS size and the pixel ratio, which also follows the
      // browser's zoom (the device-pixel box of ResizeObserver does not follow an emulated ratio).
      var resized = function() {
        QV.wantedSize = QV.measure();
        QV.requestFrame();
      };
      if (typeof ResizeObserver !== 'undefined') {
        new ResizeObserver(resized).observe(canvas);
      } else {
        window.addEventListener('resize', resized);
      }
      // A new pixel ratio (the window moved to another screen, or the zoom changed) may leave
      // the CSS size as it is.
      var watchRatio = function() {
        var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        var changed = function() {
          query.removeEventListener('change', changed);
          resized();
          watchRatio();
        };
        query.addEventListener('change', changed);
      };
      if (window.matchMedia) watchRatio();
    },

    // A message the page sends itself comes in a task of its own, at once: a timer would wait
    // longer and longer as calls nest, and a message port hands several messages over in one
    // task. Work `first` goes ahead of the work waiting.
    nextTask: function(work, first) {
      if (!QV.tasks) {
        QV.tasks = [];
        window.addEventListener('message', function(event) {
          if (event.source !== window || event.data !== 'quorvel-next-task') return;
          event.stopImmediatePropagation();
          QV.tasks.shift()();
        });
      }
      if (first) {
        QV.tasks.unshift(work);
      } else {
        QV.tasks.push(work);
      }
      window.postMessage('quorvel-next-task', '*');
    },

    // --- Sound ---
    // The audio context stops once no sound has played for a while, and at once when asked;
    // the next sound starts it again.
    silence: function() {
      clearTimeout(QV.quietTimer);
      QV.quietTimer = null;
      if (QV.audio && QV.audio.state === 'running') QV.audio.suspend().catch(function() {});
    },

    quietSoon: function() {
      clearTimeout(QV.quietTimer);
      QV.quietTimer = QV.voices.length ? null : setTimeout(QV.silence, QV.quietMs);
    },

    run: function() {
      QV.running = true;
      QV.requestFrame();
    },

    // Sets the sprite's address, once: the browser reads the SVG there and then.
    askSprite: function(sprite) {
      if (sprite.asked) return;
      sprite.asked = true;
      sprite.image.src = sprite.address;
    },

    // --- Painting ---
    roundedRectangle: function(context, width, height, radius) {
      context.beginPath();
      QV.roundedOutline(context, width, height, radius, 0);
    },

    // The outline of a rounded rectangle whose edges lie `inset` inside the rectangle's, as the
    // desktop's geometry draws it: a corner whose radius the inset uses up is sharp.
    roundedOutline: function(context, width, height, radius, inset) {
      var r = Math.max(0, Math.min(radius, width / 2, height / 2) - inset);
      var left = inset, top = inset, right = width - inset, bottom = height - inset;
      context.moveTo(left + r, top);
      context.arcTo(right, top, right, bottom, r);
      context.arcTo(right, bottom, left, bottom, r);
      context.arcTo(left, bottom, left, top, r);
      context.arcTo(left, top, right, top, r);
      context.closePath();
    },

    ellipse: function(context, width, height, inset) {
      context.ellipse(width / 2, height / 2, width / 2 - inset, height / 2 - inset, 0, 0, 2 * Math.PI);
    },

    // A hexagon ring's hexagon, as the desktop's geometry draws it, its edges moved `inset`
    // inwards along their normals (y runs down here; the hexagon is the same either way up).
    hexagonSlant: function(width, height) {
      return Math.sqrt(height * height / 4 + width * width / 16);
    },

    hexagon: function(context, width, height, inset) {
      var side = 2 * inset * QV.hexagonSlant(width, height) / height;
      var top = side + width / 4 - inset * width / (2 * height);
      context.moveTo(side, height / 2);
      context.lineTo(top, inset);
      context.lineTo(width - top, inset);
      context.lineTo(width - side, height / 2);
      context.lineTo(width - top, height - inset);
      context.lineTo(top, height - inset);
      context.closePath();
    },

    // The sprite multiplied by the colour, as the desktop's colour modulation does, drawn once
    // per size and colour at exactly its pixel size.
    tint: function(name, sprite, width, height, r, g, b) {
      var key = name + '|' + width + '|' + height + '|' + QV.colour(r, g, b, 1);
      var found = QV.tinted.get(key);
      if (found) {
        QV.tinted.delete(key);
        QV.tinted.set(key, found);
        return found;
      }
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      var context = canvas.getContext('2d');
      context.drawImage(sprite.image, 0, 0, width, height);
      context.globalCompositeOperation = 'multiply';
      context.fillStyle = QV.colour(r, g, b, 1);
      context.fillRect(0, 0, width, height);
      context.globalCompositeOperation = 'destination-in';
      context.drawImage(sprite.image, 0, 0, width, height);
      QV.tinted.set(key, canvas);
      if (QV.tinted.size > QV.tintedLimit) QV.tinted.delete(QV.tinted.keys().next().value);
      return canvas;
    },
  },

  qv_page_start: function() {
    QV.init();
    QV.canvas = Module['canvas'] || document.getElementById('canvas');
    QV.context = QV.canvas.getContext('2d', {alpha: false});
    QV.listen();
    // The scene is built for the real size, before the first frame.
    var size = QV.measure();
    QV.canvas.width = size[0];
    QV.canvas.height = size[1];
    _qv_web_resize(size[0], size[1]);
    QV.started = true;
    QV.run();
  },

  qv_page_request_frame: function() {
    QV.requestFrame();
  },

  qv_page_next_task: function(callback, argument) {
    QV.nextTask(function() { {{{ makeDynCall('vi', 'callback') }}}(argument); });
  },

  qv_page_prefers_reduced_motion: function() {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  },

  qv_sprite_add: function(namePtr, svgPtr, length) {
    QV.init();
    var name = UTF8ToString(namePtr);
    // A data address, not a blob's: making a blob address asks the browser's own process each
    // time, which at start, sprite after sprite, adds up.
    var address = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(UTF8ToString(svgPtr, length));
    var image = new Image();
    var sprite = {image: image, address: address, asked: false, wanted: false, settled: false, ok: false};
    QV.sprites.set(name, sprite);
    QV.spritesPending++;
    var settled = function(ok) {
      sprite.ok = ok;
      sprite.settled = true;
      if (!ok) QV.report(name, 'is not a readable SVG');
      QV.spritesPending--;
      if (sprite.wanted) QV.wantedPending--;
      // A frame that waited for its sprites is painted again once they have come.
      if (QV.paintHeld && QV.wantedPending === 0 && QV.running) {
        QV.paintHeld = false;
        _qv_web_repaint();
      }
    };
    image.onload = function() { settled(true); };
    image.onerror = function() { settled(false); };
    // The browser reads an SVG as its address is set, on the page's thread: one sprite a task,
    // those a frame draws first, the rest after the first frame.
  },

  qv_sprites_pending: function() {
    return QV.spritesPending;
  },

  qv_sprite_ready: function(namePtr) {
    var sprite = QV.sprites.get(UTF8ToString(namePtr));
    if (!sprite || sprite.settled) return 1;
    if (!sprite.wanted) {
      sprite.wanted = true;
      QV.wantedPending++;
      QV.nextTask(function() { QV.askSprite(sprite); }, true);
    }
    QV.paintHeld = true;
    return 0;
  },

  qv_paint_begin: function(width, height, r, g, b) {
    var context = QV.context;
    if (QV.clipped) context.restore();
    QV.clipped = false;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.globalAlpha = 1;
    context.globalCompositeOperation = 'source-over';
    context.fillStyle = QV.colour(r, g, b, 1);
    context.fillRect(0, 0, width, height);
    // The page around the canvas (the strips beside a notch) takes the game's background.
    if (context.fillStyle !== QV.pageColour) {
      QV.pageColour = context.fillStyle;
      document.documentElement.style.backgroundColor = QV.pageColour;
    }
    QV.stats.paints++;
    if (!QV.stats.firstPaint) {
      QV.stats.firstPaint = performance.now();
      if (Module['onFirstPaint']) Module['onFirstPaint']();
      QV.sprites.forEach(function(sprite) {
        QV.nextTask(function() { QV.askSprite(sprite); });
      });
    }
  },

  qv_paint_clip: function(on, left, top, width, height) {
    var context = QV.context;
    if (QV.clipped) context.restore();
    QV.clipped = !!on;
    if (!on) return;
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.beginPath();
    context.rect(left, top, width, height);
    context.clip();
  },

  qv_paint_shape: function(shape, a, b, c, d, e, f, width, height, radius, thickness, red, green,
                           blue, alpha) {
    var context = QV.context;
    context.setTransform(a, b, c, d, e, f);
    context.globalAlpha = 1;
    context.fillStyle = QV.colour(red, green, blue, alpha);
    switch (shape) {
      case 0:  // rectangle
        context.fillRect(0, 0, width, height);
        break;
      case 1:  // rounded rectangle
        QV.roundedRectangle(context, width, height, radius);
        context.fill();
        break;
      case 2:  // circle (an ellipse in a rectangle that is not square)
        context.beginPath();
        QV.ellipse(context, width, height, 0);
        context.fill();
        break;
      case 3:  // ring
        if (thickness <= 0) return;
        context.beginPath();
        QV.ellipse(context, width, height, 0);
        if (thickness < Math.min(width, height) / 2) {
          QV.ellipse(context, width, height, thickness);
          context.fill('evenodd');
        } else {
          context.fill();
        }
        break;
      case 4:  // rounded rectangle ring
        if (thickness <= 0) return;
        context.beginPath();
        QV.roundedOutline(context, width, height, radius, 0);
        if (thickness < Math.min(width, height) / 2) {
          QV.roundedOutline(context, width, height, radius, thickness);
          context.fill('evenodd');
        } else {
          context.fill();
        }
        break;
      case 5:  // hexagon ring
        if (thickness <= 0) return;
        context.beginPath();
        QV.hexagon(context, width, height, 0);
        var inradius = Math.min(height / 2, width * height / (4 * QV.hexagonSlant(width, height)));
        if (thickness < inradius) {
          QV.hexagon(context, width, height, thickness);
          context.fill('evenodd');
        } else {
          context.fill();
        }
        break;
    }
  },

  qv_paint_sprite: function(namePtr, a, b, c, d, e, f, width, height, pixelWidth, pixelHeight, red,
                            green, blue, alpha) {
    var name = UTF8ToString(namePtr);
    var sprite = QV.sprites.get(name);
    if (!sprite) {
      QV.report(name, 'not found');
      return;
    }
    if (!sprite.ok) return;
    var context = QV.context;
    context.setTransform(a, b, c, d, e, f);
    context.globalAlpha = Math.min(Math.max(alpha, 0), 1);
    var plain = red >= 1 && green >= 1 && blue >= 1;
    var source = plain ? sprite.image : QV.tint(name, sprite, pixelWidth, pixelHeight, red, green, blue);
    context.drawImage(source, 0, 0, width, height);
  },

  qv_paint_text: function(textPtr, a, b, c, d, e, f, width, height, fontPixels, align, red, green,
                          blue, alpha) {
    var text = UTF8ToString(textPtr);
    var context = QV.context;
    context.setTransform(a, b, c, d, e, f);
    context.globalAlpha = 1;
    context.fillStyle = QV.colour(red, green, blue, alpha);
    context.textAlign = 'left';
    context.textBaseline = 'alphabetic';
    context.font = 'bold ' + fontPixels + 'px ' + QV.fontFamily;
    var metrics = context.measureText(text);
    // A text never runs past its rectangle: a long one is set smaller until it fits.
    if (metrics.width > width) {
      fontPixels = Math.max(1, Math.floor(fontPixels * width / metrics.width));
      context.font = 'bold ' + fontPixels + 'px ' + QV.fontFamily;
      metrics = context.measureText(text);
    }
    var left = align === 0 ? 0 : align === 2 ? width - metrics.width : (width - metrics.width) / 2;
    // The font's whole box (ascent and descent) is centred, as the desktop centres its lines.
    var ascent = metrics.fontBoundingBoxAscent, descent = metrics.fontBoundingBoxDescent;
    if (ascent === undefined || descent === undefined) {
      ascent = fontPixels * 0.8;
      descent = fontPixels * 0.2;
    }
    context.fillText(text, Math.round(left), Math.round((height + ascent - descent) / 2));
  },

  qv_storage_read_all__deps: ['malloc'],
  qv_storage_read_all: function(prefixPtr) {
    var prefix = UTF8ToString(prefixPtr);
    var entries = {};
    try {
      var storage = window.localStorage;
      for (var i = 0; i < storage.length; i++) {
        var key = storage.key(i);
        if (key !== null && key.indexOf(prefix) === 0) {
          entries[key.substring(prefix.length)] = storage.getItem(key);
        }
      }
    } catch (e) {
      return 0;
    }
    var text = JSON.stringify(entries);
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  },

  $storageProblem: function(error) {
    var full = error && (error.name === 'QuotaExceededError' ||
                         error.name === 'NS_ERROR_DOM_QUOTA_REACHED' || error.code === 22);
    return full ? 1 : 2;
  },

  qv_storage_write__deps: ['$storageProblem'],
  qv_storage_write: function(keyPtr, valuePtr) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPtr), UTF8ToString(valuePtr));
      return 0;
    } catch (e) {
      return storageProblem(e);
    }
  },

  qv_storage_remove__deps: ['$storageProblem'],
  qv_storage_remove: function(keyPtr) {
    try {
      window.localStorage.removeItem(UTF8ToString(keyPtr));
      return 0;
    } catch (e) {
      return storageProblem(e);
    }
  },

  qv_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    QV.clips = new Map();
    QV.voices = [];
    // Browsers let sound start only from the player's own gesture, so the context (costly to
    // make) is made then; after that, the page may stop and start it as it likes.
    var unlock = function() {
      if (QV.audioUnlocked) return;
      if (!QV.audio) {
        try {
          QV.audio = new Context();
        } catch (e) {
          return;
        }
        QV.master = QV.audio.createGain();
        QV.master.gain.value = QV.masterVolume;
        QV.master.connect(QV.audio.destination);
      }
      QV.audio.resume().then(function() {
        if (QV.audioUnlocked) return;
        QV.audioUnlocked = true;
        QV.quietSoon();
      }, function() {});
    };
    ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function(type) {
      document.addEventListener(type, unlock, true);
    });
    return 1;
  },

  qv_audio_add_clip: function(namePtr, samplesPtr, count, sampleRate) {
    var start = samplesPtr >> 2;
    QV.clips.set(UTF8ToString(namePtr),
                 count ? {samples: HEAPF32.slice(start, start + count), rate: sampleRate} : null);
  },

  qv_audio_play: function(namePtr, volume, pitch) {
    var name = UTF8ToString(namePtr);
    if (!QV.clips.has(name)) return 0;
    var clip = QV.clips.get(name);
    if (!clip || !QV.audioUnlocked) return 1;
    if (!clip.buffer) {
      clip.buffer = QV.audio.createBuffer(1, clip.samples.length, clip.rate);
      clip.buffer.copyToChannel(clip.samples, 0);
      clip.samples = null;
    }
    clearTimeout(QV.quietTimer);
    // A source started on a stopped context plays as soon as the context runs again.
    if (QV.audio.state !== 'running') QV.audio.resume().catch(function() {});
    // Voices beyond sixteen stop the oldest: a burst of merges must not pile up.
    if (QV.voices.length >= 16) {
      var oldest = QV.voices.shift();
      try { oldest.stop(); } catch (e) {}
    }
    var source = QV.audio.createBufferSource();
    source.buffer = clip.buffer;
    source.playbackRate.value = Math.min(Math.max(pitch, 0.05), 8);
    var gain = QV.audio.createGain();
    gain.gain.value = Math.max(volume, 0);
    source.connect(gain);
    gain.connect(QV.master);
    source.onended = function() {
      var index = QV.voices.indexOf(source);
      if (index >= 0) QV.voices.splice(index, 1);
      gain.disconnect();
      QV.quietSoon();
    };
    QV.voices.push(source);
    source.start();
    if (QV.stats) QV.stats.sounds++;
    return 1;
  },

  qv_audio_master: function(volume) {
    QV.masterVolume = Math.min(Math.max(volume, 0), 1);
    if (QV.master) QV.master.gain.value = QV.masterVolume;
  },

  // The service worker reads the reminder from the cache "reminders", as the entry "reminder"
  // beside the page.
  qv_reminder_publish: function(jsonPtr) {
    var json = UTF8ToString(jsonPtr);
    if (typeof caches === 'undefined') return;
    var url = new URL('reminder', document.baseURI).href;
    caches.open('reminders').then(function(cache) {
      if (!json) return cache.delete(url);
      return cache.put(url, new Response(json, {headers: {'Content-Type': 'application/json'}}));
    }).catch(function(error) { err('the reminder could not be handed to the service worker: ' + error); });
  },

  qv_notifications_close_shown: function() {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.getRegistration().then(function(registration) {
      return registration ? registration.getNotifications() : [];
    }).then(function(shown) {
      shown.forEach(function(notification) { notification.close(); });
    }).catch(function() {});
  },

  qv_open_url: function(urlPtr) {
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener,noreferrer');
  },

  // A phone's share sheet reaches the player's messages; elsewhere the clipboard does. The
  // player may close the sheet without sharing, which is no fault.
  qv_share_text: function(textPtr) {
    var text = UTF8ToString(textPtr);
    function copy() {
      if (!navigator.clipboard) return err('no clipboard to put the result on');
      navigator.clipboard.writeText(text).catch(function(error) {
        err('the result could not be put on the clipboard: ' + error);
      });
    }
    if (navigator.share && (!navigator.canShare || navigator.canShare({text: text}))) {
      navigator.share({text: text}).catch(function(error) {
        if (!error || error.name !== 'AbortError') copy();
      });
      return;
    }
    copy();
  },

  qv_page_daily: function() {
    var day = new URLSearchParams(location.search).get('daily');
    if (day === null) return 0;
    var size = lengthBytesUTF8(day) + 1;
    var pointer = _malloc(size);
    stringToUTF8(day, pointer, size);
    return pointer;
  },
};

autoAddDeps(LibraryQuorvelWeb, '$QV');
mergeInto(LibraryManager.library, LibraryQuorvelWeb);

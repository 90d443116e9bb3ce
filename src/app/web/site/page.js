// The page around the game: the module's settings, one copy of the game at a time, the service
// worker that keeps the game playable offline, and the saves panel (index.html?saves): export
// and import of the saves in the desktop's form, the copy of the saves the last import
// replaced, and the player's permission for reminders.
'use strict';

var Module = {
  canvas: document.getElementById('canvas'),
  onStartProblem: function(message) {
    document.getElementById('problem-text').textContent = message;
    document.getElementById('problem').hidden = false;
  },
  // The game's name stands on the page until the game paints over it.
  onFirstPaint: function() {
    document.getElementById('splash').hidden = true;
    shown();
  },
};
var shown;
var gameShown = new Promise(function(resolve) { shown = resolve; });

// The screen-reader layer: a real button over each control the game lists (as --dump-ui does),
// in its reading order, kept in step whenever the list changes; pressing one taps the canvas at
// the control's centre, through the same path a finger takes. The live region says what the game
// announces.
(function() {
  var layer = document.getElementById('controls');
  var announcer = document.getElementById('announcer');
  var canvas = document.getElementById('canvas');
  var listed = [];

  function press(control) {
    if (!Module._qv_web_pointer) return;
    var x = control.x + control.width / 2;
    var y = control.y + control.height / 2;
    Module._qv_web_pointer(0, x, y);
    // Let go a frame later, as a finger does: the game sees the press before the release.
    requestAnimationFrame(function() { Module._qv_web_pointer(2, x, y); });
  }

  function place(button, control, scale, box) {
    button.style.left = box.left + control.x * scale + 'px';
    button.style.top = box.top + control.y * scale + 'px';
    button.style.width = control.width * scale + 'px';
    button.style.height = control.height * scale + 'px';
  }

  function setAttribute(button, name, value) {
    if (value === null) {
      if (button.hasAttribute(name)) button.removeAttribute(name);
    } else if (button.getAttribute(name) !== value) {
      button.setAttribute(name, value);
    }
  }

  Module.onControls = function(json) {
    var ui = JSON.parse(json);
    var box = canvas.getBoundingClientRect();
    var scale = ui.window.width > 0 ? box.width / ui.window.width : 1;
    ui.controls.forEach(function(control, index) {
      var button = layer.children[index];
      if (!button) {
        button = document.createElement('button');
        button.type = 'button';
        button.addEventListener('click', function() {
          var current = listed[Array.prototype.indexOf.call(layer.children, button)];
          if (current && current.enabled) press(current);
        });
        layer.appendChild(button);
      }
      if (button.textContent !== control.label) button.textContent = control.label;
      setAttribute(button, 'aria-disabled', control.enabled ? null : 'true');
      setAttribute(button, 'aria-pressed', 'on' in control ? String(control.on) : null);
      place(button, control, scale, box);
    });
    while (layer.children.length > ui.controls.length) layer.lastChild.remove();
    listed = ui.controls;
  };

  // The same words twice in a row are news twice: the region is emptied first so it speaks.
  Module.onAnnounce = function(text) {
    announcer.textContent = '';
    setTimeout(function() { announcer.textContent = text; }, 50);
  };
})();

// One copy of the game at a time: two tabs would write over each other's saves. The module is
// loaded once this page holds the game's lock, which the browser lets go of when the page
// goes away; until then the page says why it waits.
(function() {
  function load() {
    var script = document.createElement('script');
    script.src = 'quorvel.js';
    document.body.appendChild(script);
  }
  if (!navigator.locks) {
    load();
    return;
  }
  var waiting = setTimeout(function() {
    document.getElementById('elsewhere').hidden = false;
  }, 1000);
  navigator.locks.request('quorvel', function() {
    clearTimeout(waiting);
    document.getElementById('elsewhere').hidden = true;
    load();
    return new Promise(function() {});
  });
})();

(function() {
  function registerReminders(registration) {
    // Where the browser offers it, it wakes the worker now and then to show a due reminder.
    if (!registration || !('periodicSync' in registration)) return Promise.resolve();
    return registration.periodicSync.register('reminder', {minInterval: 12 * 60 * 60 * 1000})
        .catch(function() {});
  }

  // The worker fetches every file once more to keep it: only after the game's first frame,
  // which it would otherwise slow on a first visit.
  if ('serviceWorker' in navigator) {
    gameShown.then(function() {
      return navigator.serviceWorker.register('sw.js');
    }).then(function(registration) {
      if (typeof Notification !== 'undefined' && Notification.permission === 'granted') {
        return registerReminders(registration);
      }
    }).catch(function(error) {
      console.error('offline play is not available: ' + error);
    });
  }

  function takeString(pointer) {
    var text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return text;
  }

  function download(text, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: 'application/json'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  }

  // Export and the checked import, for the saves panel and the game's settings screen alike;
  // `say` tells the player what became of it.
  Module.exportSaves = function() {
    download(takeString(Module._qv_export_saves()), 'quorvel-saves.json');
  };

  var importInput = document.getElementById('import');
  var sayImported = null;
  function importFile(file, say) {
    // Read no more than saves can be: the game would refuse the rest anyway.
    var limit = Module._qv_saves_limit();
    if (file.size > limit) {
      say('Not saves: the file is longer than saves can be (' + limit +
          ' bytes); nothing was changed');
      return;
    }
    if (!confirm('Replace the saves on this device with those of ' + file.name + '?')) return;
    file.text().then(function(text) {
      var size = Module.lengthBytesUTF8(text) + 1;
      var textPointer = Module._malloc(size);
      Module.stringToUTF8(text, textPointer, size);
      var messagePointer = Module._malloc(4);
      var code = Module._qv_import_saves(textPointer, messagePointer);
      var message = takeString(Module.getValue(messagePointer, '*'));
      Module._free(messagePointer);
      Module._free(textPointer);
      say(message);
      // The game stopped so nothing writes over the new saves; it starts again on them.
      if (code === 0) location.replace(location.pathname);
    }, function(error) {
      say('The file cannot be read: ' + error);
    });
  }
  // The saves panel's own import, where the panel is shown.
  var panelImport = null;
  importInput.addEventListener('change', function(event) {
    var file = event.target.files[0];
    event.target.value = '';
    var say = sayImported;
    sayImported = null;
    if (!file) return;
    if (say) {
      importFile(file, say);
    } else if (panelImport) {
      panelImport(file);
    }
  });
  // The settings screen's import: the browser's file picker, and the outcome on the screen.
  Module.pickSavesFile = function() {
    sayImported = function(message) {
      var size = Module.lengthBytesUTF8(message) + 1;
      var pointer = Module._malloc(size);
      Module.stringToUTF8(message, pointer, size);
      Module._qv_settings_status(pointer);
      Module._free(pointer);
    };
    importInput.click();
  };

  if (!new URLSearchParams(location.search).has('saves')) return;

  var panel = document.getElementById('saves');
  var status = document.getElementById('status');
  var remindersButton = document.getElementById('reminders');
  panel.hidden = false;

  function ready() {
    if (Module.calledRun) return true;
    status.textContent = 'The game is still loading; try again in a moment.';
    return false;
  }

  document.getElementById('export').addEventListener('click', function() {
    if (!ready()) return;
    Module.exportSaves();
    status.textContent = 'Saves exported as quorvel-saves.json.';
  });

  // The game keeps the saves an import replaced under this key (main.cpp): {name, saves}.
  var keptButton = document.getElementById('kept');
  var kept = null;
  try {
    kept = JSON.parse(localStorage.getItem('quorvel-saves-before-import'));
  } catch (e) {
  }
  if (kept && typeof kept.name === 'string' && typeof kept.saves === 'string') {
    keptButton.hidden = false;
    keptButton.textContent = 'Download the saves from before the last import';
    keptButton.addEventListener('click', function() {
      download(kept.saves, kept.name);
      status.textContent = 'Saves from before the last import downloaded as ' + kept.name + '.';
    });
  }

  panelImport = function(file) {
    if (ready()) importFile(file, function(message) { status.textContent = message; });
  };

  function showPermission() {
    if (typeof Notification === 'undefined') {
      remindersButton.disabled = true;
      remindersButton.textContent = 'This browser has no reminders';
    } else if (Notification.permission === 'granted') {
      remindersButton.disabled = true;
      remindersButton.textContent = 'Reminders allowed';
    } else if (Notification.permission === 'denied') {
      remindersButton.disabled = true;
      remindersButton.textContent = 'Reminders blocked in the browser settings';
    }
  }
  showPermission();
  remindersButton.addEventListener('click', function() {
    Notification.requestPermission().then(function(permission) {
      showPermission();
      if (permission === 'granted' && 'serviceWorker' in navigator) {
        return navigator.serviceWorker.ready.then(registerReminders);
      }
    });
  });
})();

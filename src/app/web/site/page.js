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
};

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

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('sw.js').then(function(registration) {
        if (typeof Notification !== 'undefined' && Notification.permission === 'granted') {
          return registerReminders(registration);
        }
      }).catch(function(error) {
        console.error('offline play is not available: ' + error);
      });
    });
  }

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

  document.getElementById('export').addEventListener('click', function() {
    if (!ready()) return;
    download(takeString(Module._qv_export_saves()), 'quorvel-saves.json');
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

  document.getElementById('import').addEventListener('change', function(event) {
    var file = event.target.files[0];
    event.target.value = '';
    if (!file || !ready()) return;
    // Read no more than saves can be: the game would refuse the rest anyway.
    var limit = Module._qv_saves_limit();
    if (file.size > limit) {
      status.textContent = 'Not saves: the file is longer than saves can be (' + limit +
          ' bytes); nothing was changed';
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
      status.textContent = message;
      // The game stopped so nothing writes over the new saves; it starts again on them.
      if (code === 0) location.replace(location.pathname);
    }, function(error) {
      status.textContent = 'The file cannot be read: ' + error;
    });
  });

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

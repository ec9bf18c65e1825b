// The page's side of the web backend, run before the program.
//
// One game per browser: the page holds a Web Lock on the stored settings for its whole life (a
// BroadcastChannel handshake where the browser has no Web Locks). A tab that cannot have it
// shows "Christmas Park is open in another tab", never reads or writes the store, and starts
// once the other tab has gone. A scenario's page keeps its store aside and needs no lock.
//
// The lasting folder lives in the browser's IndexedDB. It is read once the lock is held, before
// the program starts, and written back after each save (Module.persist); a save made while a
// write is under way is written once that one ends.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/lasting');
  FS.mount(IDBFS, {}, '/lasting');
  addRunDependency('lasting');
  var read = function () {
    FS.syncfs(true, function (error) {
      if (error)
        console.error('web: the browser storage cannot be read (' + error +
                      '); the settings last only while the page is open');
      removeRunDependency('lasting');
    });
  };
  var at = Module.arguments.indexOf('--scenario');
  if (at < 0) return Module.holdStore(read);
  read();
  // The demo scenarios are not in the data: the one asked for is fetched from beside the page.
  var name = Module.arguments[at + 1];
  if (!/^[A-Za-z0-9_-]{1,64}$/.test(name)) return;  // the program says why not
  addRunDependency('scenario');
  fetch('scenarios/' + name + '.scenario').then(function (response) {
    return response.ok ? response.text() : null;
  }).catch(function () { return null; }).then(function (text) {
    FS.mkdirTree('/scenarios');
    if (text !== null) FS.writeFile('/scenarios/' + name + '.scenario', text);
    removeRunDependency('scenario');
  });
});

(function () {
  var kName = 'xmaspark-store';
  var elsewhere = function (shown) {
    var screen = document.getElementById('elsewhere');
    if (screen) screen.style.display = shown ? 'flex' : 'none';
  };

  // Calls `granted` once this page alone may use the store.
  Module.holdStore = function (granted) {
    var take = function (lock) {
      elsewhere(false);
      granted();
      return new Promise(function () {});  // held until the page ends
    };
    if (navigator.locks) {
      navigator.locks.request(kName, {ifAvailable: true}, function (lock) {
        if (lock) return take(lock);
        elsewhere(true);
        navigator.locks.request(kName, take);  // waits for the other tab to go
      });
      return;
    }
    if (typeof BroadcastChannel == 'undefined') {
      granted();  // nothing to ask the other tabs with
      return;
    }
    // The fallback: ask whether a tab holds the store, and again each second while one does; a
    // tab asking at the same moment yields to the one with the smaller number. The holder
    // answers every question.
    var channel = new BroadcastChannel(kName);
    var id = Math.random(), holding = false, taken = false;
    var ask = function () {
      taken = false;
      channel.postMessage({type: 'who', id: id});
      setTimeout(function () {
        if (!taken) {
          holding = true;
          return take();
        }
        elsewhere(true);
        setTimeout(ask, 1000);  // a tab that closed or crashed may not have said so
      }, 300);
    };
    channel.onmessage = function (event) {
      var m = event.data;
      if (holding) {
        if (m.type === 'who') channel.postMessage({type: 'here'});
      } else if (m.type === 'here' || (m.type === 'who' && m.id < id)) {
        taken = true;
      }
    };
    ask();
  };

  var writing = false, again = false;
  Module.persist = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('web: the settings were not written to the browser storage (' + error + ')');
      if (again) {
        again = false;
        Module.persist();
      }
    });
  };

  // The browser lets sound start only after a person's touch, click or key, and full screen only
  // in answer to one; the first of them asks for both. The screen is not locked to a side: the
  // game is laid out for the phone held either way.
  var audioContext = function () {
    return typeof AL != 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
  };
  var firstTouch = function () {
    ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
      removeEventListener(type, firstTouch, true);
    });
    var sound = audioContext();
    if (sound && sound.state === 'suspended' && !document.hidden) sound.resume();
    var root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({navigationUI: 'hide'})
          .catch(function () {});  // not allowed here (a desktop browser, an iPhone): no matter
    }
  };
  ['touchend', 'mouseup', 'keydown'].forEach(function (type) {
    addEventListener(type, firstTouch, true);
  });
  // The sound rests while the page is hidden.
  document.addEventListener('visibilitychange', function () {
    var sound = audioContext();
    if (!sound) return;
    if (document.hidden) sound.suspend();
    else if (navigator.userActivation ? navigator.userActivation.hasBeenActive : true) sound.resume();
  });

  // The page's own history entry: the back gesture or button stays on the page and is the
  // game's back key while the game runs.
  var running = false;
  Module.pageStarted = function () {
    running = true;
    if (!history.state || !history.state.xmaspark) history.pushState({xmaspark: true}, '');
    addEventListener('popstate', function () {
      if (!running) return;
      history.pushState({xmaspark: true}, '');
      Module._xp_web_back();
    });
    var reach = function () { Module._xp_web_reachable(navigator.onLine ? 1 : 0); };
    addEventListener('online', reach);
    addEventListener('offline', reach);
    var mute = document.getElementById('mute');
    if (mute) {
      mute.style.display = 'block';
      mute.addEventListener('click', function () { Module._xp_web_toggle_mute(); });
    }
  };
  // The game has quit: its own history entry goes, so the next back leaves the page.
  Module.pageEnded = function () {
    running = false;
    if (history.state && history.state.xmaspark) history.back();
  };
  // The language of the game's texts, the game's name and the sound control's, for screen
  // readers: the page's English until the game says.
  var title = 'Christmas Park';
  Module.speak = function (language, name, sound) {
    document.documentElement.lang = language;
    title = name;
    var layer = document.getElementById('controls');
    if (layer) layer.setAttribute('aria-label', title);
    var mute = document.getElementById('mute');
    if (mute) mute.setAttribute('aria-label', sound);
  };
  // The control is "Sound": pressed while the sound plays.
  Module.showMuted = function (muted) {
    var mute = document.getElementById('mute');
    if (mute) mute.setAttribute('aria-pressed', muted ? 'false' : 'true');
  };
  // The controls the game draws on the canvas, mirrored by invisible elements in the same places
  // (a button for each control, a text for each line of a dialog that takes every press): Tab
  // moves through them, Enter or Space presses one, a screen reader reads their names. Presses
  // of the finger and the mouse go through them to the canvas. The list comes whenever it
  // changes: "W H" of the game's screen, then "b|t X Y W H NAME" a line each.
  Module.mirror = function (text) {
    var layer = document.getElementById('controls');
    if (!layer) {
      layer = document.createElement('main');
      layer.id = 'controls';
      layer.setAttribute('aria-label', title);
      document.body.appendChild(layer);
    }
    var lines = text.split('\n').filter(function (l) { return l; });
    var screen = lines.shift().split(' ');
    var canvas = document.getElementById('canvas').getBoundingClientRect();
    var sx = canvas.width / Math.max(1, +screen[0]), sy = canvas.height / Math.max(1, +screen[1]);
    lines.forEach(function (line, i) {
      var parts = line.split(' '), tag = parts[0] === 'b' ? 'BUTTON' : 'P';
      var name = parts.slice(5).join(' ');
      var e = layer.children[i];
      if (!e || e.tagName !== tag) {
        var made = document.createElement(tag);
        if (tag === 'BUTTON') {
          made.type = 'button';
          made.addEventListener('click', function () { Module._xp_web_press(made.xpIndex); });
        }
        if (e) layer.replaceChild(made, e); else layer.appendChild(made);
        e = made;
      }
      e.xpIndex = i;
      if (e.textContent !== name) e.textContent = name;
      e.style.left = (canvas.left + parts[1] * sx) + 'px';
      e.style.top = (canvas.top + parts[2] * sy) + 'px';
      e.style.width = (parts[3] * sx) + 'px';
      e.style.height = (parts[4] * sy) + 'px';
    });
    while (layer.children.length > lines.length) layer.removeChild(layer.lastChild);
  };
  // A full-screen ad is up: the page's own controls over the game step aside from its presses.
  Module.showCovered = function (covered) {
    document.body.classList.toggle('covered', !!covered);
  };
  // The page's loading screen (app/web/load.js) stays until the game's first frame is on screen.
  Module.firstFrame = function () {
    Module.firstFrameAt = performance.now();
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
    if (Module.afterFirstFrame) Module.afterFirstFrame();
  };
})();

// The page around the game: starts it with the right options, shows loading and the end,
// turns the sound on at the first tap or key, offers fullscreen, and keeps browser gestures
// away from the fingers.
(function () {
  'use strict';
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var loadingText = document.getElementById('loading-text');
  var loadingBar = document.getElementById('loading-progress');

  // Phones and tablets start in the touch controls; ?touch=1 or ?touch=0 decides by hand.
  var touch = params.has('touch') ? params.get('touch') !== '0' : matchMedia('(pointer: coarse)').matches;
  document.body.classList.toggle('touch', touch);
  // ?args=... hands the game more of its command-line options ("--fast-forward 180"), split at
  // spaces; they go through the game's own option parser, which says on the console what it
  // refuses. An option the link gives itself replaces the page's own.
  var given = (params.get('args') || '').split(/\s+/).filter(Boolean);
  function linkGives(name) {
    return given.some(function (word) { return word === name || word.indexOf(name + '=') === 0; });
  }
  var args = [];
  function pageOption(name, value) {
    if (!linkGives(name)) args.push.apply(args, value === undefined ? [name] : [name, value]);
  }
  pageOption('--data', '/data');
  pageOption('--save-dir', '/save');
  // The bot plays with the keyboard and mouse, also on a touch screen.
  if (touch && !linkGives('--autoplay')) pageOption('--touch');
  if (params.get('scene')) pageOption('--scene', params.get('scene'));
  if (params.get('seed')) pageOption('--seed', params.get('seed'));
  args = args.concat(given);
  // A link whose run is not the player's own (the bot, a fast-forward, a replay, a practice
  // scene) plays in a scratch store: it starts from the player's progress and settings, and
  // nothing of it is written back.
  var scratch = !!params.get('scene') || ['--autoplay', '--fast-forward', '--replay', '--scene'].some(linkGives);

  // The canvas draws at most this many pixels (CSS pixels times the pixel ratio, never below one
  // pixel per CSS pixel): a phone at ratio 3 would otherwise fill three times the pixels of its
  // screen at ratio 1. One megapixel keeps a phone at ratio 3 as quick as at ratio 1 where the
  // browser draws in software (at 1.5 the busy arena lost a fifth of its frames); the picture is
  // still 1.7 pixels per CSS pixel on a 844x390 phone. ?pixels=MEGAPIXELS sets the budget for this
  // browser (0: the screen's full ratio); it is kept for later visits.
  var DEFAULT_PIXEL_BUDGET = 1.0e6;
  var PIXELS_SETTING = 'shardkeep.pixels';
  function readPixelBudget() {
    var stored = null;
    try {
      if (params.has('pixels')) localStorage.setItem(PIXELS_SETTING, params.get('pixels'));
      stored = localStorage.getItem(PIXELS_SETTING);
    } catch (e) { stored = params.get('pixels'); }
    var megapixels = stored === null || stored === '' ? NaN : Number(stored);
    if (isNaN(megapixels) || megapixels < 0) {
      if (stored !== null) console.warn('shardkeep: ?pixels=' + stored + ' is no number of megapixels; using ' +
                                        DEFAULT_PIXEL_BUDGET / 1e6);
      return DEFAULT_PIXEL_BUDGET;
    }
    return megapixels === 0 ? Infinity : megapixels * 1e6;
  }
  var pixelBudget = readPixelBudget();
  // SDL sizes the canvas by window.devicePixelRatio: the page answers with the ratio within the
  // budget, and the screen's own ratio stays at hand.
  // A browser that keeps the ratio elsewhere draws at its full ratio (and says so).
  var ownRatio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  var ratioProperty = ownRatio || Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  var screenRatioGetter = ratioProperty && ratioProperty.get;
  var fixedScreenRatio = window.devicePixelRatio || 1;
  function screenRatio() { return (screenRatioGetter ? screenRatioGetter.call(window) : fixedScreenRatio) || 1; }
  function drawingRatio() {
    var area = Math.max(1, window.innerWidth * window.innerHeight);
    return Math.min(screenRatio(), Math.max(1, Math.sqrt(pixelBudget / area)));
  }
  if (screenRatioGetter && (!ownRatio || ownRatio.configurable)) {
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: drawingRatio });
  } else {
    console.warn('shardkeep: this browser does not let the page choose the drawing resolution; it draws at the full pixel ratio');
  }

  function setState(state) { document.body.dataset.state = state; }

  function sound() { return window.Module.SDL2 && window.Module.SDL2.audioContext; }
  // Quiet while the tab is hidden and once the game has ended; the first gesture after a return
  // resumes the sound (pre.js).
  var ended = false;
  function quiet() { return ended || document.hidden; }

  function showEnd(text, failed) {
    ended = true;
    runOn = false;
    setState(failed ? 'failed' : 'ended');
    document.getElementById('loading').classList.add('hidden');
    document.getElementById('ended-text').textContent = text;
    document.getElementById('ended').classList.remove('hidden');
    if (sound()) sound().suspend();
  }

  // A few lines for the player at the top of the page, gone after a while or at a tap.
  var NOTICE_SECONDS = 8;
  var notice = document.getElementById('notice');
  var noticeTimer = 0;
  function showNotice(lines) {
    notice.textContent = lines.join('\n');
    // Every notice of the visit, for the browser test: the box itself goes after a while.
    notice.dataset.said = (notice.dataset.said ? notice.dataset.said + '\n' : '') + notice.textContent;
    notice.classList.remove('hidden');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { notice.classList.add('hidden'); }, NOTICE_SECONDS * 1000);
  }
  notice.addEventListener('pointerdown', function () { notice.classList.add('hidden'); });
  if (scratch) {
    console.log('shardkeep: this link plays in a scratch store: nothing of this visit is saved');
    showNotice(['A practice link: nothing of this visit changes your saved progress.']);
  }

  // While a run of the player's own is on (the game says so: Module.shardkeepRunOn), leaving or
  // reloading the page asks first: the run would be lost. A scratch visit keeps nothing anyway.
  var runOn = false;
  window.addEventListener('beforeunload', function (event) {
    if (!runOn) return undefined;
    event.preventDefault();
    event.returnValue = '';
    return '';
  });

  // The game pauses as when its window loses the focus (the arena shows its pause panel).
  function pauseGame() {
    if (document.body.dataset.state === 'running') window.Module.ccall('shardkeep_pause', null, [], []);
  }
  document.getElementById('play-again').addEventListener('click', function () { location.reload(); });

  // What each picture cost, for the measurements: window.shardkeep.stats().
  var pictures = { count: 0, steps: 0, stepMs: 0, drawMs: 0, maxStepMs: 0, since: performance.now() };
  function resetStats() {
    pictures = { count: 0, steps: 0, stepMs: 0, drawMs: 0, maxStepMs: 0, since: performance.now() };
  }
  function stats() {
    var seconds = (performance.now() - pictures.since) / 1000;
    return {
      seconds: seconds,
      fps: pictures.count / seconds,
      stepsPerSecond: pictures.steps / seconds,
      meanStepMs: pictures.steps ? pictures.stepMs / pictures.steps : 0,
      maxPictureStepMs: pictures.maxStepMs,
      meanDrawMs: pictures.count ? pictures.drawMs / pictures.count : 0
    };
  }
  // The player's store by key, once the game runs (writes reach the browser storage at once).
  var store = {
    get: function (key, fallback) {
      return window.Module.ccall('shardkeep_store_get', 'number', ['string', 'number'], [key, fallback || 0]);
    },
    set: function (key, value) {
      window.Module.ccall('shardkeep_store_set', null, ['string', 'number'], [key, value]);
    },
    saving: function () { return window.Module.shardkeepPersisting(); }
  };
  window.shardkeep = {
    stats: stats, resetStats: resetStats, touch: touch, store: store, scratch: scratch,
    runOn: function () { return runOn; },
    // Where the active object at a path ("Canvas/开始", or its end) shows, in CSS pixels; null if nowhere.
    screenPoint: function (path) {
      var answer = window.Module.ccall('shardkeep_screen_point', 'string', ['string'], [path]);
      if (!answer) return null;
      var point = JSON.parse(answer), rect = canvas.getBoundingClientRect();
      return [rect.left + point[0] * rect.width / canvas.width, rect.top + point[1] * rect.height / canvas.height];
    },
    timeScale: function () { return window.Module.ccall('shardkeep_time_scale', 'number', [], []); },
    pixelRatio: drawingRatio, screenRatio: screenRatio
  };

  window.Module = {
    canvas: canvas,
    arguments: args,
    shardkeepSaveFolder: '/save',
    shardkeepScratch: scratch,
    shardkeepNotice: showNotice,
    shardkeepQuiet: quiet,
    shardkeepRunOn: function (on) {
      runOn = on && !ended && !scratch;
      // On a touch screen the sticks take the lower corners during a run: fullscreen is asked
      // for from the menu, and its button stays out of their way.
      fullscreenButton.classList.toggle('in-run', touch && on);
    },
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: function (text) {
      var progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (progress) loadingBar.value = Number(progress[1]) / Number(progress[2]);
      if (text) loadingText.textContent = text.replace(/\s*\(.*\)$/, '').replace('...', '…');
    },
    onRuntimeInitialized: function () {
      window.shardkeep.runtimeReadyMs = performance.now();
      loadingText.textContent = 'Painting the artwork…';
    },
    shardkeepRunning: function () {
      window.shardkeep.firstPictureMs = performance.now();
      setState('running');
      document.getElementById('loading').classList.add('hidden');
      resetStats();
      checkOrientation();
    },
    shardkeepPicture: function (steps, stepMs, drawMs) {
      pictures.count += 1;
      pictures.steps += steps;
      pictures.stepMs += stepMs;
      pictures.drawMs += drawMs;
      if (stepMs > pictures.maxStepMs) pictures.maxStepMs = stepMs;
    },
    onExit: function (code) {
      if (code === 0) {
        showEnd('Thanks for playing Shardkeep.', false);
      } else {
        console.error('shardkeep: the game stopped with exit code ' + code + ' (the lines above say why)');
        showEnd('The game could not go on (exit code ' + code + '). The browser console says why.', true);
      }
    },
    onAbort: function (what) {
      console.error('shardkeep: the game crashed: ' + what);
      showEnd('The game crashed. Reload the page to play again.', true);
    }
  };

  // No menus, zooming, scrolling or text selection under the fingers.
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener('wheel', function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
  canvas.addEventListener('pointerdown', function () { canvas.focus({ preventScroll: true }); });

  // Fullscreen where the browser offers it; on phones it also asks for landscape.
  var fullscreenButton = document.getElementById('fullscreen');
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  if (request && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    fullscreenButton.classList.remove('hidden');
    fullscreenButton.addEventListener('click', function () {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        return;
      }
      var asked = request.call(root, { navigationUI: 'hide' });
      if (touch && asked && asked.then && screen.orientation && screen.orientation.lock)
        asked.then(function () { return screen.orientation.lock('landscape'); }).catch(function () {});
    });
  }

  // The arena is wide: on an upright phone, suggest turning it (once dismissed, not again).
  var rotate = document.getElementById('rotate');
  var rotateDismissed = false;
  // The run pauses while the suggestion covers it.
  function checkOrientation() {
    var upright = touch && window.innerHeight > window.innerWidth * 1.1;
    var asking = upright && !rotateDismissed;
    rotate.classList.toggle('hidden', !asking);
    if (asking) pauseGame();
  }
  document.getElementById('rotate-dismiss').addEventListener('click', function () {
    rotateDismissed = true;
    checkOrientation();
  });
  window.addEventListener('resize', checkOrientation);
  window.addEventListener('orientationchange', checkOrientation);
  checkOrientation();

  // In a background tab the browser stops the animation frames, but not the sound: the sound
  // stops and the game pauses, to be found behind its pause panel on return. The game's clock
  // steps at most a few frames on return, so nothing jumps.
  document.addEventListener('visibilitychange', function () {
    var audio = sound();
    if (document.hidden) {
      pauseGame();
      if (audio && audio.state === 'running') audio.suspend();
    } else if (audio && !quiet() && audio.state === 'suspended') {
      audio.resume();
    }
  });
  window.addEventListener('pagehide', function () { if (window.Module.shardkeepPersist) window.Module.shardkeepPersist(); });
})();

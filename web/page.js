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
  var args = ['--data', '/data', '--save-dir', '/save'];
  if (touch) args.push('--touch');
  if (params.get('scene')) args.push('--scene', params.get('scene'));
  if (params.get('seed')) args.push('--seed', params.get('seed'));
  // ?args=... hands the game more of its command-line options ("--fast-forward 180"), split at
  // spaces; they go through the game's own option parser, which says on the console what it
  // refuses.
  args = args.concat((params.get('args') || '').split(/\s+/).filter(Boolean));

  function setState(state) { document.body.dataset.state = state; }

  function showEnd(text, failed) {
    setState(failed ? 'failed' : 'ended');
    document.getElementById('loading').classList.add('hidden');
    document.getElementById('ended-text').textContent = text;
    document.getElementById('ended').classList.remove('hidden');
    var audio = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (audio) audio.suspend();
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
  window.shardkeep = { stats: stats, resetStats: resetStats, touch: touch, store: store };

  window.Module = {
    canvas: canvas,
    arguments: args,
    shardkeepSaveFolder: '/save',
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: function (text) {
      var progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (progress) loadingBar.value = Number(progress[1]) / Number(progress[2]);
      if (text) loadingText.textContent = text.replace(/\s*\(.*\)$/, '').replace('...', '…');
    },
    onRuntimeInitialized: function () { loadingText.textContent = 'Painting the artwork…'; },
    shardkeepRunning: function () {
      setState('running');
      document.getElementById('loading').classList.add('hidden');
      resetStats();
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
  function checkOrientation() {
    var upright = touch && window.innerHeight > window.innerWidth * 1.1;
    rotate.classList.toggle('hidden', !upright || rotateDismissed);
  }
  document.getElementById('rotate-dismiss').addEventListener('click', function () {
    rotateDismissed = true;
    checkOrientation();
  });
  window.addEventListener('resize', checkOrientation);
  window.addEventListener('orientationchange', checkOrientation);
  checkOrientation();

  // In a background tab the browser stops the animation frames; the game's clock steps at most
  // a few frames on return, so nothing jumps.
  window.addEventListener('pagehide', function () { if (window.Module.shardkeepPersist) window.Module.shardkeepPersist(); });
})();

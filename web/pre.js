// Runs inside the game's script before main: the player's store folder lives in the browser's
// IndexedDB, read in full before the game starts and written back after every change.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = Module.shardkeepSaveFolder || '/save';
  var state = { loaded: false, syncing: false, again: false, failureSaid: false };

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('shardkeep-store');
  FS.syncfs(true, function (error) {
    if (error) {
      // Writing now could replace progress that is still in the browser's storage but could
      // not be read: the game runs, but keeps its progress for this visit only.
      console.warn('shardkeep: the saved progress could not be read from the browser storage (' + error +
                   '); progress of this visit will not be kept');
    } else {
      state.loaded = true;
    }
    removeRunDependency('shardkeep-store');
  });

  // One write to IndexedDB at a time; changes made meanwhile go in the next one. Each write
  // is a single IndexedDB transaction, so the stored folder is the old one or the new one.
  function persist() {
    if (!state.loaded) return;
    if (state.syncing) { state.again = true; return; }
    state.syncing = true;
    FS.syncfs(false, function (error) {
      state.syncing = false;
      if (error && !state.failureSaid) {
        state.failureSaid = true;
        console.warn('shardkeep: progress could not be written to the browser storage (' + error + ')');
      }
      if (!error) state.failureSaid = false;
      if (state.again) { state.again = false; persist(); }
    });
  }
  Module.shardkeepPersist = persist;
  Module.shardkeepPersisting = function () { return state.syncing || state.again; };
});

// SDL's audio asks for this when it creates the browser's audio context. Browsers keep sound
// off until the player touches the page: every tap, click or key resumes the context while it
// is suspended (also when the system suspended it again later).
function autoResumeAudioContext(context) {
  function resume() {
    if (context.state === 'suspended') context.resume();
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resume, { capture: true, passive: true });
  });
}

// SDL's audio hands each buffer to the game through dynCall, which this Emscripten only
// provides on request; the table lookup is all it needs (no 64-bit arguments pass here).
function dynCall(signature, pointer, args) {
  return getWasmTableEntry(pointer).apply(null, args || []);
}

// The game enters the browser's frame loop from deep inside its call stack and keeps using what
// those frames hold. Emscripten leaves a function by throwing through its callers, and each
// caller that can see C++ exceptions hands its stack space back on the way, so the next call
// from the browser would overwrite them. While that one throw is under way, the stack is kept
// where it is: everything the browser calls afterwards runs below the game's frames.
Module.shardkeepKeepStack = function () {
  var handBack = stackRestore;
  stackRestore = function () {};
  queueMicrotask(function () { stackRestore = handBack; });
};
